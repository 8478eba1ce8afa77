#include "exact/findings.h"
#include "exact/rational.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace kemvar::exact {
namespace {

// Enough for the roots of coefficients within the size rule, which the formulas below take
// without cancelling more than a few hundred bits.
constexpr mpfr_prec_t kBits = 2048;
// The boxes' formats: optional decimals of each panel's fixed-point boxes, and the significant
// digits that every box keeps at most.
constexpr int kSignificant = 15;
constexpr int kFewestDigits = 6;
constexpr int kMostDigits = 17;
constexpr std::size_t kShortFraction = 12;

using Rational = mpq_class;

class Real {
public:
    Real() { mpfr_init2(v_, kBits); mpfr_set_zero(v_, 1); }
    explicit Real(const Rational& q) : Real() { mpfr_set_q(v_, q.get_mpq_t(), MPFR_RNDN); }
    Real(const Real& other) : Real() { mpfr_set(v_, other.v_, MPFR_RNDN); }
    Real& operator=(const Real& other)
    {
        mpfr_set(v_, other.v_, MPFR_RNDN);
        return *this;
    }
    ~Real() { mpfr_clear(v_); }
    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }

private:
    mpfr_t v_;
};

// A real number, exactly where it is rational; otherwise irrational, to kBits.
struct Value {
    std::optional<Rational> rational;
    Real approx;
};

Value exactly(const Rational& q)
{
    return {q, Real(q)};
}

Value approximately(const Real& r)
{
    return {std::nullopt, r};
}

// The sign of x - bound.
int compare(const Value& x, const Rational& bound)
{
    if (x.rational)
        return cmp(*x.rational, bound);
    return mpfr_cmp_q(x.approx.get(), bound.get_mpq_t());
}

Rational power10(std::int64_t exponent)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    return exponent < 0 ? Rational(mpz_class(1), p) : Rational(p);
}

// A number as a box shows it, and how far from it the value it stands for may lie.
struct Shown {
    Rational value;
    Rational below; // toward minus infinity
    Rational above;
};

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal exponent of the leading digit of a digit string read as int.frac, and whether
// it is exactly a power of ten; nothing for zero.
struct Leading {
    std::int64_t exponent;
    bool powerOfTen;
};
std::optional<Leading> leading(std::string_view integer, std::string_view fraction)
{
    const std::string digits = std::string(integer) + std::string(fraction);
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return std::nullopt;
    const bool power = digits[first] == '1' && digits.find_first_not_of('0', first + 1) == std::string::npos;
    return Leading{static_cast<std::int64_t>(integer.size()) - 1 - static_cast<std::int64_t>(first), power};
}

Rational digitsValue(std::string_view integer, std::string_view fraction)
{
    const std::string digits = std::string(integer) + std::string(fraction);
    Rational v(mpz_class(digits.empty() ? std::string("0") : digits, 10));
    v /= power10(static_cast<std::int64_t>(fraction.size()));
    v.canonicalize();
    return v;
}

// Room on each side: a unit of the digit where the format rounds, for the exponent on the
// side away from zero and the one below it toward zero where the text is a power of ten.
Shown around(Rational value, bool negative, std::optional<Leading> lead, auto unitExponent)
{
    Rational away;
    Rational toward;
    if (!lead) {
        away = toward = power10(unitExponent(std::nullopt));
    } else {
        away = power10(unitExponent(lead->exponent));
        toward = power10(unitExponent(lead->powerOfTen ? lead->exponent - 1 : lead->exponent));
    }
    if (negative)
        return {Rational(-value), away, toward};
    return {value, toward, away};
}

