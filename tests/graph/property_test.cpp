// Seeded random coefficients for every panel; each graph checked against the
// equation at 2048 bits, its special points evaluated from their exact trees.

#include "graph/evaluate.h"
#include "graph/graph.h"

#include <gmpxx.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kemvar::graph {
namespace {

// Enough that the cancellation in Cardano's forms at the size rule's edges leaves far more
// digits than any tolerance below needs.
constexpr mpfr_prec_t kBits = 2048;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kInputs = 300;
#else
constexpr int kInputs = 3000;
#endif

class Real {
public:
    Real() { mpfr_init2(v_, kBits); }
    explicit Real(double d)
        : Real()
    {
        mpfr_set_d(v_, d, MPFR_RNDN);
    }
    explicit Real(const mpq_class& q)
        : Real()
    {
        mpfr_set_q(v_, q.get_mpq_t(), MPFR_RNDN);
    }
    Real(const Real& o)
        : Real()
    {
        mpfr_set(v_, o.v_, MPFR_RNDN);
    }
    Real& operator=(const Real& o)
    {
        mpfr_set(v_, o.v_, MPFR_RNDN);
        return *this;
    }
    ~Real() { mpfr_clear(v_); }
    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }
    double d() const { return mpfr_get_d(v_, MPFR_RNDN); }

private:
    mpfr_t v_;
};

Real operator+(const Real& a, const Real& b)
{
    Real r;
    mpfr_add(r.get(), a.get(), b.get(), MPFR_RNDN);
    return r;
}
Real operator*(const Real& a, const Real& b)
{
    Real r;
    mpfr_mul(r.get(), a.get(), b.get(), MPFR_RNDN);
    return r;
}
Real operator-(const Real& a, const Real& b)
{
    Real r;
    mpfr_sub(r.get(), a.get(), b.get(), MPFR_RNDN);
    return r;
}

// Zero to far more digits than any double: the ends of a set, a root.
bool isZero(const Real& v, double scale) { return std::fabs(v.d()) <= scale * 1e-100; }

// The exact polynomial, c₀ first.
struct Poly {
    std::vector<mpq_class> c;
    Real at(const Real& x) const
    {
        Real y;
        mpfr_set_ui(y.get(), 0, MPFR_RNDN);
        for (std::size_t i = c.size(); i-- > 0;)
            y = y * x + Real(c[i]);
        return y;
    }
    Poly derivative() const
    {
        Poly d;
        for (std::size_t i = 1; i < c.size(); ++i)
            d.c.push_back(c[i] * static_cast<long>(i));
        return d;
    }
    double scale() const
    {
        double s = 1;
        for (const mpq_class& k : c)
            s = std::max(s, std::fabs(k.get_d()));
        return s;
    }
};

Real valueOf(const Expr& e, bool& ok)
{
    Real r;
    ok = evaluate(e, r.get());
    return r;
}

class Draw {
public:
    explicit Draw(std::uint64_t seed)
        : rng_(seed)
    {
    }
    long between(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng_); }

    // A box text and the rational it denotes: mostly small integers and zeros, some
    // fractions and decimals.
    std::string text(mpq_class& value)
    {
        switch (between(0, 9)) {
        case 0:
            value = 0;
            return between(0, 1) ? "" : "0";
        case 1: {
            const long n = between(-30, 30);
            const long d = between(1, 9);
            value = mpq_class(n, d);
            value.canonicalize();
            return std::to_string(n) + "/" + std::to_string(d);
        }
        case 2: {
            const long n = between(-999, 999);
            value = mpq_class(n, 100);
            value.canonicalize();
            std::ostringstream out;
            out << (n < 0 ? "-" : "") << std::abs(n) / 100 << "." << (std::abs(n) % 100 < 10 ? "0" : "")
                << std::abs(n) % 100;
            return out.str();
        }
        default: {
            const long n = between(-12, 12);
            value = n;
            return std::to_string(n);
        }
        }
    }

private:
    std::mt19937_64 rng_;
};

struct Report {
    std::vector<std::string> faults;
    std::string input;
    void fault(const std::string& what)
    {
        if (faults.size() < 20)
            faults.push_back(what + " for " + input);
    }
};

