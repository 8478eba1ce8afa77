/*
 * Works out exact results for an equation panel and writes them as text: whole numbers, fractions,
 * and square and cube roots with their powers taken out. exactForms selects the requested result
 * boxes, and computeForms reads the inputs into rationals through readRational and passes them to
 * the solver for that panel. The solvers calculate in GMP rationals, and turn to takeOut to
 * simplify a root and to FLINT to find the rational roots of a cubic. If one input is past the
 * size rule or has a zero denominator, the whole panel's forms stay empty. Cases where the number
 * under a root is zero are settled before takeOut is called.
 */
#include "exact/exact.h"
#include "exact/rational.h"

#include "numbers/numbers.h"

#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>
#include <flint/ulong_extras.h>
#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace kemvar::exact {
namespace {

// The size rule for inputs: at most 30 decimal digits and a power of ten from -30 to 30, or at
// most 100 bits for a number in another base. It bounds the integers that takeOut and the
// polynomial factoring have to handle.
constexpr std::size_t kMaxDigits = 30;
constexpr std::int64_t kMaxExponent = 30;
constexpr int kMaxWholeBits = 100;
// takeOut tries the primes below kSmallPrimes one by one, and finds those from there up to
// kTrialLimit through gcds with the prime blocks.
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
    // A copy would hold the same FLINT pointers and clear them a second time.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* get() { return value_; }
    T* operator->() { return value_; }

private:
    // An array of one, as in FLINT's own _t types, so the name decays to the pointer that the init
    // and clear functions take.
    T value_[1];
};

using Primes = Owned<n_primes_struct, n_primes_init, n_primes_clear>;
using FlintInteger = Owned<fmpz, fmpz_init, fmpz_clear>;
using Polynomial = Owned<fmpz_poly_struct, fmpz_poly_init, fmpz_poly_clear>;
using Factors = Owned<fmpz_poly_factor_struct, fmpz_poly_factor_init, fmpz_poly_factor_clear>;

Integer power(unsigned long base, unsigned long exponent)
{
    Integer result;
    mpz_ui_pow_ui(result.get_mpz_t(), base, exponent);
    return result;
}

// Every base but 16 counts as octal here; base 10 must be dealt with before the call, as
// digitsWithinSizeRule does.
int bitsPerDigit(int base)
{
    return base == 16 ? 4 : 3;
}

bool digitsWithinSizeRule(const ScannedDigits& number)
{
    if (number.digits.empty())
        return true;
    // 0.<digits> * 10^exponent is d.ddd * 10^(exponent - 1).
    if (number.base == 10)
        return number.digitCount <= kMaxDigits && std::abs(number.exponent - 1) <= kMaxExponent;
    // The digits carry no leading zero: the value has (exponent - 1) whole digits after the
    // first, and the first digit's own bits.
    const char first = number.digits.front();
    // Setting bit 0x20 turns an upper-case letter into lower case, so 'F' and 'f' both give 15.
    // For hexadecimal FF the exponent is 2, and the next line gives (2 - 1) * 4 + 4 = 8 bits.
    const int firstValue = first <= '9' ? first - '0' : (first | 0x20) - 'a' + 10;
    const std::int64_t bits = (number.exponent - 1) * bitsPerDigit(number.base) + std::bit_width(unsigned(firstValue));
    return bits <= kMaxWholeBits;
}

