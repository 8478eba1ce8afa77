#include "expr/number.h"

namespace kemvar::expr {

Expr integer(const mpz_class& n)
{
    Expr digits = leaf(K::Integer, mpz_class(abs(n)).get_str());
    return sgn(n) < 0 ? neg(std::move(digits)) : digits;
}

Expr rational(const mpq_class& q)
{
    Expr magnitude = q.get_den() == 1 ? integer(abs(q.get_num()))
                                      : frac(integer(abs(q.get_num())), integer(q.get_den()));
    return sgn(q) < 0 ? neg(std::move(magnitude)) : magnitude;
}

Expr substituted(const mpq_class& q)
{
    return sgn(q) < 0 ? paren(rational(q)) : rational(q);
}

} // namespace kemvar::expr