// What every graph keeps, whatever the panel: points on their curves, decimals
// that match the trees, the box around them, nice steps, runs on the curve.
void checkCommon(const Graph& g, const std::vector<Poly>& curves, Report& report)
{
    if (g.curves.empty())
        return;
    for (const Point& p : g.points) {
        bool okX = false;
        bool okY = false;
        const Real x = valueOf(p.x, okX);
        const Real y = valueOf(p.y, okY);
        if (!okX || !okY) {
            report.fault("a point without a value");
            continue;
        }
        const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b)); };
        if (!near(p.xValue, x.d()) || !near(p.yValue, y.d()))
            report.fault("a point's decimals are not its value");
        const std::vector<std::size_t> on = p.role == Point::Role::Crossing ? std::vector<std::size_t>{0, 1}
                                                                             : std::vector<std::size_t>{p.curve};
        for (std::size_t i : on) {
            if (i >= curves.size())
                continue;
            const Poly& f = curves[i];
            // An empty poly stands for a vertical line, checked by the panel.
            if (f.c.empty())
                continue;
            if (!isZero(f.at(x) - y, f.scale() * std::max(1.0, std::pow(std::fabs(x.d()), 3))))
                report.fault("a point off its curve");
        }
        if (!g.box.contains(p.xValue, p.yValue))
            report.fault("a point outside the box");
    }
    for (const double step : {g.xStep, g.yStep}) {
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        if (std::fabs(mantissa - 1) > 1e-9 && std::fabs(mantissa - 2) > 1e-9 && std::fabs(mantissa - 5) > 1e-9)
            report.fault("a step that is not 1, 2 or 5 × 10^k");
    }
    if (g.sameUnit && g.xStep != g.yStep)
        report.fault("one unit, two steps");
    for (const Curve& c : g.curves) {
        for (const auto& run : sample(c, g.box, 800, 600)) {
            for (const Sample& s : run) {
                if (c.kind == Curve::Kind::Polynomial &&
                    std::fabs(s.y - c(s.x)) > g.box.height() * 1e-6)
                    report.fault("a sample off the curve");
            }
        }
    }
}

// Extremum of f at x: f' = 0 there and f'' of the sign the role says.
void checkExtremum(const Poly& f, const Real& x, bool maximum, Report& report)
{
    const Poly d1 = f.derivative();
    const Poly d2 = d1.derivative();
    if (!isZero(d1.at(x), f.scale() * std::max(1.0, x.d() * x.d())))
        report.fault("an extremum where f' is not 0");
    const double second = d2.at(x).d();
    if (maximum ? !(second < 0) : !(second > 0))
        report.fault("a maximum that is not one, or a minimum");
}

// The x-intercepts (and a vertex on the axis) are the roots, each once, and all of them.
void checkRoots(const Graph& g, const Poly& f, int realRoots, Report& report)
{
    int found = 0;
    for (const Point& p : g.points) {
        if (p.curve != 0)
            continue;
        const bool onAxis = p.role == Point::Role::XIntercept ||
                            (p.role == Point::Role::Vertex && p.yValue == 0 && realRoots == 1);
        if (!onAxis)
            continue;
        ++found;
        bool ok = false;
        const Real x = valueOf(p.x, ok);
        if (!ok || !isZero(f.at(x), f.scale() * std::max(1.0, std::pow(std::fabs(x.d()), 3))))
            report.fault("an x-intercept that is not a root");
        if (p.role == Point::Role::XIntercept && p.yValue != 0)
            report.fault("an x-intercept off the axis");
    }
    if (found != realRoots)
        report.fault("x-intercepts: " + std::to_string(found) + " of " + std::to_string(realRoots));
}

