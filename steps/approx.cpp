#include "steps/approx.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace kemvar::steps::detail {
namespace {

// d₁.d₂…d₆ × 10^exponent, the six digits without a sign.
struct Rounded {
    bool negative = false;
    std::string digits;
    long exponent = 0;
    friend bool operator==(const Rounded&, const Rounded&) = default;
};

Integer powerOfTen(unsigned long n)
{
    Integer p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
    return p;
}

// Exact, with GMP: a rational's decimal can sit on a tie, where an enclosure never decides.
Rounded rounded(const Rational& q)
{
    Rounded out{false, "0", 0};
    if (q == 0)
        return out;
    out.negative = sgn(q) < 0;
    const Integer n = abs(q.get_num());
    const Integer& d = q.get_den();
    const Integer low = powerOfTen(kApproxDigits - 1);
    const Integer high = powerOfTen(kApproxDigits);
    // shift: the power of ten that brings |q| to six whole digits, first guessed from the lengths.
    long shift = static_cast<long>(mpz_sizeinbase(d.get_mpz_t(), 10)) -
        static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 10)) + kApproxDigits;
    Integer whole;
    Integer rest;
    Integer scaledN;
    Integer scaledD;
    for (;;) {
        scaledN = shift >= 0 ? Integer(n * powerOfTen(static_cast<unsigned long>(shift))) : n;
        scaledD = shift < 0 ? Integer(d * powerOfTen(static_cast<unsigned long>(-shift))) : d;
        mpz_fdiv_qr(whole.get_mpz_t(), rest.get_mpz_t(), scaledN.get_mpz_t(), scaledD.get_mpz_t());
        if (whole >= high)
            --shift;
        else if (whole < low)
            ++shift;
        else
            break;
    }
    if (2 * rest >= scaledD)
        ++whole;
    if (whole == high) {
        whole = low;
        --shift;
    }
    out.digits = whole.get_str();
    out.exponent = kApproxDigits - 1 - shift;
    return out;
}

Rounded rounded(mpfr_srcptr x)
{
    Rounded out{false, "0", 0};
    if (mpfr_zero_p(x) != 0)
        return out;
    mpfr_exp_t e = 0;
    char* text = mpfr_get_str(nullptr, &e, 10, kApproxDigits, x, MPFR_RNDN);
    std::string digits(text);
    mpfr_free_str(text);
    out.negative = !digits.empty() && digits.front() == '-';
    if (out.negative)
        digits.erase(0, 1);
    out.digits = digits;
    const long exponent = e;
    out.exponent = exponent - 1;
    return out;
}

// «2.22474», «123457», «0.000123457», or the mantissa and its power of ten.
Expr written(const Rounded& r)
{
    std::string digits = r.digits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const bool scientific = r.exponent < -4 || r.exponent >= kApproxDigits;
    std::string text;
    if (scientific) {
        text = digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
    } else if (r.exponent < 0) {
        text = "0." + std::string(static_cast<std::size_t>(-r.exponent - 1), '0') + digits;
    } else {
        const auto whole = static_cast<std::size_t>(r.exponent) + 1;
        if (digits.size() <= whole)
            text = digits + std::string(whole - digits.size(), '0');
        else
            text = digits.substr(0, whole) + "." + digits.substr(whole);
    }
    Expr e = leaf(K::Decimal, text);
    if (scientific)
        e = times({std::move(e), power(integer(10), integer(r.exponent))});
    return r.negative ? neg(std::move(e)) : e;
}

struct Number {
    mpfr_t v;
    explicit Number(mpfr_prec_t bits) { mpfr_init2(v, bits); }
    ~Number() { mpfr_clear(v); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
};

} // namespace

bool needsApprox(const Rational& q)
{
    if (q.get_den() == 1)
        return false;
    // A terminating decimal has a denominator 2^i·5^j; then its digits are those of q·10^max(i, j).
    Integer d = q.get_den();
    const auto twos = mpz_remove(d.get_mpz_t(), d.get_mpz_t(), Integer(2).get_mpz_t());
    const auto fives = mpz_remove(d.get_mpz_t(), d.get_mpz_t(), Integer(5).get_mpz_t());
    if (d != 1)
        return true;
    Integer digits = abs(q.get_num()) * (powerOfTen(std::max(twos, fives)) / q.get_den());
    while (mpz_divisible_ui_p(digits.get_mpz_t(), 10) != 0)
        digits /= 10;
    return digits >= powerOfTen(kApproxDigits);
}

Expr approx(const Rational& q) { return written(rounded(q)); }

Expr approx(mpfr_srcptr value) { return written(rounded(value)); }

Expr approx(const std::function<void(mpfr_ptr lo, mpfr_ptr hi)>& enclose)
{
    // An irrational value is never a tie, so a narrow enough enclosure settles every digit.
    constexpr mpfr_prec_t kMostBits = 1 << 16;
    Rounded last;
    for (mpfr_prec_t bits = 96; bits <= kMostBits; bits *= 2) {
        Number lo(bits);
        Number hi(bits);
        enclose(lo.v, hi.v);
        last = rounded(lo.v);
        if (last == rounded(hi.v))
            break;
    }
    return written(last);
}

Expr approx(const Rational& r, const Rational& k, const Integer& m)
{
    const Rational absK = abs(k);
    return approx([&](mpfr_ptr lo, mpfr_ptr hi) {
        const mpfr_prec_t bits = mpfr_get_prec(lo);
        Number root(bits);
        // |k|√m from below into lo and from above into hi, then r added and the sign of k applied.
        mpfr_set_z(root.v, m.get_mpz_t(), MPFR_RNDD);
        mpfr_sqrt(root.v, root.v, MPFR_RNDD);
        mpfr_mul_q(lo, root.v, absK.get_mpq_t(), MPFR_RNDD);
        mpfr_set_z(root.v, m.get_mpz_t(), MPFR_RNDU);
        mpfr_sqrt(root.v, root.v, MPFR_RNDU);
        mpfr_mul_q(hi, root.v, absK.get_mpq_t(), MPFR_RNDU);
        if (sgn(k) < 0) {
            mpfr_swap(lo, hi);
            mpfr_neg(lo, lo, MPFR_RNDD);
            mpfr_neg(hi, hi, MPFR_RNDU);
        }
        mpfr_add_q(lo, lo, r.get_mpq_t(), MPFR_RNDD);
        mpfr_add_q(hi, hi, r.get_mpq_t(), MPFR_RNDU);
    });
}

Expr complexValue(Expr re, Expr im)
{
    const bool negative = im.kind == K::Negate && im.children.size() == 1;
    Expr magnitude = negative ? std::move(im.children[0]) : std::move(im);
    Expr part = magnitude.kind == K::Integer && magnitude.text == "1" ? imaginary()
                                                                      : product({std::move(magnitude), imaginary()});
    if (negative)
        part = neg(std::move(part));
    if (re.kind == K::Integer && re.text == "0")
        return part;
    return sum({std::move(re), std::move(part)});
}

Expr approximately(std::vector<Expr> items, std::optional<Expr> approximation)
{
    if (approximation) {
        items.push_back(rel("≈"));
        items.push_back(std::move(*approximation));
    }
    return chain(std::move(items));
}

} // namespace kemvar::steps::detail