// formatFixed's text: "-", digits, the separator (whatever the locale gives), digits.
std::optional<Shown> readFixed(std::string_view text, int decimals)
{
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    const std::size_t intStart = i;
    while (i < text.size() && digit(text[i]))
        ++i;
    const std::string_view integer = text.substr(intStart, i - intStart);
    const std::size_t sepStart = i;
    while (i < text.size() && !digit(text[i]) && text[i] != '-')
        ++i;
    if (integer.empty() || i == sepStart || i - sepStart > 8)
        return std::nullopt;
    const std::size_t fracStart = i;
    while (i < text.size() && digit(text[i]))
        ++i;
    if (i != text.size())
        return std::nullopt;
    const std::string_view fraction = text.substr(fracStart);
    const auto unit = [decimals](std::optional<std::int64_t> exponent) {
        const std::int64_t byDecimals = -decimals;
        return exponent ? std::max(byDecimals, *exponent - (kSignificant - 1)) : byDecimals;
    };
    return around(digitsValue(integer, fraction), negative, leading(integer, fraction), unit);
}

// formatSigned's text: a blank or "-", digits, maybe "." and digits, maybe "E" and exponent.
std::optional<Shown> readSigned(std::string_view text)
{
    if (text.empty() || (text[0] != ' ' && text[0] != '-'))
        return std::nullopt;
    const bool negative = text[0] == '-';
    std::size_t i = 1;
    const std::size_t intStart = i;
    while (i < text.size() && digit(text[i]))
        ++i;
    const std::string_view integer = text.substr(intStart, i - intStart);
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < text.size() && digit(text[i]))
            ++i;
        fraction = text.substr(fracStart, i - fracStart);
    }
    std::int64_t exponent = 0;
    if (i < text.size() && text[i] == 'E') {
        ++i;
        const bool down = i < text.size() && text[i] == '-';
        if (down)
            ++i;
        const std::size_t expStart = i;
        while (i < text.size() && digit(text[i]) && i - expStart < 6)
            exponent = exponent * 10 + (text[i++] - '0');
        if (i == expStart)
            return std::nullopt;
        if (down)
            exponent = -exponent;
    }
    if (integer.empty() || i != text.size())
        return std::nullopt;
    auto lead = leading(integer, fraction);
    if (!lead) // only a zero is written «0»: nothing else stands for it
        return Shown{Rational(0), Rational(0), Rational(0)};
    lead->exponent += exponent;
    const auto unit = [](std::optional<std::int64_t> e) { return e.value_or(0) - (kSignificant - 1); };
    return around(digitsValue(integer, fraction) * power10(exponent), negative, lead, unit);
}

// A complex root as the quadratic boxes write it: «R +I i» or «R -I i».
struct ShownComplex {
    Shown real;
    Shown imaginary; // the magnitude
    bool minus;
};
std::optional<ShownComplex> readComplex(std::string_view text)
{
    constexpr std::string_view kI = " i";
    if (!text.ends_with(kI))
        return std::nullopt;
    text.remove_suffix(kI.size());
    const auto plus = text.find(" +", 1);
    const auto minus = text.find(" -", 1);
    const auto at = std::min(plus, minus);
    if (at == std::string_view::npos)
        return std::nullopt;
    const auto real = readSigned(text.substr(0, at));
    const auto imaginary = readSigned(text.substr(at + 2));
    if (!real || !imaginary || imaginary->value < 0)
        return std::nullopt;
    return ShownComplex{*real, *imaginary, at == minus};
}

bool within(const Value& x, const Shown& shown)
{
    return compare(x, shown.value - shown.below) >= 0 && compare(x, shown.value + shown.above) <= 0;
}

// ---- the exact values as text ------------------------------------------------

// The digits of x to `count` significant digits, and the exponent of the first.
struct Digits {
    bool negative = false;
    std::string digits; // as many as asked for
    long exponent = 0;
    friend bool operator==(const Digits&, const Digits&) = default;
};
Digits roundTo(const Real& x, int count)
{
    Digits result;
    if (mpfr_zero_p(x.get()))
        return result;
    mpfr_exp_t e = 0;
    char* raw = mpfr_get_str(nullptr, &e, 10, static_cast<std::size_t>(count), x.get(), MPFR_RNDN);
    std::string text(raw);
    mpfr_free_str(raw);
    result.negative = text.starts_with('-');
    if (result.negative)
        text.erase(0, 1);
    result.digits = text;
    result.exponent = e - 1;
    return result;
}