// Whether the condition written in a set's line holds at x: chains of < ≤ > ≥ ≠ = between
// x and numbers, joined by 或.
bool holds(const Expr& condition, const Real& x, Report& report)
{
    using K = Expr::Kind;
    if (condition.kind == K::Or) {
        bool any = false;
        for (const Expr& c : condition.children)
            any = holds(c, x, report) || any;
        return any;
    }
    if (condition.kind != K::Relation || condition.children.size() < 3) {
        report.fault("a set's condition that is no relation");
        return false;
    }
    const auto valueAt = [&](const Expr& e) {
        if (e.kind == K::Symbol && e.text == "x")
            return x;
        bool ok = false;
        Real v = valueOf(e, ok);
        if (!ok)
            report.fault("a set's end without a value");
        return v;
    };
    for (std::size_t i = 1; i + 1 < condition.children.size(); i += 2) {
        const int c = mpfr_cmp(valueAt(condition.children[i - 1]).get(), valueAt(condition.children[i + 1]).get());
        const std::string& op = condition.children[i].text;
        const bool ok = op == "<" ? c < 0 : op == "≤" ? c <= 0 : op == ">" ? c > 0 : op == "≥" ? c >= 0 : op == "≠" ? c != 0 : c == 0;
        if (!ok)
            return false;
    }
    return true;
}

// Each set against the sign of f at its ends, between them and beyond them.
void checkSets(const Graph& g, const Poly& f, Report& report)
{
    if (g.sets.size() != 4)
        report.fault("not four sets");
    for (const Set& s : g.sets) {
        std::vector<Real> ends;
        for (const Expr& e : s.ends) {
            bool ok = false;
            ends.push_back(valueOf(e, ok));
            if (!ok)
                report.fault("a set's end without a value");
        }
        std::vector<Real> probes = ends;
        if (ends.empty())
            probes.emplace_back(0.0);
        for (const Real& e : std::vector<Real>(probes)) {
            for (const double delta : {-1e-6, 1e-6, -3.0, 3.0})
                probes.push_back(e + Real(delta));
        }
        if (ends.size() == 2)
            probes.push_back((ends[0] + ends[1]) * Real(0.5));
        for (const Real& x : probes) {
            const Real y = f.at(x);
            const int sign = isZero(y, f.scale() * std::max(1.0, x.d() * x.d())) ? 0 : mpfr_sgn(y.get());
            const bool wanted = s.relation == ">"   ? sign > 0
                                : s.relation == "<" ? sign < 0
                                : s.relation == "≥" ? sign >= 0
                                                    : sign <= 0;
            // Membership by the set's own definition, at full precision.
            const auto cmp = [&](std::size_t i) { return mpfr_cmp(x.get(), ends[i].get()); };
            const bool strict = s.relation == ">" || s.relation == "<";
            bool member = false;
            switch (s.kind) {
            case Set::Kind::All:
                member = true;
                break;
            case Set::Kind::Empty:
                member = false;
                break;
            case Set::Kind::Outside:
                member = strict ? cmp(0) < 0 || cmp(1) > 0 : cmp(0) <= 0 || cmp(1) >= 0;
                break;
            case Set::Kind::Between:
                member = strict ? cmp(0) > 0 && cmp(1) < 0 : cmp(0) >= 0 && cmp(1) <= 0;
                break;
            case Set::Kind::AllBut:
                member = cmp(0) != 0;
                break;
            case Set::Kind::Only:
                member = cmp(0) == 0;
                break;
            }
            if (member != wanted)
                report.fault(std::string("a wrong set for ") + std::string(s.relation));
            // What the line writes: {x | condition}, {x₀}, R or ∅.
            const std::string_view sentence = s.line.sentence;
            bool written = false;
            if (sentence.find("{x | %2}") != std::string_view::npos && s.line.math.size() == 2)
                written = holds(s.line.math[1], x, report);
            else if (sentence.find("{%2}") != std::string_view::npos && s.line.math.size() == 2)
                written = holds(Expr{Expr::Kind::Relation, {}, {}, {Expr{Expr::Kind::Symbol, "x", {}, {}, 0}, Expr{Expr::Kind::Rel, "=", {}, {}, 0}, s.line.math[1]}, 0}, x, report);
            else
                written = sentence.find(" R") != std::string_view::npos;
            if (written != wanted)
                report.fault(std::string("a set written wrong for ") + std::string(s.relation));
        }
    }
}

