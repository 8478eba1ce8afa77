#pragma once

// What the tree's writers do alike: children joined by a separator, a sum's
// terms with their signs, the minus as the writer writes it, and parentheses
// around what would otherwise stand right after another sign («x − (−2)»,
// «8×(−7x/4)»). A writer derives from Joining<Writer> and has
// write(std::string&, const Expr&), its parentheses kOpen and kClose, and
// fractionLeadsWithSign(const Expr&): whether it writes a fraction starting
// with a sign.

#include "expr/expr.h"

#include <string>
#include <string_view>

namespace kemvar::expr {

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
            if (i > 0) {
                out += ' ';
                out += negative ? minus : std::string_view("+");
                out += ' ';
            } else if (negative) {
                out += minus;
            }
            const Expr& written = negative ? term.children[0] : term;
            if (i > 0 || negative)
                afterSign(out, written);
            else
                self().write(out, written);
        }
    }

    // Whether e as the writer writes it begins with a sign («−2», «±x», «-0.5»).
    bool leadsWithSign(const Expr& e) const
    {
        switch (e.kind) {
        case K::Negate:
            return true;
        case K::PlusMinus:
            return e.children.size() == 1;
        case K::Decimal:
            return !e.text.empty() && (e.text[0] == '-' || e.text[0] == '+');
        case K::Product:
            // A leading fraction followed by more is written in parentheses.
            if (e.children.size() > 1 && e.children[0].kind == K::Fraction)
                return false;
            [[fallthrough]];
        case K::Sum:
        case K::Times:
        case K::Power:
        case K::Degrees:
            return !e.children.empty() && leadsWithSign(e.children[0]);
        case K::Fraction:
            return self().fractionLeadsWithSign(e);
        default:
            return false;
        }
    }

    // A child written right after a sign or ×: no second sign right after the first.
    void afterSign(std::string& out, const Expr& e) const
    {
        const bool parens = leadsWithSign(e);
        if (parens)
            out += Writer::kOpen;
        self().write(out, e);
        if (parens)
            out += Writer::kClose;
    }

    // Children joined by ×, ÷ or the like.
    void operands(std::string& out, const Expr& e, std::string_view separator) const
    {
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            if (i > 0) {
                out += separator;
                afterSign(out, e.children[i]);
            } else {
                self().write(out, e.children[i]);
            }
        }
    }

private:
    const Writer& self() const { return static_cast<const Writer&>(*this); }
};

} // namespace kemvar::expr
