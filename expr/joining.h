#pragma once

// What the tree's writers do alike: children joined by a separator, and a
// sum's terms with their signs, the minus as the writer writes it. A writer
// derives from Joining<Writer> and has write(std::string&, const Expr&).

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
            self().write(out, negative ? term.children[0] : term);
        }
    }

private:
    const Writer& self() const { return static_cast<const Writer&>(*this); }
};

} // namespace kemvar::expr