TEST(GraphProperty, Quadratic)
{
    Draw draw(20270102);
    Report report;
    for (int i = 0; i < kInputs; ++i) {
        mpq_class a, b, c;
        std::string ta, tb, tc;
        if (draw.between(0, 3) == 0) {
            // From roots, so that Δ = 0 and rational roots come often.
            const long r1 = draw.between(-6, 6);
            const long r2 = draw.between(0, 1) ? r1 : draw.between(-6, 6);
            const long k = draw.between(-3, 3) == 0 ? -1 : draw.between(1, 3);
            a = k;
            b = -k * (r1 + r2);
            c = k * r1 * r2;
            ta = a.get_str();
            tb = b.get_str();
            tc = c.get_str();
        } else {
            ta = draw.text(a);
            tb = draw.text(b);
            tc = draw.text(c);
        }
        report.input = "a=" + ta + " b=" + tb + " c=" + tc;
        const std::vector<std::string_view> texts{ta, tb, tc};
        const Graph g = graph(Panel::Quadratic, texts);
        const mpq_class lead = a == 0 ? mpq_class(1) : a;
        const Poly f{{c, b, lead}};
        std::vector<Poly> curves{f};
        if (a == 0)
            curves.push_back(Poly{{c, b}});
        if (g.curves.empty()) {
            report.fault("no graph");
            continue;
        }
        checkCommon(g, curves, report);
        const mpq_class discriminant = b * b - 4 * lead * c;
        checkRoots(g, f, discriminant > 0 ? 2 : discriminant == 0 ? 1 : 0, report);
        for (const Point& p : g.points) {
            if (p.role == Point::Role::Vertex) {
                bool ok = false;
                checkExtremum(f, valueOf(p.x, ok), lead < 0, report);
            }
        }
        checkSets(g, f, report);
    }
    EXPECT_TRUE(report.faults.empty()) << testing::PrintToString(report.faults);
}

TEST(GraphProperty, Cubic)
{
    Draw draw(20270103);
    Report report;
    for (int i = 0; i < kInputs; ++i) {
        mpq_class p, q;
        std::string tp, tq;
        if (draw.between(0, 2) == 0) {
            // From three roots summing to 0: three real roots, often some equal.
            const long r1 = draw.between(-5, 5);
            const long r2 = draw.between(0, 2) ? draw.between(-5, 5) : r1;
            const long r3 = -r1 - r2;
            p = r1 * r2 + r1 * r3 + r2 * r3;
            q = -r1 * r2 * r3;
            tp = p.get_str();
            tq = q.get_str();
        } else {
            tp = draw.text(p);
            tq = draw.text(q);
        }
        report.input = "p=" + tp + " q=" + tq;
        const std::vector<std::string_view> texts{tp, tq};
        const Graph g = graph(Panel::Cubic, texts);
        if (g.curves.empty()) {
            report.fault("no graph");
            continue;
        }
        const Poly f{{q, p, 0, 1}};
        checkCommon(g, {f}, report);
        const mpq_class d = q * q / 4 + p * p * p / 27;
        checkRoots(g, f, d > 0 ? 1 : d < 0 ? 3 : (p == 0 ? 1 : 2), report);
        int extrema = 0;
        for (const Point& pt : g.points) {
            if (pt.role == Point::Role::Maximum || pt.role == Point::Role::Minimum) {
                ++extrema;
                bool ok = false;
                checkExtremum(f, valueOf(pt.x, ok), pt.role == Point::Role::Maximum, report);
            }
        }
        if (extrema != (p < 0 ? 2 : 0))
            report.fault("extrema where p says otherwise");
    }
    EXPECT_TRUE(report.faults.empty()) << testing::PrintToString(report.faults);
}