// The rational that a number as written denotes, or nothing past the size rule.
std::optional<Rational> value(const ScannedDigits& number)
{
    if (!digitsWithinSizeRule(number))
        return std::nullopt;
    if (number.digits.empty())
        return Rational(0);
    const auto length = static_cast<std::int64_t>(number.digits.size());
    Integer digits;
    if (number.base == 10) {
        digits.set_str(number.digits, 10);
        Rational value(digits);
        // The digits are read as a whole number and then moved to their place. 12.5 has the digits
        // 125 and the exponent 2, so the shift is 2 - 3 = -1 and the value 125/10 = 25/2.
        const std::int64_t shift = number.exponent - length;
        if (shift >= 0)
            value *= power(10, static_cast<unsigned long>(shift));
        else
            value /= power(10, static_cast<unsigned long>(-shift));
        value.canonicalize();
        return number.negative ? Rational(-value) : value;
    }
    digits.set_str(number.digits, number.base);
    // Puts back the zeros that the digit string leaves out: hexadecimal digits "1" with exponent 3
    // give 1 * 16² = 256. The difference is cast to unsigned, so the exponent must not be smaller
    // than the number of digits.
    digits *= power(static_cast<unsigned long>(number.base), static_cast<unsigned long>(number.exponent - length));
    return Rational(digits);
}

