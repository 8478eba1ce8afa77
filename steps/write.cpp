#include "steps/steps.h"

#include "panels/translatable.h"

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

bool isDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        if ((c < '0' || c > '9') && c != '-')
            return false;
    }
    return true;
}

std::string scripted(std::string_view digits, const std::array<std::string_view, 10>& glyphs, std::string_view minus)
{
    std::string out;
    for (const char c : digits)
        out += c == '-' ? minus : glyphs[static_cast<std::size_t>(c - '0')];
    return out;
}

constexpr std::array<std::string_view, 10> kSubscripts{"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
constexpr std::array<std::string_view, 10> kSuperscripts{"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

// The exponent as plain text writes it: superscript digits where it is a whole number.
bool superscriptable(const Expr& e)
{
    if (e.kind == K::Integer)
        return isDigits(e.text);
    return e.kind == K::Negate && e.children.size() == 1 && e.children[0].kind == K::Integer;
}

// What both writers do alike: children joined by a separator, and a sum's terms
// with their signs, the minus as the writer writes it.
template <class Writer>
class Joining {
protected:
    void each(std::string& out, const Expr& e, std::string_view separator) const
    {
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            if (i > 0)
                out += separator;
            self().write(out, e.children[i]);
        }
    }

    void terms(std::string& out, const Expr& e, std::string_view minus) const
    {
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            const Expr& term = e.children[i];
            const bool negative = term.kind == K::Negate && term.children.size() == 1;
            if (i > 0)
                out += negative ? " " + std::string(minus) + " " : " + ";
            else if (negative)
                out += minus;
            self().write(out, negative ? term.children[0] : term);
        }
    }

private:
    const Writer& self() const { return static_cast<const Writer&>(*this); }
};

class Plain : public Joining<Plain> {
public:
    explicit Plain(Words words)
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
        case K::Label:
            out += e.text;
            return;
        case K::Symbol:
            out += e.text;
            if (!e.sub.empty())
                out += isDigits(e.sub) ? scripted(e.sub, kSubscripts, "₋") : "_" + e.sub;
            return;
        case K::Word:
            out += words_(e.text);
            return;
        case K::Sum:
            terms(out, e, kMinus);
            return;
        case K::Negate:
            out += kMinus;
            each(out, e, "");
            return;
        case K::Product:
            for (std::size_t i = 0; i < e.children.size(); ++i) {
                if (i > 0 && e.children[i].kind == K::Imaginary
                    && (e.children[i - 1].kind == K::Sqrt || e.children[i - 1].kind == K::Cbrt))
                    out += ' ';
                // «33/8y» would read as 33 over 8y.
                const bool fraction = e.children[i].kind == K::Fraction && i + 1 < e.children.size();
                wrapped(out, e.children[i], fraction);
            }
            return;
        case K::Times:
            each(out, e, "×");
            return;
        case K::Divide:
            each(out, e, " ÷ ");
            return;
        case K::Fraction:
            if (e.children.size() == 2) {
                wrapped(out, e.children[0], numeratorNeedsParens(e.children[0]));
                out += '/';
                wrapped(out, e.children[1], denominatorNeedsParens(e.children[1]));
            }
            return;
        case K::Power:
            if (e.children.size() == 2) {
                write(out, e.children[0]);
                const Expr& exponent = e.children[1];
                if (superscriptable(exponent)) {
                    const bool negative = exponent.kind == K::Negate;
                    out += negative ? "⁻" : "";
                    out += scripted(negative ? exponent.children[0].text : exponent.text, kSuperscripts, "⁻");
                } else {
                    out += "^(";
                    write(out, exponent);
                    out += ')';
                }
            }
            return;
        case K::Sqrt:
        case K::Cbrt:
            out += e.kind == K::Sqrt ? "√" : "∛";
            if (!e.children.empty())
                wrapped(out, e.children[0], radicandNeedsParens(e.children[0]));
            return;
        case K::PlusMinus:
            if (e.children.size() == 1) {
                out += "±";
                write(out, e.children[0]);
            } else {
                each(out, e, " ± ");
            }
            return;
        case K::Paren:
            out += '(';
            each(out, e, "");
            out += ')';
            return;
        case K::Imaginary:
            out += 'i';
            return;
        case K::Cos:
        case K::Arccos:
            out += e.kind == K::Cos ? "cos" : "arccos";
            if (!e.children.empty() && e.children[0].kind != K::Paren)
                out += ' ';
            each(out, e, "");
            return;
        case K::Degrees:
            each(out, e, "");
            out += "°";
            return;
        case K::Pi:
            out += "π";
            return;
        case K::Relation:
            each(out, e, " ");
            return;
        case K::Rel:
            out += e.text;
            return;
        case K::Or:
            each(out, e, " " + words_(kOr) + " ");
            return;
        case K::List:
            each(out, e, "，");
            return;
        case K::System:
            out += '{';
            for (std::size_t i = 0; i < e.children.size(); ++i) {
                if (e.children[i].kind == K::Label)
                    out += ' ';
                else if (i > 0)
                    out += "，";
                write(out, e.children[i]);
            }
            out += '}';
            return;
        case K::Det: {
            const std::size_t columns = e.columns == 0 ? 1 : e.columns;
            out += '|';
            for (std::size_t i = 0; i < e.children.size(); ++i) {
                if (i > 0)
                    out += i % columns == 0 ? "; " : " ";
                write(out, e.children[i]);
            }
            out += '|';
            return;
        }
        case K::Cross:
            // The two rows a₁ c₁ and a₂ c₂ as pairs, then the check: «(1, −6) ╳ (1, 4)，1×4 + 1×(−6) = −2».
            if (e.children.size() == 5) {
                for (std::size_t row = 0; row < 2; ++row) {
                    out += row == 0 ? "(" : " ╳ (";
                    write(out, e.children[row * 2]);
                    out += ", ";
                    write(out, e.children[row * 2 + 1]);
                    out += ')';
                }
                out += "，";
                write(out, e.children[4]);
            }
            return;
        }
    }

