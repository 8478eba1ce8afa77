#include "expr/print.h"

#include "expr/joining.h"

#include <array>

namespace kemvar::expr {
namespace {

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

class Plain : public Joining<Plain> {
public:
    static constexpr std::string_view kOpen = "(";
    static constexpr std::string_view kClose = ")";

    explicit Plain(const PlainStyle& style) : style_(style) { }

    bool fractionLeadsWithSign(const Expr& e) const
    {
        return e.children.size() == 2 && !numeratorNeedsParens(e.children[0]) && leadsWithSign(e.children[0]);
    }

    void write(std::string& out, const Expr& e) const
    {
        switch (e.kind) {
        case K::Integer:
        case K::Label:
            out += e.text;
            return;
        case K::Decimal:
            // A box's text keeps its ASCII sign; the worked solutions write their one minus.
            for (const char c : e.text) {
                if (c == '-')
                    out += style_.minus;
                else
                    out += c;
            }
            return;
        case K::Symbol:
            out += e.text;
            if (!e.sub.empty())
                out += isDigits(e.sub) ? scripted(e.sub, kSubscripts, "₋") : "_" + e.sub;
            return;
        case K::Sum:
            terms(out, e, style_.minus);
            return;
        case K::Negate:
            out += style_.minus;
            if (!e.children.empty())
                afterSign(out, e.children[0]);
            return;
        case K::Product:
            for (std::size_t i = 0; i < e.children.size(); ++i) {
                if (i > 0 && e.children[i].kind == K::Imaginary &&
                    (e.children[i - 1].kind == K::Sqrt || e.children[i - 1].kind == K::Cbrt))
                    out += ' ';
                // «33/8y» would read as 33 over 8y.
                const bool fraction = e.children[i].kind == K::Fraction && i + 1 < e.children.size();
                wrapped(out, e.children[i], fraction);
            }
            return;
        case K::Times:
            operands(out, e, "×");
            return;
        case K::Fraction:
            if (e.children.size() == 2) {
                wrapped(out, e.children[0], numeratorNeedsParens(e.children[0]));
                out += '/';
                wrapped(out, e.children[1], denominatorNeedsParens(e.children[1]));
            }
            return;
        case K::Power:
            if (e.children.size() == 2)
                power(out, e.children[0], e.children[1]);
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
                afterSign(out, e.children[0]);
            } else {
                operands(out, e, " ± ");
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
        case K::Relation:
            each(out, e, " ");
            return;
        case K::Rel:
            out += e.text;
            return;
        case K::Or:
            each(out, e, " " + std::string(style_.orWord) + " ");
            return;
        case K::List:
            each(out, e, "，");
            return;
        case K::System:
            system(out, e);
            return;
        case K::Det:
            determinant(out, e);
            return;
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

    void power(std::string& out, const Expr& base, const Expr& exponent) const
    {
        write(out, base);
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

    void system(std::string& out, const Expr& e) const
    {
        out += '{';
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            if (e.children[i].kind == K::Label)
                out += ' ';
            else if (i > 0)
                out += "，";
            write(out, e.children[i]);
        }
        out += '}';
    }

    void determinant(std::string& out, const Expr& e) const
    {
        const std::size_t columns = e.columns == 0 ? 1 : e.columns;
        out += '|';
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            if (i > 0)
                out += i % columns == 0 ? "; " : " ";
            write(out, e.children[i]);
        }
        out += '|';
    }

    static bool numeratorNeedsParens(const Expr& e)
    {
        return e.kind == K::Sum || e.kind == K::PlusMinus || e.kind == K::Times || e.kind == K::Fraction;
    }

    static bool denominatorNeedsParens(const Expr& e)
    {
        return !(e.kind == K::Integer || e.kind == K::Symbol || e.kind == K::Paren || e.kind == K::Power ||
                 e.kind == K::Sqrt || e.kind == K::Decimal);
    }

    static bool radicandNeedsParens(const Expr& e)
    {
        return !(e.kind == K::Integer || e.kind == K::Symbol || e.kind == K::Paren || e.kind == K::Power);
    }

    const PlainStyle& style_;
};

} // namespace

std::string plainText(const Expr& expr, const PlainStyle& style)
{
    std::string out;
    Plain(style).write(out, expr);
    return out;
}

} // namespace kemvar::expr
