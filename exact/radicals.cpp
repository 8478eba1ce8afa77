#include "exact/rational.h"
#include "exact/values.h"

#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>
#include <flint/ulong_extras.h>
#include <gmpxx.h>

#include <array>

namespace kemvar::exact {
namespace {

constexpr unsigned long kTrialLimit = 1'000'000;
constexpr unsigned long kSmallPrimes = 1000;

using Rational = mpq_class;
using Integer = mpz_class;

// Owns one FLINT object: set up when made, cleared on every way out of its scope, a thrown
// bad_alloc included.
template <class T, auto Init, auto Clear>
class Owned {
public:
    Owned() { Init(value_); }
    ~Owned() { Clear(value_); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* get() { return value_; }
    T* operator->() { return value_; }

private:
    T value_[1];
};

using Primes = Owned<n_primes_struct, n_primes_init, n_primes_clear>;
using FlintInteger = Owned<fmpz, fmpz_init, fmpz_clear>;
using Polynomial = Owned<fmpz_poly_struct, fmpz_poly_init, fmpz_poly_clear>;
using Factors = Owned<fmpz_poly_factor_struct, fmpz_poly_factor_init, fmpz_poly_factor_clear>;

// The primes below kTrialLimit multiplied together in a few blocks, made at build time
// (exact/prime_blocks.cpp) and read in place.
#include "exact/prime_blocks.inc"
static_assert(kPrimeBlockLimit == kTrialLimit);

std::array<mpz_srcptr, kPrimeBlockCount> primeBlocks()
{
    static std::array<mpz_t, kPrimeBlockCount> views;
    static const std::array<mpz_srcptr, kPrimeBlockCount> blocks = [] {
        std::array<mpz_srcptr, kPrimeBlockCount> result;
        const mp_limb_t* limbs = kPrimeBlockLimbs;
        for (std::size_t i = 0; i < kPrimeBlockCount; ++i) {
            result[i] = mpz_roinit_n(views[i], limbs, kPrimeBlockSizes[i]);
            limbs += kPrimeBlockSizes[i];
        }
        return result;
    }();
    return blocks;
}

// The radical of n^power (n > 0), with every prime of n below kTrialLimit taken out of inside.
Radical takeOut(const Integer& n, unsigned long degree, unsigned long power = 1)
{
    Radical radical{1, 1};
    Integer rest = n;
    Integer part;
    const auto take = [&](const Integer& base, unsigned long count) {
        mpz_pow_ui(part.get_mpz_t(), base.get_mpz_t(), count / degree);
        radical.outside *= part;
        mpz_pow_ui(part.get_mpz_t(), base.get_mpz_t(), count % degree);
        radical.inside *= part;
    };
    // The smallest primes one at a time: most radicands are done when p² passes what is left,
    // which is then 1 or a prime.
    Primes primes;
    ulong p = n_primes_next(primes.get());
    for (; p < kSmallPrimes && mpz_cmp_ui(rest.get_mpz_t(), p * p) >= 0; p = n_primes_next(primes.get())) {
        if (!mpz_divisible_ui_p(rest.get_mpz_t(), p))
            continue;
        const Integer prime(p);
        take(prime, mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), prime.get_mpz_t()) * power);
    }
    if (mpz_cmp_ui(rest.get_mpz_t(), p * p) >= 0) {
        // The rest by gcds with the blocks: together they give every prime below the limit
        // that divides what is left, one layer. Dividing the layer out and taking its gcd with
        // what is left again gives the primes of power at least 2, and so on; a prime of power
        // e in n^power goes e * power / degree times outside, added up over its e layers.
        Integer layer = 1;
        Integer common;
        for (const mpz_srcptr block : primeBlocks()) {
            mpz_gcd(common.get_mpz_t(), block, rest.get_mpz_t());
            layer *= common;
        }
        Integer smooth = 1; // those primes to their powers in n^power
        Integer outside = 1;
        for (unsigned long k = 1; layer != 1; ++k) {
            mpz_divexact(rest.get_mpz_t(), rest.get_mpz_t(), layer.get_mpz_t());
            mpz_pow_ui(part.get_mpz_t(), layer.get_mpz_t(), k * power / degree - (k - 1) * power / degree);
            outside *= part;
            mpz_pow_ui(part.get_mpz_t(), layer.get_mpz_t(), power);
            smooth *= part;
            mpz_gcd(layer.get_mpz_t(), layer.get_mpz_t(), rest.get_mpz_t());
        }
        mpz_pow_ui(part.get_mpz_t(), outside.get_mpz_t(), degree);
        mpz_divexact(smooth.get_mpz_t(), smooth.get_mpz_t(), part.get_mpz_t());
        radical.outside *= outside;
        radical.inside *= smooth;
    }
    // Past the limit a whole power can still be seen at once.
    mpz_pow_ui(rest.get_mpz_t(), rest.get_mpz_t(), power);
    Integer root;
    if (rest != 1 && mpz_root(root.get_mpz_t(), rest.get_mpz_t(), degree) != 0)
        radical.outside *= root;
    else
        radical.inside *= rest;
    return radical;
}

// The rational roots of X³ + pX + q, from the linear factors of the integer polynomial.
std::vector<Rational> rationalRoots(const Rational& p, const Rational& q)
{
    Integer scale;
    mpz_lcm(scale.get_mpz_t(), p.get_den_mpz_t(), q.get_den_mpz_t());
    const Integer coefficients[4] = {q.get_num() * (scale / q.get_den()), p.get_num() * (scale / p.get_den()), 0,
                                     scale};

    Polynomial poly;
    FlintInteger value;
    for (slong i = 0; i < 4; ++i) {
        fmpz_set_mpz(value.get(), coefficients[i].get_mpz_t());
        fmpz_poly_set_coeff_fmpz(poly.get(), i, value.get());
    }
    Factors factors;
    fmpz_poly_factor(factors.get(), poly.get());

    std::vector<Rational> roots;
    for (slong i = 0; i < factors->num; ++i) {
        const fmpz_poly_struct* factor = factors->p + i;
        if (fmpz_poly_degree(factor) != 1)
            continue;
        Integer c0;
        Integer c1;
        fmpz_get_mpz(c0.get_mpz_t(), fmpz_poly_get_coeff_ptr(factor, 0));
        fmpz_get_mpz(c1.get_mpz_t(), fmpz_poly_get_coeff_ptr(factor, 1));
        Rational root(-c0, c1);
        root.canonicalize();
        roots.push_back(root);
    }
    return roots;
}

} // namespace

