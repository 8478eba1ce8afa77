#include "expr/number.h"

#include <cstring>

namespace kemvar::expr {
namespace {

// The digits of |n| straight from GMP, without a copy of n; most fit the buffer on the stack.
std::string digitsOf(mpz_srcptr n)
{
    const std::size_t size = mpz_sizeinbase(n, 10) + 2;
    char small[64];
    std::string large;
    char* buffer = small;
    if (size > sizeof small) {
        large.resize(size);
        buffer = large.data();
    }
    mpz_get_str(buffer, 10, n);
    return std::string(buffer[0] == '-' ? buffer + 1 : buffer);
}

Expr magnitude(mpz_srcptr n) { return leaf(K::Integer, digitsOf(n)); }

} // namespace

Expr absolute(const mpz_class& n) { return magnitude(n.get_mpz_t()); }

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

Expr substituted(const mpq_class& q) { return sgn(q) < 0 ? paren(rational(q)) : rational(q); }

} // namespace kemvar::expr
