#include "expr/number.h"

#include <cstring>

namespace kemvar::expr {
namespace {

// The digits of |n| straight from GMP, without a copy of n.
std::string digitsOf(mpz_srcptr n)
{
    std::string digits(mpz_sizeinbase(n, 10) + 2, '\0');
    mpz_get_str(digits.data(), 10, n);
    digits.resize(std::strlen(digits.c_str()));
    if (digits.front() == '-')
        digits.erase(0, 1);
    return digits;
}

Expr magnitude(mpz_srcptr n)
{
    return leaf(K::Integer, digitsOf(n));
}

} // namespace

Expr integer(const mpz_class& n)
{
    Expr digits = magnitude(n.get_mpz_t());
    return sgn(n) < 0 ? neg(std::move(digits)) : digits;
}

Expr rational(const mpq_class& q)
{
    Expr value = q.get_den() == 1 ? magnitude(q.get_num_mpz_t())
                                  : frac(magnitude(q.get_num_mpz_t()), magnitude(q.get_den_mpz_t()));
    return sgn(q) < 0 ? neg(std::move(value)) : value;
}

Expr substituted(const mpq_class& q)
{
    return sgn(q) < 0 ? paren(rational(q)) : rational(q);
}

} // namespace kemvar::expr