std::vector<mpq_class> cubicRationalRoots(const mpq_class& p, const mpq_class& q) { return rationalRoots(p, q); }

Radical takeOutPowers(const mpz_class& n, unsigned long degree, unsigned long power)
{
    return takeOut(n, degree, power);
}

SquareRoot squareRoot(const mpq_class& v)
{
    // √(n/d) = √(n·d)/d, n and d factored each on its own: they are smaller than their
    // product, and a denominator is mostly a small power of 10.
    const Radical num = takeOut(abs(v.get_num()), 2);
    const Radical den = takeOut(v.get_den(), 2);
    Rational coefficient(num.outside * den.outside, v.get_den());
    coefficient.canonicalize();
    return {coefficient, num.inside * den.inside};
}

SquareRoot squareRoot(const mpq_class& v, const mpz_class& radicand)
{
    if (radicand > 0) {
        const Rational rest = abs(v) / radicand;
        if (mpz_perfect_square_p(rest.get_num_mpz_t()) != 0 && mpz_perfect_square_p(rest.get_den_mpz_t()) != 0) {
            Integer n;
            Integer d;
            mpz_sqrt(n.get_mpz_t(), rest.get_num_mpz_t());
            mpz_sqrt(d.get_mpz_t(), rest.get_den_mpz_t());
            Rational coefficient(n, d);
            coefficient.canonicalize();
            return {coefficient, radicand};
        }
    }
    return squareRoot(v);
}

mpq_class determinant(std::span<const mpq_class> m, std::size_t n)
{
    switch (n) {
    case 1:
        return m[0];
    case 2:
        return m[0] * m[3] - m[2] * m[1];
    case 3:
        return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
            m[2] * (m[3] * m[7] - m[4] * m[6]);
    default:
        return 0;
    }
}

} // namespace kemvar::exact