Rational valueOf(const Digits& d)
{
    if (d.digits.empty())
        return 0;
    Rational v(mpz_class(d.digits, 10));
    v *= power10(d.exponent - static_cast<long>(d.digits.size()) + 1);
    v.canonicalize();
    return d.negative ? Rational(-v) : v;
}

std::string superscript(long n)
{
    static constexpr std::array<std::string_view, 10> kDigits{"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = n < 0 ? "⁻" : "";
    const std::string plain = std::to_string(n < 0 ? -n : n);
    for (const char c : plain)
        text += kDigits[static_cast<std::size_t>(c - '0')];
    return text;
}

// As formatSigned lays digits out: plain from 10⁻⁵ to below 10¹⁵, otherwise with ×10ⁿ.
// Trailing zeros stay where more digits follow: they show how far the value agrees.
std::string layOut(const Digits& d, bool whole)
{
    if (d.digits.empty())
        return "0";
    std::string text = d.negative ? "-" : "";
    std::string m = d.digits;
    if (whole)
        m.erase(std::max<std::size_t>(m.find_last_not_of('0') + 1, 1));
    if (d.exponent < -5 || d.exponent > 14) {
        text += m.substr(0, 1);
        if (m.size() > 1)
            text += "." + m.substr(1);
        return text + "×10" + superscript(d.exponent);
    }
    if (d.exponent < 0)
        return text + "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + m;
    const auto integer = static_cast<std::size_t>(d.exponent) + 1;
    if (m.size() <= integer)
        return text + m + std::string(integer - m.size(), '0');
    return text + m.substr(0, integer) + "." + m.substr(integer);
}

// A short fraction as the exact forms write it; otherwise a decimal with enough digits to
// differ from what the box shows.
std::string valueText(const Value& x, const Rational* shown = nullptr)
{
    if (x.rational) {
        const std::string fraction = x.rational->get_str();
        if (fraction.size() <= kShortFraction)
            return fraction;
    }
    int count = kFewestDigits;
    if (shown) {
        const Real box(*shown);
        while (count < kMostDigits && roundTo(x.approx, count) == roundTo(box, count))
            ++count;
    }
    const Digits d = roundTo(x.approx, count);
    const bool whole = x.rational && valueOf(d) == *x.rational;
    return layOut(d, whole) + (whole ? "" : "…");
}

std::string complexText(const Value& real, const Value& imaginary, bool minus, const ShownComplex* shown = nullptr)
{
    const std::string im = imaginary.rational && *imaginary.rational == 1
                               ? std::string()
                               : valueText(imaginary, shown ? &shown->imaginary.value : nullptr);
    if (real.rational && *real.rational == 0)
        return (minus ? "-" : "") + im + "i";
    return valueText(real, shown ? &shown->real.value : nullptr) + (minus ? " - " : " + ") + im + "i";
}

// ---- the exact roots -------------------------------------------------------

std::optional<Rational> squareRoot(const Rational& q)
{
    if (q < 0 || !mpz_perfect_square_p(q.get_num_mpz_t()) || !mpz_perfect_square_p(q.get_den_mpz_t()))
        return std::nullopt;
    mpz_class num;
    mpz_class den;
    mpz_sqrt(num.get_mpz_t(), q.get_num_mpz_t());
    mpz_sqrt(den.get_mpz_t(), q.get_den_mpz_t());
    return Rational(num, den);
}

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

const std::string_view* textOf(std::span<const ShownBox> shown, std::string_view box)
{
    const auto found = std::find_if(shown.begin(), shown.end(), [&](const ShownBox& s) { return s.box == box; });
    return found == shown.end() || found->text.empty() ? nullptr : &found->text;
}

class Collector {
public:
    Collector(panels::Id panel, std::span<const ShownBox> shown)
        : panel_(panels::panel(panel))
        , shown_(shown)
    {
    }

    std::span<const std::string_view> results() const { return panel_.results; }
    const std::string_view* text(std::size_t result) const { return textOf(shown_, panel_.results[result]); }

    // A fixed-point box against its exact value.
    void checkFixed(std::size_t result, int decimals, const Value& exact)
    {
        const std::string_view* shown = text(result);
        if (!shown)
            return;
        if (const auto box = readFixed(*shown, decimals); box && !within(exact, *box))
            add(result, FindingKind::Rounded, kRoundedSentence, valueText(exact, &box->value));
    }

    void add(std::size_t result, FindingKind kind, std::string_view sentence, std::string value = {})
    {
        found_.push_back({panel_.results[result], kind, sentence, std::move(value)});
    }

    std::vector<Finding> take() { return std::move(found_); }

private:
    const panels::Panel& panel_;
    std::span<const ShownBox> shown_;
    std::vector<Finding> found_;
};

constexpr int kLinearDecimals = 18;
constexpr int kQuadraticDecimals = 16;
constexpr int kCubicDecimals = 18;
constexpr int kSystemDecimals = 12;

void linear(Collector& out, std::span<const std::string_view> texts)
{
    const auto k = coefficients<panels::inputCount(panels::Id::Linear)>(texts);
    if (!k || (*k)[0] == 0)
        return;
    out.checkFixed(0, kLinearDecimals, exactly(Rational(-(*k)[1] / (*k)[0])));
}

void quadratic(Collector& out, std::span<const std::string_view> texts)
{
    const auto k = coefficients<panels::inputCount(panels::Id::Quadratic)>(texts);
    if (!k)
        return;
    const Rational a = panels::quadraticLeading((*k)[0]);
    const Rational& b = (*k)[1];
    const Rational& c = (*k)[2];
    const Rational d = b * b - 4 * a * c;
    const Rational real = -b / (2 * a);

    std::array<const std::string_view*, 2> shown{out.text(0), out.text(1)};
    std::array<std::optional<ShownComplex>, 2> complex;
    bool anyComplex = false;
    for (std::size_t i = 0; i < 2; ++i) {
        if (shown[i])
            complex[i] = readComplex(*shown[i]);
        anyComplex = anyComplex || complex[i];
    }

    if (d < 0) {
        const Rational minusD = -d;
        const Value re = exactly(real);
        Value im;
        if (const auto root = squareRoot(minusD)) {
            im = exactly(Rational(*root / (2 * abs(a))));
        } else {
            Real r(minusD);
            mpfr_sqrt(r.get(), r.get(), MPFR_RNDN);
            const Real twoA(Rational(2 * abs(a)));
            mpfr_div(r.get(), r.get(), twoA.get(), MPFR_RNDN);
            im = approximately(r);
        }
        for (std::size_t i = 0; i < 2; ++i) {
            if (!shown[i])
                continue;
            const bool minus = i == 1;
            if (!complex[i]) {
                if (readFixed(*shown[i], kQuadraticDecimals))
                    out.add(i, FindingKind::ComplexShownReal, kComplexSentence, complexText(re, im, minus));
            } else if (complex[i]->minus == minus
                       && (!within(re, complex[i]->real) || !within(im, complex[i]->imaginary))) {
                out.add(i, FindingKind::Rounded, kRoundedSentence, complexText(re, im, minus, &*complex[i]));
            }
        }
        return;
    }

    // X1 with +√D, X2 with −√D, as the boxes have them.
    std::array<Value, 2> roots;
    if (const auto root = squareRoot(d)) {
        roots = {exactly(Rational((-b + *root) / (2 * a))), exactly(Rational((-b - *root) / (2 * a)))};
    } else {
        // The root that −b and √D do not cancel in, then the other from their product c/a.
        Real sd(d);
        mpfr_sqrt(sd.get(), sd.get(), MPFR_RNDN);
        Real t(Rational(-b));
        if (b < 0)
            mpfr_add(t.get(), t.get(), sd.get(), MPFR_RNDN);
        else
            mpfr_sub(t.get(), t.get(), sd.get(), MPFR_RNDN);
        Real far = t;
        const Real twoA(Rational(2 * a));
        mpfr_div(far.get(), far.get(), twoA.get(), MPFR_RNDN);
        Real near(Rational(2 * c));
        mpfr_div(near.get(), near.get(), t.get(), MPFR_RNDN);
        roots = b < 0 ? std::array{approximately(far), approximately(near)}
                      : std::array{approximately(near), approximately(far)};
    }

    if (anyComplex) {
        const bool equal = d == 0;
        for (std::size_t i = 0; i < 2; ++i) {
            if (complex[i])
                out.add(i, FindingKind::RealShownComplex, equal ? kEqualRealSentence : kRealSentence,
                        valueText(roots[i], &complex[i]->real.value));
        }
        return;
    }
    if (d == 0 && shown[0] && shown[1] && *shown[0] != *shown[1]) {
        for (std::size_t i = 0; i < 2; ++i) {
            if (readFixed(*shown[i], kQuadraticDecimals))
                out.add(i, FindingKind::EqualRoots, kEqualRootsSentence, valueText(roots[i]));
        }
        return;
    }
    for (std::size_t i = 0; i < 2; ++i)
        out.checkFixed(i, kQuadraticDecimals, roots[i]);
}

// The real roots of X³ + pX + q, the rational ones exactly.
std::vector<Value> cubicRoots(const Rational& p, const Rational& q)
{
    std::vector<Value> roots;
    for (const Rational& root : cubicRationalRoots(p, q))
        roots.push_back(exactly(root));
    const Rational delta = q * q / 4 + p * p * p / 27;
    if (delta == 0) // then every root is rational
        return roots;

    std::vector<Real> numeric;
    if (delta > 0) {
        // u³ = -q/2 ± √Δ on the side that does not cancel, v = -p/(3u), and the root u + v as
        // -q/(u² - uv + v²), whose terms cancel little whatever the sign of p.
        Real r(delta);
        mpfr_sqrt(r.get(), r.get(), MPFR_RNDN);
        Real u(Rational(-q / 2));
        if (q > 0)
            mpfr_sub(u.get(), u.get(), r.get(), MPFR_RNDN);
        else
            mpfr_add(u.get(), u.get(), r.get(), MPFR_RNDN);
        mpfr_cbrt(u.get(), u.get(), MPFR_RNDN);
        Real v(Rational(-p / 3));
        mpfr_div(v.get(), v.get(), u.get(), MPFR_RNDN);
        Real sum;
        Real term;
        mpfr_sqr(sum.get(), u.get(), MPFR_RNDN);
        mpfr_sqr(term.get(), v.get(), MPFR_RNDN);
        mpfr_add(sum.get(), sum.get(), term.get(), MPFR_RNDN);
        const Real third(Rational(p / 3));
        mpfr_add(sum.get(), sum.get(), third.get(), MPFR_RNDN);
        Real root(Rational(-q));
        mpfr_div(root.get(), root.get(), sum.get(), MPFR_RNDN);
        numeric.push_back(root);
    } else {
        // Three real roots: 2√(-p/3) cos(θ - 2πk/3), θ = acos((3q/2p)√(-3/p)) / 3.
        Real m(Rational(-p / 3));
        mpfr_sqrt(m.get(), m.get(), MPFR_RNDN);
        Real angle(Rational(-3 / p));
        mpfr_sqrt(angle.get(), angle.get(), MPFR_RNDN);
        const Real scale(Rational(3 * q / (2 * p)));
        mpfr_mul(angle.get(), angle.get(), scale.get(), MPFR_RNDN);
        mpfr_min(angle.get(), angle.get(), Real(Rational(1)).get(), MPFR_RNDN);
        mpfr_max(angle.get(), angle.get(), Real(Rational(-1)).get(), MPFR_RNDN);
        mpfr_acos(angle.get(), angle.get(), MPFR_RNDN);
        mpfr_div_ui(angle.get(), angle.get(), 3, MPFR_RNDN);
        Real step;
        mpfr_const_pi(step.get(), MPFR_RNDN);
        mpfr_mul_ui(step.get(), step.get(), 2, MPFR_RNDN);
        mpfr_div_ui(step.get(), step.get(), 3, MPFR_RNDN);
        for (int k = 0; k < 3; ++k) {
            Real x = angle;
            if (k > 0)
                mpfr_sub(x.get(), x.get(), step.get(), MPFR_RNDN);
            if (k > 1)
                mpfr_sub(x.get(), x.get(), step.get(), MPFR_RNDN);
            mpfr_cos(x.get(), x.get(), MPFR_RNDN);
            mpfr_mul(x.get(), x.get(), m.get(), MPFR_RNDN);
            mpfr_mul_ui(x.get(), x.get(), 2, MPFR_RNDN);
            numeric.push_back(x);
        }
    }
    // The numeric roots that are not one of the rational ones.
    for (const Real& x : numeric) {
        const bool known = std::any_of(roots.begin(), roots.end(), [&](const Value& r) {
            Real gap;
            mpfr_sub(gap.get(), x.get(), r.approx.get(), MPFR_RNDN);
            mpfr_abs(gap.get(), gap.get(), MPFR_RNDN);
            Real size;
            mpfr_abs(size.get(), r.approx.get(), MPFR_RNDN);
            mpfr_mul_2si(size.get(), size.get(), -(kBits / 2), MPFR_RNDN);
            return mpfr_lessequal_p(gap.get(), size.get()) || mpfr_zero_p(gap.get());
        });
        if (!known)
            roots.push_back(approximately(x));
    }
    return roots;
}

void cubic(Collector& out, std::span<const std::string_view> texts)
{
    const std::string_view* shown = out.text(0);
    if (!shown)
        return;
    const auto k = coefficients<panels::inputCount(panels::Id::Cubic)>(texts);
    const auto box = readFixed(*shown, kCubicDecimals);
    if (!k || !box)
        return;
    const std::vector<Value> roots = cubicRoots((*k)[0], (*k)[1]);
    if (roots.empty())
        return;
    const Real at(box->value);
    const auto distance = [&](const Value& x) {
        Real gap;
        mpfr_sub(gap.get(), x.approx.get(), at.get(), MPFR_RNDN);
        mpfr_abs(gap.get(), gap.get(), MPFR_RNDN);
        return gap;
    };
    const auto nearest = std::min_element(roots.begin(), roots.end(), [&](const Value& x, const Value& y) {
        return mpfr_less_p(distance(x).get(), distance(y).get());
    });
    out.checkFixed(0, kCubicDecimals, *nearest);
}

Rational det3(const std::array<Rational, 9>& m)
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

void system(Collector& out, std::span<const std::string_view> texts)
{
    const auto k = coefficients<panels::inputCount(panels::Id::System)>(texts);
    if (!k)
        return;
    const auto at = [&](int equation, int column) -> const Rational& {
        return (*k)[static_cast<std::size_t>(equation * 4 + column)];
    };
    const int n = panels::systemHasZ(*k) ? 3 : 2;
    std::array<Rational, 9> matrix;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            matrix[static_cast<std::size_t>(i * 3 + j)] = i < n && j < n ? at(i, j) : Rational(i == j ? 1 : 0);
    const Rational det = det3(matrix);
    if (det == 0) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            if (const std::string_view* shown = out.text(i); shown && readFixed(*shown, kSystemDecimals))
                out.add(i, FindingKind::NoUniqueSolution, kNoUniqueSentence);
        }
        return;
    }
    for (int unknown = 0; unknown < n; ++unknown) {
        std::array<Rational, 9> replaced = matrix;
        for (int i = 0; i < n; ++i)
            replaced[static_cast<std::size_t>(i * 3 + unknown)] = -at(i, 3);
        out.checkFixed(static_cast<std::size_t>(unknown), kSystemDecimals, exactly(Rational(det3(replaced) / det)));
    }
}

} // namespace

std::vector<Finding> findings(panels::Id panel, std::span<const std::string_view> texts,
                              std::span<const ShownBox> shown)
{
    Collector out(panel, shown);
    switch (panel) {
    case panels::Id::Linear:
        linear(out, texts);
        break;
    case panels::Id::Quadratic:
        quadratic(out, texts);
        break;
    case panels::Id::Cubic:
        cubic(out, texts);
        break;
    case panels::Id::System:
        system(out, texts);
        break;
    }
    return out.take();
}

std::string sentenceText(const Finding& finding)
{
    std::string text(finding.sentence);
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, finding.value);
    return text;
}

} // namespace kemvar::exact