TEST(GraphProperty, TwoEquations)
{
    Draw draw(20270104);
    Report report;
    for (int i = 0; i < kInputs; ++i) {
        std::vector<std::string> t(8);
        std::vector<mpq_class> k(8);
        for (std::size_t j : {0u, 1u, 3u, 4u, 5u, 7u})
            t[j] = draw.text(k[j]);
        if (draw.between(0, 3) == 0) {
            // A multiple of the first row's x and y: parallel or the same line.
            const long m = draw.between(1, 3);
            k[4] = k[0] * m;
            k[5] = k[1] * m;
            t[4] = k[4].get_str();
            t[5] = k[5].get_str();
            if (draw.between(0, 1)) {
                k[7] = k[3] * m;
                t[7] = k[7].get_str();
            }
        }
        report.input = t[0] + "," + t[1] + "," + t[3] + " / " + t[4] + "," + t[5] + "," + t[7];
        const std::vector<std::string_view> texts(t.begin(), t.end());
        const Graph g = graph(Panel::System, texts);
        const bool degenerate = (k[0] == 0 && k[1] == 0) || (k[4] == 0 && k[5] == 0);
        if (degenerate != g.curves.empty()) {
            report.fault("a graph for a row that is no line, or none for two lines");
            continue;
        }
        if (degenerate)
            continue;
        // Each line as y = …, or empty for x = …
        std::vector<Poly> lines;
        for (std::size_t r : {0u, 4u}) {
            if (k[r + 1] != 0)
                lines.push_back(Poly{{-k[r + 3] / k[r + 1], -k[r] / k[r + 1]}});
            else
                lines.push_back(Poly{});
        }
        checkCommon(g, lines, report);
        const mpq_class det = k[0] * k[5] - k[4] * k[1];
        const std::size_t crossings = static_cast<std::size_t>(
            std::count_if(g.points.begin(), g.points.end(), [](const Point& p) { return p.role == Point::Role::Crossing; }));
        if (crossings != (det != 0 ? 1u : 0u))
            report.fault("a crossing where the determinant says otherwise");
        for (const Point& p : g.points) {
            bool ok = false;
            const Real x = valueOf(p.x, ok);
            const Real y = valueOf(p.y, ok);
            for (std::size_t r : {0u, 4u}) {
                const Real lhs = Real(k[r]) * x + Real(k[r + 1]) * y + Real(k[r + 3]);
                if (!isZero(lhs, 1e6))
                    report.fault("a crossing off a line");
            }
        }
    }
    EXPECT_TRUE(report.faults.empty()) << testing::PrintToString(report.faults);
}

// Coefficients at the size rule's edges: 30 digits, exponents to ±30. Each gives a
// graph that keeps every promise, or a sentence and nothing drawn; never a hang.
TEST(GraphProperty, ExtremeCoefficients)
{
    Draw draw(20270106);
    Report report;
    const auto extreme = [&](mpq_class& value) {
        std::string digits;
        const long n = draw.between(1, 30);
        for (long i = 0; i < n; ++i)
            digits += static_cast<char>('0' + draw.between(i == 0 ? 1 : 0, 9));
        const long exponent = draw.between(-30, 30);
        const bool negative = draw.between(0, 1) == 1;
        mpz_class whole(digits);
        value = whole;
        mpz_class scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exponent)));
        value = exponent < 0 ? mpq_class(value / scale) : mpq_class(value * scale);
        value.canonicalize();
        if (negative)
            value = -value;
        return (negative ? "-" : "") + digits + "E" + std::to_string(exponent);
    };
    for (int i = 0; i < kInputs / 10; ++i) {
        mpq_class a, b, c;
        const std::string ta = extreme(a), tb = extreme(b), tc = extreme(c);
        report.input = ta + " " + tb + " " + tc;
        const std::vector<std::string_view> quadratic{ta, tb, tc};
        const Graph q = graph(Panel::Quadratic, quadratic);
        if (!q.curves.empty())
            checkCommon(q, {Poly{{c, b, a}}}, report);
        else if (q.lines.size() != 1 || !q.points.empty())
            report.fault("no graph, and not one sentence");
        const std::vector<std::string_view> cubic{ta, tb};
        const Graph k = graph(Panel::Cubic, cubic);
        if (!k.curves.empty())
            checkCommon(k, {Poly{{b, a, 0, 1}}}, report);
        else if (k.lines.size() != 1 || !k.points.empty())
            report.fault("no graph, and not one sentence");
    }
    EXPECT_TRUE(report.faults.empty()) << testing::PrintToString(report.faults);
}

TEST(GraphProperty, Linear)
{
    Draw draw(20270105);
    Report report;
    for (int i = 0; i < kInputs; ++i) {
        mpq_class a, b;
        std::string ta = draw.text(a);
        std::string tb = draw.text(b);
        report.input = "a=" + ta + " b=" + tb;
        const std::vector<std::string_view> texts{ta, tb};
        const Graph g = graph(Panel::Linear, texts);
        const Poly f{{b, a}};
        checkCommon(g, {f}, report);
        checkRoots(g, f, a != 0 ? 1 : 0, report);
    }
    EXPECT_TRUE(report.faults.empty()) << testing::PrintToString(report.faults);
}

} // namespace
} // namespace kemvar::graph