// Reads exactly N coefficients. Inputs missing at the end are read like an empty text, while a
// single unreadable one gives up the whole set, because no result could be exact without it.
template <std::size_t N>
std::optional<std::array<Rational, N>> coefficients(std::span<const std::string_view> texts)
{
    std::array<Rational, N> values;
    for (std::size_t i = 0; i < N; ++i) {
        const auto value = readRational(i < texts.size() ? texts[i] : std::string_view());
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return values;
}


// The primes below kTrialLimit multiplied together in a few blocks, made at build time
// (exact/prime_blocks.cpp) and read in place.
#include "exact/prime_blocks.inc"
// takeOut counts on the blocks to hold the primes up to its own limit, so the two limits have to
// change together.
static_assert(kPrimeBlockLimit == kTrialLimit);

std::array<mpz_srcptr, kPrimeBlockCount> primeBlocks()
{
    // mpz_roinit_n makes each view point into the constant limb array without copying it. The
    // views are static because the returned pointers refer to them, and they must be neither
    // changed nor cleared. The initialiser of blocks runs once, on the first call.
    static std::array<mpz_t, kPrimeBlockCount> views;
    static const std::array<mpz_srcptr, kPrimeBlockCount> blocks = [] {
        std::array<mpz_srcptr, kPrimeBlockCount> result;
        const mp_limb_t* limbs = kPrimeBlockLimbs;
        for (std::size_t i = 0; i < kPrimeBlockCount; ++i) {
            // The blocks lie one after another in the limb array; the sizes tell where each one
            // ends and the next begins.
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
    // Splits base^count under the root: count / degree copies go outside and the remainder stays
    // inside. For 2³ under a square root that is one 2 outside and one 2 inside.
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
    // For n = 72 and degree 2, the prime 2 leaves 9 and gives 2 outside and 2 inside; 3 leaves 1
    // and brings the outside to 6, so √72 = 6√2. On leaving the loop, p is the first prime not yet
    // tried, which the test after the loop relies on.
    for (; p < kSmallPrimes && mpz_cmp_ui(rest.get_mpz_t(), p * p) >= 0; p = n_primes_next(primes.get())) {
        if (!mpz_divisible_ui_p(rest.get_mpz_t(), p))
            continue;
        const Integer prime(p);
        // mpz_remove divides out all copies of the prime and returns their number. Multiplying
        // that by power gives the exponent in n^power, while the divisions run on the smaller n.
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
            // The differences add up to e * power / degree, rounded down once and not in every
            // layer. For e = 3, power 1 and degree 2 the layers give 0, 1 and 0, so one copy goes
            // outside.
            mpz_pow_ui(part.get_mpz_t(), layer.get_mpz_t(), k * power / degree - (k - 1) * power / degree);
            outside *= part;
            mpz_pow_ui(part.get_mpz_t(), layer.get_mpz_t(), power);
            smooth *= part;
            // Only primes that still divide the rest stay in the layer; when none is left it
            // becomes 1 and the loop ends.
            mpz_gcd(layer.get_mpz_t(), layer.get_mpz_t(), rest.get_mpz_t());
        }
        // smooth holds these primes to their full powers, so dividing by outside^degree leaves
        // what belongs inside. The division is exact, since no prime went outside more often than
        // its exponent allows.
        mpz_pow_ui(part.get_mpz_t(), outside.get_mpz_t(), degree);
        mpz_divexact(smooth.get_mpz_t(), smooth.get_mpz_t(), part.get_mpz_t());
        radical.outside *= outside;
        radical.inside *= smooth;
    }
    // Past the limit a whole power can still be seen at once.
    mpz_pow_ui(rest.get_mpz_t(), rest.get_mpz_t(), power);
    Integer root;
    // mpz_root returns nonzero only for an exact root. With degree 2 a rest of 1000003² puts
    // 1000003 outside; a rest that is not a whole power stays inside undivided.
    if (rest != 1 && mpz_root(root.get_mpz_t(), rest.get_mpz_t(), degree) != 0)
        radical.outside *= root;
    else
        radical.inside *= rest;
    return radical;
}

// The radical of num * den^denPower for coprime num and den, each factored on its own:
// they are smaller than their product, and a denominator is mostly a small power of 10.
Radical takeOut(const Rational& v, unsigned long degree, unsigned long denPower)
{
    // The sign is dropped here, and callers have to bring it back: cubeRootForm negates its
    // coefficient and quadraticForms changes to the form with i. v must not be 0.
    const Radical num = takeOut(abs(v.get_num()), degree);
    const Radical den = takeOut(v.get_den(), degree, denPower);
    return {num.outside * den.outside, num.inside * den.inside};
}

std::string text(const Integer& n)
{
    return n.get_str();
}

std::string text(const Rational& q)
{
    return q.get_str();
}

// (P ± K√M)/Q, or with "i" after the surd part; value = r + k√m (times i).
std::string surdForm(const Rational& r, const Rational& k, const Integer& m, bool imaginary)
{
    // q is the least common denominator, so p, kk and q have no common factor left. r = -1/2, k =
    // 1/2 and m = 5 give q = 2, p = -1, kk = 1 and the text "(-1 + √5)/2".
    Integer q;
    mpz_lcm(q.get_mpz_t(), r.get_den_mpz_t(), k.get_den_mpz_t());
    const Integer p = r.get_num() * (q / r.get_den());
    const Integer kk = k.get_num() * (q / k.get_den());
    const Integer magnitude = abs(kk);

    std::string term;
    // A factor of 1 is left out before the root sign. With m = 1 and magnitude 1 the term stays
    // empty, which only works when an i follows; for real roots the callers therefore deal with a
    // radicand of 1 themselves.
    if (m != 1)
        term = (magnitude == 1 ? std::string() : text(magnitude)) + "√" + text(m);
    else if (magnitude != 1)
        term = text(magnitude);
    if (imaginary)
        term += m != 1 ? " i" : "i";

    std::string form;
    // Without a rational part there is no sum to put in brackets: r = 0, k = -2/3 and m = 5 give
    // "-2√5/3".
    if (p == 0) {
        form = (kk < 0 ? "-" : "") + term;
        if (q != 1)
            form.append("/").append(text(q));
        return form;
    }
    form = text(p) + (kk < 0 ? " - " : " + ") + term;
    return q == 1 ? form : "(" + form + ")/" + text(q);
}

// √|d| = coefficient * √radicand.
struct SquareRoot {
    Rational coefficient;
    Integer radicand;
};

SquareRoot squareRoot(const Rational& d)
{
    // √(num/den) equals √(num * den)/den, so the denominator joins the radicand once and then
    // divides the coefficient. For 8/9 takeOut gives 6 outside and 2 inside, and 6/9 reduces to
    // 2/3: √(8/9) = 2√2/3.
    const Radical radical = takeOut(d, 2, 1);
    Rational coefficient(radical.outside, d.get_den());
    coefficient.canonicalize();
    return {coefficient, radical.inside};
}

// ∛v as coefficient * ∛radicand, the real cube root.
std::string cubeRootForm(const Rational& v, const Rational& factor = 1)
{
    const Integer den = v.get_den();
    // ∛(num/den) equals ∛(num * den²)/den, hence the denominator's power of 2. For 1/4 the
    // radicand is 16, of which 2 goes outside and 2 stays inside, giving 2/4 = 1/2 and the text
    // "∛2/2".
    const Radical radical = takeOut(v, 3, 2);
    Rational coefficient(radical.outside, den);
    coefficient.canonicalize();
    coefficient *= factor;
    if (v < 0)
        coefficient = -coefficient;
    if (radical.inside == 1)
        return text(coefficient);
    const Integer num = coefficient.get_num();
    std::string form = num == 1 ? "" : num == -1 ? "-" : text(num);
    form += "∛" + text(radical.inside);
    if (coefficient.get_den() != 1)
        form.append("/").append(text(Integer(coefficient.get_den())));
    return form;
}

// Moves the second term's minus sign into the operator: "-∛2" and "-∛4" become "-∛2 - ∛4", not
// "-∛2 + -∛4".
std::string sum(const std::string& first, const std::string& second)
{
    if (second.starts_with('-'))
        return first + " - " + second.substr(1);
    return first + " + " + second;
}

struct Pair {
    std::string first;
    std::string second;
};

Pair quadraticForms(const Rational& leading, const Rational& b, const Rational& c)
{
    // The divisions by 2a below need a nonzero a, so they depend on quadraticLeading never
    // returning 0.
    const Rational a = panels::quadraticLeading(leading);
    const Rational d = b * b - 4 * a * c;
    const Rational real = -b / (2 * a);
    if (d == 0)
        return {text(real), text(real)};
    const SquareRoot root = squareRoot(d);
    const Rational k = root.coefficient / (2 * a);
    // The first form takes +√d. For a negative a, k is negative too, and the first real root is
    // then the smaller one.
    if (d > 0 && root.radicand == 1)
        return {text(Rational(real + k)), text(Rational(real - k))};
    if (d > 0)
        return {surdForm(real, k, root.radicand, false), surdForm(real, -k, root.radicand, false)};
    // abs puts the root with +i first whatever the sign of a. With a = 1, b = 2, c = 5, d is -16,
    // the real part -1 and k = 4/2 = 2, which gives "-1 + 2i" and "-1 - 2i".
    const Rational up = abs(k);
    return {surdForm(real, up, root.radicand, true), surdForm(real, -up, root.radicand, true)};
}

// The rational roots of X³ + pX + q, from the linear factors of the integer polynomial.
std::vector<Rational> rationalRoots(const Rational& p, const Rational& q)
{
    // Multiplying by the common denominator gives FLINT the integer polynomial it needs, with the
    // same roots. The coefficients are listed from the constant term up, as FLINT numbers them.
    // The leading one is at least 1, so the polynomial is never zero.
    Integer scale;
    mpz_lcm(scale.get_mpz_t(), p.get_den_mpz_t(), q.get_den_mpz_t());
    const Integer coefficients[4] = {q.get_num() * (scale / q.get_den()), p.get_num() * (scale / p.get_den()), 0, scale};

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
        // A linear factor c0 + c1 X has the root -c0/c1, and a factor of higher degree has no
        // rational root. X³ - 7X + 6 gives 1, 2 and -3. The factor's exponent is not looked at, so
        // a repeated root is listed once.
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

std::string cubicForm(const Rational& p, const Rational& q)
{
    const Rational halfQ = q / 2;
    const Rational delta = halfQ * halfQ + p * p * p / 27;

    // Cardano's real value, only to tell which rational root the decimals stand for.
    const long double spread = delta > 0 ? std::sqrt(static_cast<long double>(delta.get_d())) : 0.0L;
    const long double minusHalfQ = -static_cast<long double>(halfQ.get_d());
    const long double cardano = std::cbrt(minusHalfQ + spread) + std::cbrt(minusHalfQ - spread);

    const std::vector<Rational> roots = rationalRoots(p, q);
    if (!roots.empty()) {
        const auto nearest = std::min_element(roots.begin(), roots.end(), [&](const Rational& x, const Rational& y) {
            return std::fabs(static_cast<long double>(x.get_d()) - cardano) < std::fabs(static_cast<long double>(y.get_d()) - cardano);
        });
        return text(*nearest);
    }
    // Here the cubic has three real roots and none of them is rational; such roots cannot be
    // written with real radicals, so a fixed text is returned.
    if (delta < 0)
        return std::string(kNoRealRadicals);
    if (delta == 0)
        return cubeRootForm(-halfQ, 2);

    const SquareRoot root = squareRoot(delta);
    // √delta is rational, so both cube roots have rational radicands. For X³ - 6X + 6, delta is 9
    // - 8 = 1, u = -2 and v = -4, and the result is "-∛2 - ∛4".
    if (root.radicand == 1) {
        const Rational u = -halfQ + root.coefficient;
        const Rational v = -halfQ - root.coefficient;
        // u * v equals -p³/27, so one of them is 0 just when p is 0. That is the plain case X³ =
        // -q, where a single cube root is left.
        if (u == 0)
            return cubeRootForm(v);
        if (v == 0)
            return cubeRootForm(u);
        return sum(cubeRootForm(u), cubeRootForm(v));
    }
    // √delta stays a surd inside the cube roots. X³ + 3X + 1 has delta = 5/4 and gives "∛((-1 +
    // √5)/2) + ∛((-1 - √5)/2)".
    return "∛(" + surdForm(-halfQ, root.coefficient, root.radicand, false) + ") + ∛("
         + surdForm(-halfQ, -root.coefficient, root.radicand, false) + ")";
}

Rational det3(const std::array<Rational, 9>& m)
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

std::array<std::string, 3> systemForms(const std::array<Rational, 12>& k)
{
    // Each equation takes four places, the factors of x, y and z and then the constant, all on the
    // left side with 0 on the right.
    const auto at = [&](int equation, int column) -> const Rational& { return k[static_cast<std::size_t>(equation * 4 + column)]; };
    if (!panels::systemHasZ(k)) {
        // Without z only the first two equations are used, and the third form stays empty. x + y -
        // 3 = 0 and x - y - 1 = 0 have det = -2, x = -4/-2 = 2 and y = -2/-2 = 1.
        const Rational det = at(0, 0) * at(1, 1) - at(1, 0) * at(0, 1);
        if (det == 0)
            return {std::string(kNoUniqueSolution), std::string(kNoUniqueSolution), {}};
        const Rational x = (at(0, 1) * at(1, 3) - at(1, 1) * at(0, 3)) / det;
        const Rational y = (at(1, 0) * at(0, 3) - at(0, 0) * at(1, 3)) / det;
        return {text(x), text(y), {}};
    }
    std::array<Rational, 9> matrix;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            matrix[static_cast<std::size_t>(i * 3 + j)] = at(i, j);
    const Rational det = det3(matrix);
    if (det == 0) {
        const std::string none(kNoUniqueSolution);
        return {none, none, none};
    }
    std::array<std::string, 3> forms;
    for (int unknown = 0; unknown < 3; ++unknown) {
        std::array<Rational, 9> replaced = matrix;
        // Cramer's rule: the unknown's column is replaced by the right-hand sides. The constants
        // stand on the left of the equations, so they change sign on the way.
        for (int i = 0; i < 3; ++i)
            replaced[static_cast<std::size_t>(i * 3 + unknown)] = -at(i, 3);
        forms[static_cast<std::size_t>(unknown)] = text(Rational(det3(replaced) / det));
    }
    return forms;
}

// The order of these names is the order in which computeForms returns its texts. A value outside
// the enumeration gives no boxes, and exactForms then returns an empty list.
std::span<const std::string_view> resultBoxes(Panel panel)
{
    switch (panel) {
    case Panel::Linear:
    case Panel::Quadratic:
    case Panel::Cubic:
    case Panel::System:
        return panels::panel(panel).results;
    }
    return {};
}

// The forms of every result box of the panel, in resultBoxes order; nothing past the size rule.
std::optional<std::vector<std::string>> computeForms(Panel panel, std::span<const std::string_view> texts)
{
    switch (panel) {
    case Panel::Linear: {
        const auto k = coefficients<panels::inputCount(Panel::Linear)>(texts);
        if (!k)
            return std::nullopt;
        const auto& [a, b] = *k;
        // Without an x term there is nothing to divide by; the single box gets an empty form.
        if (a == 0)
            return std::vector<std::string>{{}};
        return std::vector<std::string>{text(Rational(-b / a))};
    }
    case Panel::Quadratic: {
        const auto k = coefficients<panels::inputCount(Panel::Quadratic)>(texts);
        if (!k)
            return std::nullopt;
        Pair roots = quadraticForms((*k)[0], (*k)[1], (*k)[2]);
        return std::vector<std::string>{std::move(roots.first), std::move(roots.second)};
    }
    case Panel::Cubic: {
        const auto k = coefficients<panels::inputCount(Panel::Cubic)>(texts);
        if (!k)
            return std::nullopt;
        return std::vector<std::string>{cubicForm((*k)[0], (*k)[1])};
    }
    case Panel::System: {
        const auto k = coefficients<panels::inputCount(Panel::System)>(texts);
        if (!k)
            return std::nullopt;
        auto forms = systemForms(*k);
        return std::vector<std::string>(std::make_move_iterator(forms.begin()), std::make_move_iterator(forms.end()));
    }
    }
    return std::nullopt;
}

} // namespace

bool withinSizeRule(const ScannedNumber& number)
{
    return digitsWithinSizeRule(number) && (!number.denominator || digitsWithinSizeRule(*number.denominator));
}

std::vector<mpq_class> cubicRationalRoots(const mpq_class& p, const mpq_class& q)
{
    return rationalRoots(p, q);
}

Radical takeOutPowers(const mpz_class& n, unsigned long degree, unsigned long power)
{
    return takeOut(n, degree, power);
}

// Reads a number, or a quotient when the scan found a denominator. Numerator and denominator are
// held to the size rule separately, and a zero denominator gives nothing, so the division below is
// always defined.
std::optional<mpq_class> readRational(std::string_view text)
{
    const ScannedNumber number = scanNumber(text);
    if (!number.denominator)
        return value(number);
    const auto numerator = value(number);
    const auto denominator = value(*number.denominator);
    if (!numerator || !denominator || *denominator == 0)
        return std::nullopt;
    return Rational(*numerator / *denominator);
}

std::vector<BoxForm> exactForms(Panel panel, std::span<const std::string_view> texts,
                                std::span<const std::string_view> setBoxes)
{
    // The entries follow the panel's order, not that of setBoxes, and names in setBoxes that the
    // panel does not have are ignored.
    std::vector<BoxForm> result;
    const std::span<const std::string_view> boxes = resultBoxes(panel);
    for (const std::string_view box : boxes) {
        if (std::find(setBoxes.begin(), setBoxes.end(), box) != setBoxes.end())
            result.push_back({box, {}});
    }
    // Returning here saves the reading and factoring when none of the panel's boxes is wanted.
    if (result.empty())
        return result;
    try {
        const auto forms = computeForms(panel, texts);
        // The entries made above are returned with empty forms, so the caller still gets one for
        // each box it asked for.
        if (!forms)
            return result;
        for (BoxForm& entry : result) {
            // result may hold fewer boxes than the panel has, so the index is looked up in the
            // full list. The search always succeeds, because entry.box was taken from it.
            const auto index = static_cast<std::size_t>(std::find(boxes.begin(), boxes.end(), entry.box) - boxes.begin());
            entry.form = (*forms)[index];
        }
    } catch (...) {
        // Only running out of memory gets here; the boxes then have no exact value.
        for (BoxForm& entry : result)
            entry.form.clear();
    }
    return result;
}

} // namespace kemvar::exact
