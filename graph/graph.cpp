#include "graph/graph.h"

#include "exact/rational.h"
#include "graph/build.h"
#include "numbers/numbers.h"
#include "panels/translatable.h"

#include <algorithm>
#include <cmath>

namespace kemvar::graph {

using namespace detail;

namespace {

constexpr std::string_view kTooLarge = KEMVAR_TRANSLATE_NOOP("kemvar::graph", "系数超出精确计算的范围，这里不作图。");
constexpr std::string_view kNoDenominator = KEMVAR_TRANSLATE_NOOP("kemvar::graph", "分母不能为0，这里不作图。");
constexpr std::string_view kPointLabel = KEMVAR_TRANSLATE_NOOP("kemvar::graph", "(%1, %2)");

} // namespace

double Curve::operator()(double x) const
{
    if (kind == Kind::Vertical)
        return 0;
    const double t = x - origin;
    double y = 0;
    for (std::size_t i = coefficients.size(); i-- > 0;)
        y = y * t + coefficients[i];
    return y;
}

Line Point::label() const { return Line{kPointLabel, {x, y}, {}}; }

bool Set::contains(double v) const
{
    const bool strict = relation == ">" || relation == "<";
    switch (kind) {
    case Kind::All:
        return true;
    case Kind::Empty:
        return false;
    case Kind::Outside:
        return strict ? v < endValues[0] || v > endValues[1] : v <= endValues[0] || v >= endValues[1];
    case Kind::Between:
        return strict ? v > endValues[0] && v < endValues[1] : v >= endValues[0] && v <= endValues[1];
    case Kind::AllBut:
        return v != endValues[0];
    case Kind::Only:
        return v == endValues[0];
    }
    return false;
}

double niceStep(double span, int marks)
{
    if (!(span > 0) || !std::isfinite(span) || marks < 1)
        return 1;
    const double raw = span / marks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / power;
    const double nice = mantissa < 1.5 ? 1 : mantissa < 3.5 ? 2 : mantissa < 7.5 ? 5 : 10;
    return nice * power;
}

Graph graph(Panel panel, std::span<const std::string_view> texts)
{
    Graph g;
    g.panel = panel;
    try {
        const panels::Panel& description = panels::panel(panel);
        std::vector<Rational> k;
        for (std::size_t i = 0; i < description.inputs.size(); ++i) {
            const std::string_view text = i < texts.size() ? texts[i] : std::string_view();
            if (scanNumber(text).denominator && std::isnan(readNumber(text))) {
                refuse(g, kNoDenominator);
                return g;
            }
            auto v = exact::readRational(text);
            if (!v) {
                refuse(g, kTooLarge);
                return g;
            }
            k.push_back(std::move(*v));
        }
        switch (panel) {
        case Panel::Linear:
            linear(g, k[0], k[1]);
            break;
        case Panel::Quadratic:
            quadratic(g, k[0], k[1], k[2]);
            break;
        case Panel::Cubic:
            cubic(g, k[0], k[1], texts);
            break;
        case Panel::System:
            system(g, k);
            break;
        }
    } catch (...) {
        // Only running out of memory gets here; half a graph is not drawn.
        g = Graph{};
        g.panel = panel;
    }
    return g;
}

std::vector<std::vector<Sample>> sample(const Curve& curve, const Box& box, double pixelsAcross, double pixelsUp,
                                        double overshoot)
{
    std::vector<std::vector<Sample>> runs;
    if (!(box.width() > 0) || !(box.height() > 0))
        return runs;
    const double lo = box.bottom - box.height() * overshoot;
    const double hi = box.top + box.height() * overshoot;
    if (curve.kind == Curve::Kind::Vertical) {
        if (curve.at >= box.left && curve.at <= box.right)
            runs.push_back({{curve.at, lo}, {curve.at, hi}});
        return runs;
    }
    const double perY = std::max(pixelsUp, 1.0) / box.height();
    // A quarter pixel off the chord is what the eye sees as a bend.
    const double tolerance = 0.25 / perY;
    // A start every dozen pixels or so; the bends get more.
    const int kStart = static_cast<int>(std::clamp(pixelsAcross / 12, 16.0, 200.0));
    constexpr std::size_t kBudget = 4096;
    std::vector<Sample> points;
    points.reserve(512);
    const auto at = [&](double x) { return Sample{x, curve(x)}; };
    // Refines [a, b] depth-first; the budget bounds the work whatever the coefficients.
    const auto refine = [&](auto& self, Sample a, Sample b, int depth) -> void {
        const Sample m = at((a.x + b.x) / 2);
        const bool offView = (a.y > hi && b.y > hi && m.y > hi) || (a.y < lo && b.y < lo && m.y < lo);
        if (depth < 14 && points.size() < kBudget && !offView && std::fabs(m.y - (a.y + b.y) / 2) > tolerance) {
            self(self, a, m, depth + 1);
            self(self, m, b, depth + 1);
            return;
        }
        points.push_back(b);
    };
    Sample previous = at(box.left);
    points.push_back(previous);
    for (int i = 1; i <= kStart; ++i) {
        const Sample next = at(i == kStart ? box.right : box.left + box.width() * i / kStart);
        refine(refine, previous, next, 0);
        previous = next;
    }

    // Where the curve meets the level between two samples, by halving.
    const auto crossing = [&](Sample a, Sample b, double level) {
        for (int i = 0; i < 60; ++i) {
            const Sample m = at((a.x + b.x) / 2);
            if ((m.y > level) == (a.y > level))
                a = m;
            else
                b = m;
        }
        return Sample{(a.x + b.x) / 2, level};
    };
    const auto inside = [&](const Sample& s) { return s.y >= lo && s.y <= hi; };
    std::vector<Sample> run;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Sample& s = points[i];
        if (i == 0) {
            if (inside(s))
                run.push_back(s);
            continue;
        }
        const Sample& p = points[i - 1];
        if (inside(p) && inside(s)) {
            run.push_back(s);
        } else if (inside(p)) {
            run.push_back(crossing(p, s, s.y > hi ? hi : lo));
            runs.push_back(std::move(run));
            run.clear();
        } else if (inside(s)) {
            run.push_back(crossing(p, s, p.y > hi ? hi : lo));
            run.push_back(s);
        } else if ((p.y > hi) != (s.y > hi)) {
            // Across the whole view between two samples: a steep line.
            const Sample enter = crossing(p, s, p.y > hi ? hi : lo);
            const Sample leave = crossing(p, s, s.y > hi ? hi : lo);
            runs.push_back({enter, leave});
        }
    }
    if (run.size() > 1)
        runs.push_back(std::move(run));
    return runs;
}

std::string plainText(const Line& l, steps::Translate translate, void* context)
{
    steps::Solution one;
    one.lines.push_back(l);
    std::string text = steps::plainText(one, translate, context);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::string plainText(const Graph& g, steps::Translate translate, void* context)
{
    std::string out;
    for (const Line& l : g.lines)
        out += plainText(l, translate, context) + '\n';
    for (const Set& s : g.sets)
        out += plainText(s.line, translate, context) + '\n';
    return out;
}

} // namespace kemvar::graph
