#include "steps/steps.h"

#include "expr/joining.h"
#include "expr/print.h"
#include "panels/translatable.h"
#include "steps/placeholders.h"

#include <array>
#include <string>

namespace kemvar::steps {
namespace {

using K = Expr::Kind;

constexpr std::string_view kMinus = "−";
constexpr std::string_view kOr = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "或");

struct Words {
    Translate translate;
    void* context;

    std::string operator()(std::string_view source) const
    {
        return translate ? translate(source, context) : std::string(source);
    }
};

// Whether the word «或» is written at all, so that it is translated only where it is.
bool hasOr(const Expr& e)
{
    if (e.kind == K::Or)
        return true;
    for (const Expr& child : e.children) {
        if (hasOr(child))
            return true;
    }
    return false;
}

bool hasOr(const Solution& solution)
{
    for (const Line& line : solution.lines) {
        for (const Expr& e : line.math) {
            if (hasOr(e))
                return true;
        }
    }
    return false;
}

// Fills %1, %2, … of a sentence with the writer's text of each of the line's
// math; `text` gives the sentence's own pieces.
template <class Writer, class Text>
std::string filled(std::string_view sentence, const Line& line, const Writer& writer, const Text& text, bool math)
{
    std::string out;
    forEachPiece(
        sentence, line.math.size(), [&](std::string_view piece) { out += text(piece); },
        [&](std::size_t index) { out += math ? "\\(" + writer(line.math[index]) + "\\)" : writer(line.math[index]); });
    return out;
}

std::string latexText(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\textbackslash{}";
            break;
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
        case '{':
        case '}':
            out += '\\';
            out += c;
            break;
        case '~':
            out += "\\textasciitilde{}";
            break;
        case '^':
            out += "\\textasciicircum{}";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string latexSymbol(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kGreek{{
        {"Δ", "\\Delta"}, {"θ", "\\theta"}, {"α", "\\alpha"}, {"β", "\\beta"}, {"π", "\\pi"},
    }};
    for (const auto& [glyph, command] : kGreek) {
        if (name == glyph)
            return std::string(command) + ' ';
    }
    return std::string(name);
}

class Latex : public expr::Joining<Latex> {
public:
    static constexpr std::string_view kOpen = "\\left(";
    static constexpr std::string_view kClose = "\\right)";

    // A fraction is drawn over its bar; no sign stands beside what comes before it.
    static bool fractionLeadsWithSign(const Expr&) { return false; }

    explicit Latex(Words words)
        : words_(words)
    {
    }

    std::string operator()(const Expr& e) const
    {
        std::string out;
        write(out, e);
        return out;
    }

    void write(std::string& out, const Expr& e) const
    {
        switch (e.kind) {
        case K::Integer:
        case K::Decimal:
            out += e.text;
            return;
        case K::Symbol:
            out += latexSymbol(e.text);
            if (!e.sub.empty())
                out += "_{" + e.sub + "}";
            return;
        case K::Label:
            out += "\\text{" + latexText(e.text) + "}";
            return;
        case K::Sum:
            terms(out, e, "-");
            return;
        case K::Negate:
            out += '-';
            if (!e.children.empty())
                afterSign(out, e.children[0]);
            return;
        case K::Product:
            for (std::size_t i = 0; i < e.children.size(); ++i) {
                if (i > 0 && e.children[i].kind == K::Imaginary)
                    out += "\\,";
                write(out, e.children[i]);
            }
            return;
        case K::Times:
            operands(out, e, " \\times ");
            return;
        case K::Fraction:
            if (e.children.size() == 2) {
                out += "\\frac{";
                write(out, e.children[0]);
                out += "}{";
                write(out, e.children[1]);
                out += '}';
            }
            return;
        case K::Power:
            if (e.children.size() == 2) {
                out += '{';
                write(out, e.children[0]);
                out += "}^{";
                write(out, e.children[1]);
                out += '}';
            }
            return;
        case K::Sqrt:
        case K::Cbrt:
            out += e.kind == K::Sqrt ? "\\sqrt{" : "\\sqrt[3]{";
            each(out, e, "");
            out += '}';
            return;
        case K::PlusMinus:
            if (e.children.size() == 1) {
                out += "\\pm ";
                afterSign(out, e.children[0]);
            } else {
                operands(out, e, " \\pm ");
            }
            return;
        case K::Paren:
            out += "\\left(";
            each(out, e, "");
            out += "\\right)";
            return;
        case K::Imaginary:
            out += "\\mathrm{i}";
            return;
        case K::Cos:
        case K::Arccos:
            out += e.kind == K::Cos ? "\\cos " : "\\arccos ";
            each(out, e, "");
            return;
        case K::Degrees:
            each(out, e, "");
            out += "^\\circ";
            return;
        case K::Relation:
            each(out, e, " ");
            return;
        case K::Rel:
            out += relation(e.text);
            return;
        case K::Or:
            each(out, e, " \\text{ " + latexText(words_(kOr)) + " } ");
            return;
        case K::List:
            each(out, e, ",\\quad ");
            return;
        case K::System:
            out += "\\begin{cases}";
            for (std::size_t i = 0; i < e.children.size(); ++i) {
                if (e.children[i].kind == K::Label) {
                    out += " & ";
                } else if (i > 0) {
                    out += " \\\\ ";
                }
                write(out, e.children[i]);
            }
            out += "\\end{cases}";
            return;
        case K::Det: {
            const std::size_t columns = e.columns == 0 ? 1 : e.columns;
            out += "\\begin{vmatrix}";
            for (std::size_t i = 0; i < e.children.size(); ++i) {
                if (i > 0)
                    out += i % columns == 0 ? " \\\\ " : " & ";
                write(out, e.children[i]);
            }
            out += "\\end{vmatrix}";
            return;
        }
        case K::Cross:
            // The factors' columns with the cross between their rows, as a blackboard shows it.
            if (e.children.size() == 5) {
                out += "\\begin{array}{ccc}";
                write(out, e.children[0]);
                out += " & & ";
                write(out, e.children[1]);
                out += " \\\\ & \\times & \\\\ ";
                write(out, e.children[2]);
                out += " & & ";
                write(out, e.children[3]);
                out += "\\end{array}\\quad ";
                write(out, e.children[4]);
            }
            return;
        }
    }

private:
    static std::string relation(std::string_view sign)
    {
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kSigns{{
            {"≠", "\\neq"}, {"≥", "\\geq"}, {"≤", "\\leq"}, {"≈", "\\approx"}, {"⇔", "\\iff"},
        }};
        for (const auto& [glyph, command] : kSigns) {
            if (sign == glyph)
                return std::string(command);
        }
        return std::string(sign);
    }

    Words words_;
};

} // namespace

std::string plainText(const Expr& expr, Translate translate, void* context)
{
    const std::string orWord = hasOr(expr) ? Words{translate, context}(kOr) : std::string(kOr);
    return expr::plainText(expr, {kMinus, orWord});
}

std::string plainText(const Solution& solution, Translate translate, void* context)
{
    const Words words{translate, context};
    const std::string orWord = hasOr(solution) ? words(kOr) : std::string(kOr);
    const expr::PlainStyle style{kMinus, orWord};
    const auto writer = [&](const Expr& e) { return expr::plainText(e, style); };
    std::string out;
    for (const Line& line : solution.lines) {
        out += filled(words(line.sentence), line, writer, [](std::string_view piece) { return piece; }, false);
        out += '\n';
    }
    return out;
}

std::string latex(const Solution& solution, Translate translate, void* context)
{
    const Words words{translate, context};
    const Latex writer(words);
    std::string out;
    for (const Line& line : solution.lines) {
        out += filled(words(line.sentence), line, writer, latexText, true);
        out += " \\\\\n";
    }
    return out;
}

} // namespace kemvar::steps