private:
    void wrapped(std::string& out, const Expr& e, bool parens) const
    {
        if (parens)
            out += '(';
        write(out, e);
        if (parens)
            out += ')';
    }

    static bool numeratorNeedsParens(const Expr& e)
    {
        return e.kind == K::Sum || e.kind == K::PlusMinus || e.kind == K::Times || e.kind == K::Divide
            || e.kind == K::Fraction;
    }

    static bool denominatorNeedsParens(const Expr& e)
    {
        return !(e.kind == K::Integer || e.kind == K::Symbol || e.kind == K::Paren || e.kind == K::Power
                 || e.kind == K::Sqrt || e.kind == K::Decimal);
    }

    static bool radicandNeedsParens(const Expr& e)
    {
        return !(e.kind == K::Integer || e.kind == K::Symbol || e.kind == K::Paren || e.kind == K::Power);
    }

    Words words_;
};

// Fills %1, %2, … of a sentence with the writer's text of each of the line's math.
template <class Writer>
std::string filled(std::string_view sentence, const Line& line, const Writer& writer, bool math)
{
    std::string out;
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        if (sentence[i] == '%' && i + 1 < sentence.size() && sentence[i + 1] >= '1' && sentence[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(sentence[i + 1] - '1');
            if (index < line.math.size())
                out += math ? "\\(" + writer(line.math[index]) + "\\)" : writer(line.math[index]);
            ++i;
            continue;
        }
        out += sentence[i];
    }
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

class Latex : public Joining<Latex> {
public:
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
        case K::Word:
            out += "\\text{" + latexText(e.kind == K::Word ? words_(e.text) : e.text) + "}";
            return;
        case K::Sum:
            terms(out, e, "-");
            return;
        case K::Negate:
            out += '-';
            each(out, e, "");
            return;
        case K::Product:
            for (std::size_t i = 0; i < e.children.size(); ++i) {
                if (i > 0 && e.children[i].kind == K::Imaginary)
                    out += "\\,";
                write(out, e.children[i]);
            }
            return;
        case K::Times:
            each(out, e, " \\times ");
            return;
        case K::Divide:
            each(out, e, " \\div ");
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
                write(out, e.children[0]);
            } else {
                each(out, e, " \\pm ");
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
        case K::Pi:
            out += "\\pi ";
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
    return Plain(Words{translate, context})(expr);
}

std::string plainText(const Solution& solution, Translate translate, void* context)
{
    const Words words{translate, context};
    const Plain writer(words);
    std::string out;
    for (const Line& line : solution.lines) {
        out += filled(words(line.sentence), line, writer, false);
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
        // The sentence is text; only its placeholders become math.
        const std::string sentence = words(line.sentence);
        std::string escaped;
        for (std::size_t i = 0; i < sentence.size(); ++i) {
            if (sentence[i] == '%' && i + 1 < sentence.size() && sentence[i + 1] >= '1' && sentence[i + 1] <= '9') {
                escaped += sentence.substr(i, 2);
                ++i;
                continue;
            }
            escaped += latexText(std::string_view(&sentence[i], 1));
        }
        out += filled(escaped, line, writer, true);
        out += " \\\\\n";
    }
    return out;
}

} // namespace kemvar::steps
