#pragma once

// The exact layer's reading of a box text, for the layers beside it that work
// with the coefficients themselves. Brings in GMP, so the window never
// includes it.

#include <gmpxx.h>

#include <optional>
#include <string_view>
#include <vector>

namespace kemvar::exact {

// The rational number that the text denotes, a fraction's parts each within
// the size rule (exact.h); nothing past it, or for a zero denominator.
std::optional<mpq_class> readRational(std::string_view text);

// n^power = outside^degree × inside for n > 0, every prime factor below 10^6
// taken out of inside, and what is left past them taken out where it is a
// whole power: the simplification that every exact form shows.
struct Radical {
    mpz_class outside;
    mpz_class inside;
};
Radical takeOutPowers(const mpz_class& n, unsigned long degree, unsigned long power = 1);

// The rational roots of x³ + px + q, from the linear factors of the integer
// polynomial, each once.
std::vector<mpq_class> cubicRationalRoots(const mpq_class& p, const mpq_class& q);

} // namespace kemvar::exact
