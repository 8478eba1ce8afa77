#include "contract.h"

#include "exact/exact.h"

#include <mpc.h>
#include <mpfr.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace kemvar::steps::contract {
namespace {

using K = Expr::Kind;

constexpr mpfr_prec_t kBits = 200;
// Each inexact value carries a bound on its rounding error, from 2^-195 of each
// result (a few units in the last of 200 bits) carried through every operation;
// two values are equal where they differ by less than their bounds, or by
// 2^-150 of the larger.
const double kUnit = std::ldexp(1.0, -195);
const double kTolerance = std::ldexp(1.0, -150);
// The boxes' decimals: 15 significant digits, or 12 fixed decimals in the system's boxes.
constexpr double kDecimalRelative = 1e-13;
constexpr double kDecimalAbsolute = 6e-13;

// Owns one mpc_t of 200 bits, set up by each constructor and cleared by the destructor. As the
// copy operations are declared, there is no implicit move: std::move on a Complex makes a copy,
// and the source stays valid until it is destroyed. Assignment writes into the number already set
// up, so it must not call mpc_init2 again.
class Complex {
public:
    Complex()
    {
        mpc_init2(z_, kBits);
        mpc_set_ui(z_, 0, MPC_RNDNN);
    }
    Complex(const Complex& other)
    {
        mpc_init2(z_, kBits);
        mpc_set(z_, other.z_, MPC_RNDNN);
    }
    Complex& operator=(const Complex& other)
    {
        mpc_set(z_, other.z_, MPC_RNDNN);
        return *this;
    }
    ~Complex() { mpc_clear(z_); }

    mpc_ptr get() { return z_; }
    mpc_srcptr get() const { return z_; }
    mpfr_ptr re() { return mpc_realref(z_); }
    mpfr_ptr im() { return mpc_imagref(z_); }
    mpfr_srcptr re() const { return mpc_realref(z_); }
    mpfr_srcptr im() const { return mpc_imagref(z_); }

    // The modulus is rounded to a double, enough for error bounds and tolerances. Beyond the range
    // of double it comes out infinite, which inexact allows for.
    double abs() const
    {
        mpfr_t a;
        mpfr_init2(a, 64);
        mpc_abs(a, z_, MPFR_RNDN);
        const double d = mpfr_get_d(a, MPFR_RNDN);
        mpfr_clear(a);
        return d;
    }

private:
    mpc_t z_;
};

// Either exact, with the number in q and no z, or not exact, with the number in z and q left at 0.
// Readers have to test exact first, as z is empty in the other case.
struct Value {
    bool exact = true;
    mpq_class q;
    std::optional<Complex> z; // where not exact
    double err = 0; // bound on the rounding error of z
};

// The size of q for error bounds. A rational too large for a double counts as 1e300, so that the
// bounds start from a finite number.
double magnitude(const mpq_class& q)
{
    const double d = std::fabs(q.get_d());
    return std::isfinite(d) ? d : 1e300;
}

Value exactValue(mpq_class q)
{
    Value v;
    v.q = std::move(q);
    return v;
}

double absolute(const Value& v);

Complex complexOf(const Value& v)
{
    if (!v.exact)
        return *v.z;
    Complex c;
    mpc_set_q(c.get(), v.q.get_mpq_t(), MPC_RNDNN);
    return c;
}

// A computed value: the error carried in from its operands, and its own rounding.
Value inexact(Complex z, double err)
{
    Value v;
    v.exact = false;
    const double a = z.abs();
    v.z = std::move(z);
    v.err = err + (std::isfinite(a) ? a : 1e300) * kUnit;
    return v;
}

double absolute(const Value& v) { return v.exact ? magnitude(v.q) : v.z->abs(); }
// An exact value turned complex is rounded once.
double error(const Value& v) { return v.exact ? magnitude(v.q) * kUnit : v.err; }

// Where the imaginary part is rounding noise of an exact real.
bool real(const Value& v)
{
    if (v.exact)
        return true;
    if (mpfr_zero_p(v.z->im()))
        return true;
    return std::fabs(mpfr_get_d(v.z->im(), MPFR_RNDN)) <= 4 * v.err;
}

// Thrown from deep inside an evaluation to give up on the whole expression. holds turns it into a
// failing verdict, formEquals into false, and checkRoots into an entry in the report.
struct Fault {
    std::string what;
};
// A relation about an unknown where the solution binds none.
struct Free {};

using Binary = int (*)(mpc_ptr, mpc_srcptr, mpc_srcptr, mpc_rnd_t);

// Two exact operands give an exact result, with no error bound to carry. Otherwise both are taken
// to 200 bits and the bound follows from the operands' bounds; inexact then adds the rounding of
// the operation itself.
Value arithmetic(const Value& a, const Value& b, char op)
{
    if (a.exact && b.exact) {
        switch (op) {
        case '+':
            return exactValue(a.q + b.q);
        case '-':
            return exactValue(a.q - b.q);
        case '*':
            return exactValue(a.q * b.q);
        default:
            // GMP stops the process on a division by zero, so it has to be caught first.
            if (b.q == 0)
                throw Fault{"division by zero"};
            return exactValue(a.q / b.q);
        }
    }
    const Complex x = complexOf(a);
    const Complex y = complexOf(b);
    const double ea = error(a), eb = error(b), ax = absolute(a), by = absolute(b);
    Complex r;
    const Binary f = op == '+' ? mpc_add : op == '-' ? mpc_sub : op == '*' ? mpc_mul : mpc_div;
    // A divisor within four times its own bound could be 0 in truth. Past this test by - eb is
    // more than 0, and the bound for a quotient divides by it.
    if (op == '/' && by <= 4 * eb)
        throw Fault{"division by a number that may be zero"};
    f(r.get(), x.get(), y.get(), MPC_RNDNN);
    const double ar = r.abs();
    switch (op) {
    case '+':
    case '-':
        return inexact(std::move(r), ea + eb);
    case '*':
        // With x = 6, y = 2 and both bounds 0.1 this gives 0.6 + 0.2 + 0.01 = 0.81, just what 6.1
        // · 2.1 = 12.81 is off from 12.
        return inexact(std::move(r), ax * eb + by * ea + ea * eb);
    default:
        // The same numbers give (0.1 + 3 · 0.1) / 1.9 ≈ 0.21, and 6.1 / 1.9 ≈ 3.21 is that far
        // from 3.
        return inexact(std::move(r), (ea + ar * eb) / (by - eb));
    }
}

Value negated(const Value& v)
{
    if (v.exact)
        return exactValue(-v.q);
    Complex r;
    mpc_neg(r.get(), v.z->get(), MPC_RNDNN);
    return inexact(std::move(r), v.err);
}

// The integer k-th root of n, or nothing where n is no perfect power; mpz_root reports by its
// return value whether the root came out whole. A negative n has a cube root (−8 gives −2) but
// must not reach mpz_root with k = 2.
std::optional<mpz_class> exactRoot(const mpz_class& n, unsigned long k)
{
    mpz_class r;
    if (k == 2 && n < 0)
        return std::nullopt;
    if (mpz_root(r.get_mpz_t(), n.get_mpz_t(), k) == 0)
        return std::nullopt;
    return r;
}

Value root(const Value& v, unsigned long k)
{
    if (v.exact) {
        // A rational in lowest terms has a rational root just where numerator and denominator both
        // have whole ones: √(9/4) is exactly 3/2, while √2 goes on to the 200-bit code below.
        auto n = exactRoot(v.q.get_num(), k);
        auto d = exactRoot(v.q.get_den(), k);
        if (n && d)
            return exactValue(mpq_class(*n, *d));
    }
    Complex z = complexOf(v);
    Complex r;
    if (real(v)) {
        // Noise in the imaginary part is wiped before a branch is chosen, as it could otherwise
        // decide the result: the cube root of −8 is to be the real −2, not the principal complex
        // one, and the square root of a negative number is +i times a real whatever sign the noise
        // had.
        mpfr_set_zero(z.im(), 1);
        if (k == 3) {
            mpfr_cbrt(r.re(), z.re(), MPFR_RNDN);
        } else if (mpfr_sgn(z.re()) >= 0) {
            mpfr_sqrt(r.re(), z.re(), MPFR_RNDN);
        } else {
            mpfr_neg(r.im(), z.re(), MPFR_RNDN);
            mpfr_sqrt(r.im(), r.im(), MPFR_RNDN);
        }
    } else if (k == 2) {
        mpc_sqrt(r.get(), z.get(), MPC_RNDNN);
    } else {
        mpfr_t third;
        mpfr_init2(third, kBits);
        mpfr_set_ui(third, 1, MPFR_RNDN);
        mpfr_div_ui(third, third, 3, MPFR_RNDN);
        mpc_pow_fr(r.get(), z.get(), third, MPC_RNDNN);
        mpfr_clear(third);
    }
    // |√(a + δ) − √a| is at most √δ and δ/√a; a cube root's at most 2∛δ and δ/∛a².
    const double e = error(v), ar = r.abs();
    // The second bound is the tighter one away from 0, the first holds near it. With e = 1E-60, √4
    // is off by at most 5E-61, whereas the root of a number that may be 0 is off by up to 1E-30.
    const double carried = k == 2 ? std::min(std::sqrt(e), ar > 0 ? e / ar : INFINITY)
                                  : std::min(2 * std::cbrt(e), ar > 0 ? e / (ar * ar) : INFINITY);
    return inexact(std::move(r), carried);
}

Value pi()
{
    Complex r;
    mpfr_const_pi(r.re(), MPFR_RNDN);
    return inexact(std::move(r), 0);
}

// A decimal as the boxes write it: «2.5», «-0.224744871391589», «1.5E-7», and the
// quadratic's complex roots « 1 + 1.4142135623731 i».
bool readDecimal(const std::string& text, Complex& out)
{
    // Blanks go first, so « 1 + 1.41 i» becomes «1+1.41i». mpfr_strtofr reads a number and reports
    // where it stopped: here it takes 1, then +1.41, which must leave just the i. A plain real
    // ends after the first number and does not touch out.im(), so out has to come in as 0.
    std::string t;
    for (const char c : text) {
        if (c != ' ')
            t += c;
    }
    const auto part = [](const char* from, mpfr_ptr to) -> const char* {
        char* end = nullptr;
        mpfr_strtofr(to, from, &end, 10, MPFR_RNDN);
        return end == from ? nullptr : end;
    };
    const char* end = part(t.c_str(), out.re());
    if (end == nullptr)
        return false;
    if (*end == '\0')
        return true;
    if (*end != '+' && *end != '-')
        return false;
    const char* tail = part(end, out.im());
    return tail != nullptr && std::string_view(tail) == "i";
}

// The separator keeps a symbol named x1 without a subscript apart from x with the subscript 1.
std::string key(const Expr& symbol) { return symbol.text + '\x1f' + symbol.sub; }

bool isUnknownName(const std::string& name) { return name == "x" || name == "y" || name == "z"; }

bool contains(const Expr& e, K kind)
{
    if (e.kind == kind)
        return true;
    return std::any_of(e.children.begin(), e.children.end(), [&](const Expr& c) { return contains(c, kind); });
}

// The sign goes outside, as evalNode accepts nothing but digits in an Integer node: −3/4 becomes
// Negate(Fraction(3, 4)).
Expr rationalExpr(const mpq_class& q)
{
    const auto integer = [](const mpz_class& n) { return Expr{K::Integer, mpz_class(abs(n)).get_str(), {}, {}, 0}; };
    Expr magnitude = q.get_den() == 1 ? integer(q.get_num())
                                      : Expr{K::Fraction, {}, {}, {integer(q.get_num()), integer(q.get_den())}, 0};
    return sgn(q) < 0 ? Expr{K::Negate, {}, {}, {std::move(magnitude)}, 0} : magnitude;
}

class Evaluator {
public:
    // free: where the equations have infinitely many solutions, a few of them (x, y, z).
    explicit Evaluator(const Solution& s, std::span<const std::vector<mpq_class>> free = {})
    {
        for (const Binding& b : s.values)
            values_.emplace(key(b.symbol), &b.value);
        for (const Binding& b : s.roots) {
            roots_.emplace(key(b.symbol), &b.value);
            unknowns_[b.symbol.text].push_back(&b.value);
        }
        // A general solution's parameters take two values each, the unknowns following them.
        for (const Binding& b : s.general)
            unknowns_[b.symbol.text] = {&b.value, &b.value};
        if (!s.general.empty()) {
            params_ = {{"t", {mpq_class(0), mpq_class(5, 2)}}, {"s", {mpq_class(7, 3), mpq_class(-1)}}};
        } else if (s.roots.empty()) {
            owned_.reserve(free.size() * 3);
            for (const std::vector<mpq_class>& solution : free) {
                for (std::size_t i = 0; i < solution.size() && i < 3; ++i) {
                    owned_.push_back(rationalExpr(solution[i]));
                    unknowns_[std::string(1, "xyz"[i])].push_back(&owned_.back());
                }
            }
        }
        for (const auto& [name, group] : unknowns_)
            assignments_ = std::max(assignments_, static_cast<int>(group.size()));
    }

    int assignments() const { return assignments_; }

    // Whether e names an unknown itself (x, not x₁), so that its value changes from root to root.
    bool mentionsUnknown(const Expr& e) const
    {
        if (e.kind == K::Symbol && e.sub.empty() &&
            (unknowns_.count(e.text) != 0 || params_.count(e.text) != 0 || isUnknownName(e.text)))
            return true;
        return std::any_of(e.children.begin(), e.children.end(), [&](const Expr& c) { return mentionsUnknown(c); });
    }
    void assign(int j) { assignment_ = j; }
    int sign = 1;

    Value eval(const Expr& e)
    {
        if (++depth_ > 200) {
            depth_ = 0;
            throw Fault{"expression nested too deep"};
        }
        Value v = evalNode(e);
        --depth_;
        return v;
    }

private:
    Value symbol(const Expr& e)
    {
        const std::string k = key(e);
        if (const auto p = params_.find(e.text); p != params_.end() && e.sub.empty())
            return exactValue(p->second[static_cast<std::size_t>(assignment_) % p->second.size()]);
        if (const auto m = memo_.find(k); m != memo_.end())
            return m->second;
        const Expr* bound = nullptr;
        bool memoize = true;
        if (const auto at = values_.find(k); at != values_.end())
            bound = at->second;
        else if (const auto r = roots_.find(k); r != roots_.end())
            bound = r->second;
        else if (const auto u = unknowns_.find(e.text); u != unknowns_.end() && e.sub.empty()) {
            bound = u->second[std::min<std::size_t>(static_cast<std::size_t>(assignment_), u->second.size() - 1)];
            memoize = false;
        } else if (isUnknownName(e.text) && e.sub.empty() && assignments_ == 0) {
            throw Free{};
        } else {
            throw Fault{"symbol " + plainText(e) + " has no value"};
        }
        if (!busy_.insert(k).second)
            throw Fault{"symbol " + plainText(e) + " is defined through itself"};
        Value v = eval(*bound);
        busy_.erase(k);
        if (memoize)
            memo_.emplace(k, v);
        return v;
    }

    std::vector<Value> children(const Expr& e)
    {
        std::vector<Value> out;
        out.reserve(e.children.size());
        for (const Expr& c : e.children)
            out.push_back(eval(c));
        return out;
    }

    void arity(const Expr& e, std::size_t n)
    {
        if (e.children.size() != n)
            throw Fault{"a node with " + std::to_string(e.children.size()) + " children where " + std::to_string(n) +
                        " belong"};
    }

    Value power(const Value& base, const Value& exponent)
    {
        // The limit keeps get_si in range and the powers and the loop below to a bearable size.
        // Larger and fractional exponents go to mpc_pow.
        if (exponent.exact && exponent.q.get_den() == 1 && abs(exponent.q.get_num()) <= 4096) {
            const long n = exponent.q.get_num().get_si();
            if (base.exact) {
                if (base.q == 0 && n < 0)
                    throw Fault{"0 to a negative power"};
                mpz_class num, den;
                mpz_pow_ui(num.get_mpz_t(), base.q.get_num_mpz_t(), static_cast<unsigned long>(std::labs(n)));
                mpz_pow_ui(den.get_mpz_t(), base.q.get_den_mpz_t(), static_cast<unsigned long>(std::labs(n)));
                mpq_class r = n >= 0 ? mpq_class(num, den) : mpq_class(den, num);
                // For a negative exponent the parts change places, which can put the sign below:
                // (−2)^−1 comes out as 1/−2, and GMP's rationals need a positive denominator to
                // compare right.
                r.canonicalize();
                return exactValue(std::move(r));
            }
            // By repeated multiplication, so that the error bound follows.
            Value r = exactValue(1);
            for (long i = 0; i < std::labs(n); ++i)
                r = arithmetic(r, base, '*');
            return n >= 0 ? r : arithmetic(exactValue(1), r, '/');
        }
        Complex r;
        mpc_pow(r.get(), complexOf(base).get(), complexOf(exponent).get(), MPC_RNDNN);
        // Not met in the solutions: a generous bound.
        const double ar = r.abs();
        return inexact(std::move(r), ar * 1e6 * (error(base) + error(exponent) + kUnit));
    }

    // Expansion along the first row of an n by n matrix stored row by row. Each entry of row 0 is
    // multiplied by the determinant that remains without its row and column, with the signs + − +
    // …; for 2 by 2 this is m[0]·m[3] − m[1]·m[2]. Exact entries give an exact result.
    Value determinant(std::vector<Value> m, std::size_t n)
    {
        if (n == 1)
            return m[0];
        Value total = exactValue(0);
        for (std::size_t col = 0; col < n; ++col) {
            std::vector<Value> minor;
            for (std::size_t r = 1; r < n; ++r) {
                for (std::size_t c = 0; c < n; ++c) {
                    if (c != col)
                        minor.push_back(m[r * n + c]);
                }
            }
            const Value term = arithmetic(m[col], determinant(std::move(minor), n - 1), '*');
            total = arithmetic(total, term, col % 2 == 0 ? '+' : '-');
        }
        return total;
    }

    Value evalNode(const Expr& e)
    {
        switch (e.kind) {
        case K::Integer: {
            if (e.text.empty() || !std::all_of(e.text.begin(), e.text.end(), [](char c) { return c >= '0' && c <= '9'; }))
                throw Fault{"integer «" + e.text + "» is not digits"};
            return exactValue(mpq_class(mpz_class(e.text)));
        }
        case K::Decimal: {
            Complex r;
            if (!readDecimal(e.text, r))
                throw Fault{"decimal «" + e.text + "» does not read"};
            return inexact(std::move(r), 0);
        }
        case K::Symbol:
            return symbol(e);
        case K::Sum: {
            if (e.children.empty())
                throw Fault{"an empty sum"};
            Value v = eval(e.children[0]);
            for (std::size_t i = 1; i < e.children.size(); ++i)
                v = arithmetic(v, eval(e.children[i]), '+');
            return v;
        }
        case K::Negate:
            arity(e, 1);
            return negated(eval(e.children[0]));
        case K::Product:
        case K::Times: {
            if (e.children.empty())
                throw Fault{"an empty product"};
            Value v = eval(e.children[0]);
            for (std::size_t i = 1; i < e.children.size(); ++i)
                v = arithmetic(v, eval(e.children[i]), '*');
            return v;
        }
        case K::Fraction: {
            arity(e, 2);
            const Value n = eval(e.children[0]);
            return arithmetic(n, eval(e.children[1]), '/');
        }
        case K::Power: {
            arity(e, 2);
            const Value base = eval(e.children[0]);
            return power(base, eval(e.children[1]));
        }
        case K::Sqrt:
            arity(e, 1);
            return root(eval(e.children[0]), 2);
        case K::Cbrt:
            arity(e, 1);
            return root(eval(e.children[0]), 3);
        case K::PlusMinus: {
            if (e.children.size() == 1) {
                const Value v = eval(e.children[0]);
                return sign > 0 ? v : negated(v);
            }
            arity(e, 2);
            const Value a = eval(e.children[0]);
            return arithmetic(a, eval(e.children[1]), sign > 0 ? '+' : '-');
        }
        case K::Paren:
            arity(e, 1);
            return eval(e.children[0]);
        case K::Imaginary: {
            Complex r;
            mpc_set_ui_ui(r.get(), 0, 1, MPC_RNDNN);
            return inexact(std::move(r), 0);
        }
        case K::Cos:
        case K::Arccos: {
            arity(e, 1);
            const Value v = eval(e.children[0]);
            Complex z = complexOf(v);
            Complex r;
            if (real(v) && (e.kind == K::Cos || mpfr_cmpabs_ui(z.re(), 1) <= 0)) {
                if (e.kind == K::Cos)
                    mpfr_cos(r.re(), z.re(), MPFR_RNDN);
                else
                    mpfr_acos(r.re(), z.re(), MPFR_RNDN);
            } else if (e.kind == K::Cos) {
                mpc_cos(r.get(), z.get(), MPC_RNDNN);
            } else {
                mpc_acos(r.get(), z.get(), MPC_RNDNN);
            }
            // cos moves no faster than its argument (for real ones); arccos near ±1 like √.
            const double carried = error(v);
            if (carried == 0)
                return inexact(std::move(r), 0);
            if (e.kind == K::Cos)
                return inexact(std::move(r), real(v) ? carried : carried * (1 + r.abs()));
            const double x = absolute(v);
            return inexact(std::move(r), std::min(carried / std::sqrt(std::max(std::fabs(1 - x * x), 1e-300)),
                                                  2 * std::sqrt(carried)));
        }
        case K::Degrees: {
            arity(e, 1);
            const Value v = eval(e.children[0]);
            return arithmetic(arithmetic(v, pi(), '*'), exactValue(180), '/');
        }
        case K::Det: {
            const std::size_t n = e.columns;
            if (n == 0 || e.children.size() != n * n)
                throw Fault{"a determinant that is not square"};
            return determinant(children(e), n);
        }
        case K::Label:
        case K::Relation:
        case K::Rel:
        case K::Or:
        case K::List:
        case K::System:
        case K::Cross:
            break;
        }
        throw Fault{"«" + plainText(e) + "» where a value belongs"};
    }

    std::vector<Expr> owned_;
    std::map<std::string, const Expr*> values_;
    std::map<std::string, const Expr*> roots_;
    std::map<std::string, std::vector<const Expr*>> unknowns_;
    std::map<std::string, std::vector<mpq_class>> params_;
    // Values of bound symbols by key, so that a symbol used on many lines is not worked out again.
    std::map<std::string, Value> memo_;
    std::set<std::string> busy_;
    int assignments_ = 0;
    int assignment_ = 0;
    int depth_ = 0;
};

bool equal(const Value& a, const Value& b)
{
    if (a.exact && b.exact)
        return a.q == b.q;
    const Value d = arithmetic(a, b, '-');
    // d.err already holds the bounds of a and b and the rounding of the subtraction. So √2 · √2
    // equals 2 although their last bits may differ, while 1.4142 does not equal √2.
    return absolute(d) <= 4 * d.err + kTolerance * std::max(absolute(a), absolute(b));
}

// a − b as a real number, or a fault where either is not real.
int order(const Value& a, const Value& b)
{
    if (!real(a) || !real(b))
        throw Fault{"an order between numbers that are not real"};
    if (a.exact && b.exact)
        return cmp(a.q, b.q);
    const Value d = arithmetic(a, b, '-');
    const Complex z = complexOf(d);
    // Numbers too close to tell apart rank as equal, so > and < fail between them and ≥ and ≤
    // hold, in step with equal.
    if (std::fabs(mpfr_get_d(z.re(), MPFR_RNDN)) <= 4 * d.err + kTolerance * std::max(absolute(a), absolute(b)))
        return 0;
    return mpfr_sgn(z.re());
}

// Within the printed digits. A box's own decimal is what the solver's doubles made of
// the roots, which can be far off (a double root, a cancelling sum, an ill-conditioned
// system: «x = 17/8 ≈ 4.082632228732» was seen); the steps only copy it, so that it is
// the right box's text is what the roots check asks.
bool approximately(const Value& a, const Value& b, bool box, bool sixDigits)
{
    if (box)
        return true;
    if (sixDigits) {
        // Correctly rounded: each part within half a unit of its sixth significant digit,
        // the unit taken from the exact part (a tie sits on the bound), as far as the
        // evaluator's own rounding lets it tell.
        const Complex x = complexOf(a);
        const Complex y = complexOf(b);
        const double slack = 4 * (error(a) + error(b));
        for (const bool real : {true, false}) {
            const double exact = mpfr_get_d(real ? x.re() : x.im(), MPFR_RNDN);
            const double shown = mpfr_get_d(real ? y.re() : y.im(), MPFR_RNDN);
            const double half = exact == 0 ? 0 : 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(exact))) - 5);
            if (std::fabs(exact - shown) > half * (1 + 1e-9) + slack + 1e-300)
                return false;
        }
        return true;
    }
    const double x = complexOf(a).abs();
    const double y = complexOf(b).abs();
    const double d = complexOf(arithmetic(a, b, '-')).abs();
    return d <= kDecimalRelative * std::max(x, y) + kDecimalAbsolute;
}

bool compare(const Value& a, std::string_view op, const Value& b, bool box = false, bool sixDigits = false)
{
    if (op == "=")
        return equal(a, b);
    if (op == "≠")
        return !equal(a, b);
    if (op == "≈")
        return approximately(a, b, box, sixDigits);
    if (op == ">")
        return order(a, b) > 0;
    if (op == "<")
        return order(a, b) < 0;
    if (op == "≥")
        return order(a, b) >= 0;
    if (op == "≤")
        return order(a, b) <= 0;
    throw Fault{"relation sign «" + std::string(op) + "»"};
}

std::string show(const Value& v)
{
    if (v.exact)
        return v.q.get_str();
    const Complex& z = *v.z;
    char buffer[160];
    mpfr_snprintf(buffer, sizeof buffer, "%.20Rg%+.20Rgi", z.re(), z.im());
    return buffer;
}

// Free means that the relation speaks of an unknown with no value, so it neither holds nor fails.
enum class Outcome { Holds, Fails, Free };

struct Verdict {
    Outcome outcome = Outcome::Holds;
    std::string why;
};

std::string trimmed(const std::string& text)
{
    const auto b = text.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

// The digits of a decimal that count: no sign, point, exponent or leading zeros.
std::size_t significantDigits(std::string_view text)
{
    std::size_t n = 0;
    bool leading = true;
    for (const char c : text) {
        if (c == 'E' || c == 'e')
            break;
        if (c < '0' || c > '9')
            continue;
        leading = leading && c == '0';
        n += leading ? 0 : 1;
    }
    return n;
}

// An approximation as a student writes it: at most six significant digits, no trailing
// point, fixed notation only down to 0.000ddd. The window's own decimals («2.», «0.5»,
// «-0.000000000000000138») are judged by their digits instead.
bool rounded(const Expr& e)
{
    if (e.kind == K::Decimal) {
        const std::string_view t = e.text;
        const auto point = t.find('.');
        const auto first = t.find_first_of("123456789");
        const bool shallow = point == std::string_view::npos || first == std::string_view::npos || first < point ||
                             first - point <= 4;
        return significantDigits(t) <= 6 && !t.empty() && t.back() != '.' && t.find_first_of("Ee ") == t.npos &&
               shallow;
    }
    bool any = false;
    for (const Expr& c : e.children) {
        if (contains(c, K::Decimal)) {
            if (!rounded(c))
                return false;
            any = true;
        }
    }
    return any;
}

// Whether q is whole or a decimal of at most six significant digits, which «≈» would only
// repeat.
bool saysItAll(const mpq_class& q)
{
    mpz_class rest = q.get_den();
    const auto twos = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), mpz_class(2).get_mpz_t());
    const auto fives = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), mpz_class(5).get_mpz_t());
    if (rest != 1)
        return false;
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, std::max(twos, fives));
    std::string digits = mpz_class(abs(q.get_num()) * scale / q.get_den()).get_str();
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return q.get_den() == 1 || digits.size() <= 6;
}

// Whether a chain «a = b = c > 0» holds, with one sign for all of its ±.
Verdict holds(const Expr& relation, Evaluator& ev, std::span<const std::string> boxes, int& loose)
{
    const auto fromBox = [&](const Expr& e) {
        return e.kind == K::Decimal && std::any_of(boxes.begin(), boxes.end(), [&](const std::string& b) {
                   return !b.empty() && trimmed(b) == trimmed(e.text);
               });
    };
    const auto& items = relation.children;
    if (items.size() < 3 || items.size() % 2 == 0)
        return {Outcome::Fails, "a relation without an expression on each side"};
    for (std::size_t i = 1; i < items.size(); i += 2) {
        if (items[i].kind != K::Rel || items[i - 1].kind == K::Rel)
            return {Outcome::Fails, "relation signs and expressions out of turn"};
    }
    // A decimal is an approximation: it may stand only beside «≈».
    for (std::size_t i = 0; i < items.size(); i += 2) {
        if (!contains(items[i], K::Decimal))
            continue;
        for (const std::size_t s : {i - 1, i + 1}) {
            if (s < items.size() && (items[s].text == "=" || items[s].text == "≠"))
                return {Outcome::Fails, "decimal «" + plainText(items[i]) + "» beside «" + items[s].text + "»"};
        }
    }
    const bool plusMinus = contains(relation, K::PlusMinus);
    Verdict last;
    for (const int sign : {1, -1}) {
        if (sign < 0 && !plusMinus)
            break;
        ev.sign = sign;
        try {
            std::vector<Value> values;
            for (std::size_t i = 0; i < items.size(); i += 2)
                values.push_back(ev.eval(items[i]));
            bool all = true;
            for (std::size_t i = 1; i < items.size() && all; i += 2) {
                const Value& a = values[(i - 1) / 2];
                const Value& b = values[(i + 1) / 2];
                const bool box = items[i].text == "≈" && (fromBox(items[i - 1]) || fromBox(items[i + 1]));
                const bool sixDigits = !box && (rounded(items[i - 1]) || rounded(items[i + 1]));
                if (box && !compare(a, "≈", b))
                    ++loose;
                // An angle's six digits are those of its degrees.
                const auto degrees = [&](const Value& v) {
                    return arithmetic(arithmetic(v, exactValue(180), '*'), pi(), '/');
                };
                const bool angle = sixDigits && (items[i - 1].kind == K::Degrees || items[i + 1].kind == K::Degrees);
                if (items[i].text == "≈" && !box && a.exact && saysItAll(a.q))
                    return {Outcome::Fails, "«" + plainText(items[i - 1]) + " ≈ " + plainText(items[i + 1]) +
                                                "» where the exact value says it all"};
                if (!compare(angle ? degrees(a) : a, items[i].text, angle ? degrees(b) : b, box, sixDigits)) {
                    all = false;
                    last = {Outcome::Fails, "«" + plainText(items[i - 1]) + " " + items[i].text + " " +
                                                plainText(items[i + 1]) + "» (" + show(a) + " vs " + show(b) + ")"};
                }
            }
            if (all) {
                ev.sign = 1;
                return {};
            }
        } catch (const Fault& f) {
            last = {Outcome::Fails, f.what};
        } catch (const Free&) {
            ev.sign = 1;
            return {Outcome::Free, {}};
        }
    }
    ev.sign = 1;
    return last;
}

class Checker {
public:
    Checker(const Solution& s, std::span<const std::string> boxes, std::span<const std::vector<mpq_class>> free,
            Report& r)
        : solution_(s), report_(r), ev_(s, free), boxes_(boxes)
    {
    }

    void line(std::size_t n)
    {
        const Line& l = solution_.lines[n];
        where_ = "line " + std::to_string(n + 1) + " «" + std::string(l.sentence) + "»";
        if (l.truth == Truth::Contradiction) {
            contradiction(l);
            return;
        }
        for (const Expr& m : l.math)
            math(m);
    }

private:
    void fault(const std::string& what) { report_.faults.push_back(where_ + ": " + what); }

    // A line marked as a contradiction shows that there is no solution: something in it is false.
    void contradiction(const Line& l)
    {
        if (!solution_.roots.empty())
            fault("a contradiction in a solution with roots");
        std::vector<const Expr*> relations;
        std::function<void(const Expr&)> collect = [&](const Expr& e) {
            if (e.kind == K::Relation)
                relations.push_back(&e);
            else if (e.kind == K::Or || e.kind == K::List || e.kind == K::System)
                for (const Expr& c : e.children)
                    collect(c);
        };
        for (const Expr& m : l.math)
            collect(m);
        // A throwaway count: decimals in a contradiction are not to show up in the report's loose.
        // A relation that comes out Free counts as not holding here.
        int unused = 0;
        const bool somethingFalse = std::any_of(relations.begin(), relations.end(), [&](const Expr* r) {
            return holds(*r, ev_, boxes_, unused).outcome != Outcome::Holds;
        });
        // Without a relation in the line there is nothing to test, and no fault is raised.
        if (!relations.empty() && !somethingFalse)
            fault("marked as a contradiction, yet every relation in it holds");
    }

    void math(const Expr& m)
    {
        switch (m.kind) {
        case K::Relation:
            relation(m);
            return;
        case K::Or:
            alternatives(m);
            return;
        case K::List:
        case K::System:
            for (const Expr& c : m.children) {
                if (c.kind != K::Label)
                    math(c);
            }
            return;
        case K::Cross:
            // Its columns are numbers; what must hold is the sum of the crossed products.
            if (m.children.size() != 5)
                fault("a cross without its four numbers and its check");
            else
                relation(m.children[4]);
            return;
        default:
            if (contains(m, K::Decimal))
                fault("decimal «" + plainText(m) + "» outside a relation");
            return;
        }
    }

    // At least one round, so that relations are still looked at where no unknown is bound.
    int rounds() const { return std::max(ev_.assignments(), 1); }
    int rounds(const Expr& m) const { return ev_.mentionsUnknown(m) ? rounds() : 1; }

    void relation(const Expr& m)
    {
        // An equation in x must hold for each root in turn: x² − 3x + 2 = 0 is tried with x = 2
        // and again with x = 1. The relation counts once, after the last round, and the first
        // failure ends it.
        for (int j = 0; j < rounds(m); ++j) {
            ev_.assign(j);
            const Verdict v = holds(m, ev_, boxes_, report_.loose);
            if (v.outcome == Outcome::Free) {
                ++report_.unchecked;
                return;
            }
            if (v.outcome == Outcome::Fails) {
                fault("«" + plainText(m) + "» fails" + rootNote(j) + ": " + v.why);
                return;
            }
        }
        ++report_.relations;
    }

    // Each root makes one alternative true, and each alternative is true for a root.
    void alternatives(const Expr& m)
    {
        // used catches the alternative too many, any the one that is missing. For the roots 2 and
        // 1, «x = 1 or x = 2» passes; with «or x = 3» added, that alternative stays unused and is
        // a fault; without x = 2, the first round finds none.
        std::vector<bool> used(m.children.size(), false);
        for (int j = 0; j < rounds(m); ++j) {
            ev_.assign(j);
            bool any = false;
            for (std::size_t i = 0; i < m.children.size(); ++i) {
                if (m.children[i].kind != K::Relation)
                    continue;
                const Verdict v = holds(m.children[i], ev_, boxes_, report_.loose);
                if (v.outcome == Outcome::Free) {
                    ++report_.unchecked;
                    return;
                }
                if (v.outcome == Outcome::Holds)
                    any = used[i] = true;
            }
            if (!any) {
                fault("no alternative of «" + plainText(m) + "» holds" + rootNote(j));
                return;
            }
        }
        for (std::size_t i = 0; i < m.children.size(); ++i) {
            if (m.children[i].kind == K::Relation && !used[i])
                fault("alternative «" + plainText(m.children[i]) + "» holds for no root");
        }
        ++report_.relations;
    }

    std::string rootNote(int j) const
    {
        if (ev_.assignments() <= 1)
            return {};
        return " with the unknowns bound to root " + std::to_string(j + 1);
    }

    const Solution& solution_;
    Report& report_;
    Evaluator ev_;
    std::span<const std::string> boxes_;
    std::string where_;
};

// The placeholders %1…%n of a sentence, each once or more, n the number of maths.
bool placeholdersMatch(const Line& l)
{
    std::set<int> seen;
    const std::string_view s = l.sentence;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9')
            seen.insert(s[i + 1] - '0');
    }
    if (seen.size() != l.math.size())
        return false;
    // Different numbers, as many as there are maths, with 1 the smallest and that count the
    // largest, must be exactly 1…n. %1 and %3 with two maths have the right size, but 3 is not 2.
    // One digit is read, so nine is the most.
    return seen.empty() || (*seen.begin() == 1 && *seen.rbegin() == static_cast<int>(l.math.size()));
}

// The equation's left side at x (one unknown) or at x, y, z (a system: one value per equation).
std::vector<Value> residuals(const Known& known, const std::vector<Value>& x)
{
    const auto& k = known.k;
    const auto q = [&](std::size_t i) { return exactValue(k[i]); };
    std::vector<Value> out;
    switch (known.panel) {
    case Panel::Linear:
        out.push_back(arithmetic(arithmetic(q(0), x[0], '*'), q(1), '+'));
        break;
    case Panel::Quadratic: {
        // With a = 0 the student's equation is the linear bx + c = 0.
        if (k[0] == 0) {
            out.push_back(arithmetic(arithmetic(q(1), x[0], '*'), q(2), '+'));
            break;
        }
        const Value a = exactValue(panels::quadraticLeading(k[0]));
        const Value xx = arithmetic(x[0], x[0], '*');
        out.push_back(arithmetic(arithmetic(arithmetic(a, xx, '*'), arithmetic(q(1), x[0], '*'), '+'), q(2), '+'));
        break;
    }
    case Panel::Cubic: {
        const Value xxx = arithmetic(arithmetic(x[0], x[0], '*'), x[0], '*');
        out.push_back(arithmetic(arithmetic(xxx, arithmetic(q(0), x[0], '*'), '+'), q(1), '+'));
        break;
    }
    case Panel::System:
        for (std::size_t row = 0; row < 3; ++row) {
            Value left = exactValue(0);
            for (std::size_t col = 0; col < x.size(); ++col)
                left = arithmetic(left, arithmetic(q(row * 4 + col), x[col], '*'), '+');
            out.push_back(arithmetic(left, q(row * 4 + 3), '+'));
        }
        if (x.size() == 2)
            out.pop_back();
        break;
    }
    return out;
}

bool isZero(const Value& v)
{
    // The bound alone decides, without the relative allowance of equal, since a remainder that
    // should be 0 has no size to measure against.
    return v.exact ? v.q == 0 : absolute(v) <= 4 * v.err;
}

// How many different roots the equation has, or none for «not one solution».
std::size_t distinctRoots(const Known& known)
{
    const auto& k = known.k;
    switch (known.panel) {
    case Panel::Linear:
        return k[0] == 0 ? 0 : 1;
    case Panel::Quadratic: {
        if (k[0] == 0)
            return k[1] == 0 ? 0 : 1;
        const mpq_class a = panels::quadraticLeading(k[0]);
        return k[1] * k[1] - 4 * a * k[2] == 0 ? 1 : 2;
    }
    case Panel::Cubic: {
        const mpq_class p = k[0] / 3, q = k[1] / 2;
        if (q * q + p * p * p != 0)
            return 3;
        return p == 0 ? 1 : 2;
    }
    case Panel::System: {
        const auto m = [&](std::size_t r, std::size_t c) { return k[r * 4 + c]; };
        if (!panels::systemHasZ(k))
            return m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0) == 0 ? 0 : 1;
        const mpq_class d = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                            m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                            m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
        return d == 0 ? 0 : 1;
    }
    }
    return 0;
}

// The rank of the system's coefficients, with the constants as a last column or without.
std::size_t systemRank(const Known& known, bool withConstants)
{
    const std::size_t n = panels::systemHasZ(known.k) ? 3 : 2;
    const std::size_t columns = withConstants ? n + 1 : n;
    std::vector<std::vector<mpq_class>> m(n, std::vector<mpq_class>(columns));
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = 0; c < columns; ++c)
            m[r][c] = known.k[r * 4 + (c < n ? c : 3)];
    std::size_t rank = 0;
    for (std::size_t c = 0; c < columns && rank < n; ++c) {
        const auto p = std::find_if(m.begin() + static_cast<long>(rank), m.end(), [&](const auto& row) { return row[c] != 0; });
        if (p == m.end())
            continue;
        std::swap(*p, m[rank]);
        for (std::size_t o = rank + 1; o < n; ++o) {
            const mpq_class f = m[o][c] / m[rank][c];
            for (std::size_t j = c; j < columns; ++j)
                m[o][j] -= f * m[rank][j];
        }
        ++rank;
    }
    return rank;
}

// Parameters of a general solution: the symbols other than unknowns its values hold.
void collectParameters(const Expr& e, std::set<std::string>& out)
{
    if (e.kind == K::Symbol && !isUnknownName(e.text))
        out.insert(e.text);
    for (const Expr& c : e.children)
        collectParameters(c, out);
}

// Infinitely many solutions: the general solution has as many parameters as the rank leaves
// free, and satisfies every equation for two values of each parameter.
void checkGeneral(const Solution& solution, const Known& known, Report& report)
{
    const auto fault = [&](const std::string& what) { report.faults.push_back("general solution: " + what); };
    const std::size_t n = panels::systemHasZ(known.k) ? 3 : 2;
    const std::size_t rank = systemRank(known, false);
    const bool many = rank < n && systemRank(known, true) == rank;
    if (!many) {
        if (!solution.general.empty())
            fault("given where there is " + std::string(rank == n ? "one solution" : "none"));
        return;
    }
    if (solution.general.size() != n) {
        fault(std::to_string(solution.general.size()) + " values for " + std::to_string(n) + " unknowns");
        return;
    }
    std::set<std::string> parameters;
    for (const Binding& b : solution.general)
        collectParameters(b.value, parameters);
    if (parameters.size() != n - rank)
        fault(std::to_string(parameters.size()) + " parameters where the rank leaves " + std::to_string(n - rank));
    Evaluator ev(solution);
    for (int j = 0; j < 2; ++j) {
        ev.assign(j);
        std::vector<Value> values;
        try {
            for (const Binding& b : solution.general)
                values.push_back(ev.eval(b.value));
        } catch (const Fault& f) {
            fault(f.what);
            return;
        } catch (const Free&) {
            fault("a value in terms of an unknown");
            return;
        }
        for (const Value& r : residuals(known, values)) {
            if (!isZero(r))
                fault("leaves a remainder in an equation (" + show(r) + ")");
        }
    }
}

} // namespace

void checkRelations(const Solution& solution, std::span<const std::string> boxDecimals, Report& report,
                    std::span<const std::vector<mpq_class>> free)
{
    Checker checker(solution, boxDecimals, free, report);
    for (std::size_t n = 0; n < solution.lines.size(); ++n) {
        if (!placeholdersMatch(solution.lines[n]))
            report.faults.push_back("line " + std::to_string(n + 1) + " «" + std::string(solution.lines[n].sentence) +
                                    "»: its placeholders do not match its " +
                                    std::to_string(solution.lines[n].math.size()) + " maths");
        checker.line(n);
    }
}

bool valueEquals(const Expr& exactValue, const Expr& value, const Solution& solution)
{
    Evaluator ev(solution);
    try {
        return equal(ev.eval(exactValue), ev.eval(value));
    } catch (const Fault&) {
        return false;
    } catch (const Free&) {
        return false;
    }
}

void checkRoots(const Solution& solution, const Known& known, Report& report)
{
    const auto fault = [&](const std::string& what) { report.faults.push_back("roots: " + what); };
    if (solution.methods.empty()) {
        if (!solution.roots.empty())
            fault("roots without a method");
        return;
    }
    Evaluator ev(solution);
    std::vector<Value> values;
    try {
        for (const Binding& b : solution.roots)
            values.push_back(ev.eval(b.value));
    } catch (const Fault& f) {
        fault(f.what);
        return;
    } catch (const Free&) {
        fault("a root in terms of an unknown");
        return;
    }

    const std::size_t distinct = distinctRoots(known);
    if (known.panel == Panel::System)
        checkGeneral(solution, known, report);
    if (known.panel == Panel::System) {
        const std::size_t unknowns = panels::systemHasZ(known.k) ? 3 : 2;
        if (distinct == 0) {
            if (!values.empty())
                fault("roots of a system without a unique solution");
        } else if (values.size() != unknowns) {
            fault(std::to_string(values.size()) + " roots for " + std::to_string(unknowns) + " unknowns");
        } else {
            static constexpr std::string_view names[] = {"x", "y", "z"};
            for (std::size_t i = 0; i < unknowns; ++i) {
                if (solution.roots[i].symbol.text != names[i] || !solution.roots[i].symbol.sub.empty())
                    fault("root " + std::to_string(i + 1) + " is " + plainText(solution.roots[i].symbol));
            }
            for (const Value& r : residuals(known, values)) {
                if (!isZero(r))
                    fault("the roots leave a remainder in an equation (" + show(r) + ")");
            }
        }
    } else {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Value r = residuals(known, {values[i]})[0];
            if (!isZero(r))
                fault(plainText(solution.roots[i].symbol) + " leaves a remainder (" + show(values[i]) + " leaves " +
                      show(r) + ")");
        }
        std::vector<const Value*> different;
        for (const Value& v : values) {
            if (std::none_of(different.begin(), different.end(), [&](const Value* d) { return equal(*d, v); }))
                different.push_back(&v);
        }
        if (different.size() != distinct)
            fault(std::to_string(different.size()) + " different roots where the equation has " +
                  std::to_string(distinct));
    }

    // Box by box, the exact layer's value is the root's value.
    const std::string text = plainText(solution);
    for (std::size_t box = 0; box < known.exact.size(); ++box) {
        const exact::BoxValue& exact = known.exact[box];
        if (exact.kind == exact::ValueKind::None || exact.kind == exact::ValueKind::NoRealRadicals)
            continue;
        if (exact.kind == exact::ValueKind::NoUniqueSolution) {
            if (!solution.roots.empty())
                fault("roots where the exact layer says «" + std::string(exact::kNoUniqueSolution) + "»");
            continue;
        }
        // A quadratic with a = 0: the boxes show the roots of the equation with a = 1, bound as values.
        const bool leadingZero = known.panel == Panel::Quadratic && !known.k.empty() && known.k[0] == 0;
        const std::vector<Binding>& named = leadingZero ? solution.values : solution.roots;
        std::vector<std::size_t> candidates;
        for (std::size_t i = 0; i < named.size(); ++i) {
            const Expr& s = named[i].symbol;
            const bool match = known.panel == Panel::Cubic ||
                               (known.panel == Panel::Quadratic && s.sub == std::to_string(box + 1)) ||
                               (known.panel == Panel::System && s.text == std::string(1, "xyz"[box])) ||
                               known.panel == Panel::Linear;
            if (match)
                candidates.push_back(i);
        }
        const bool found = std::any_of(candidates.begin(), candidates.end(), [&](std::size_t i) {
            return valueEquals(exact.tree, named[i].value, solution);
        });
        const std::string written = plainText(exact.tree);
        if (!found)
            fault("no root for box " + std::to_string(box + 1) + " equals its exact value «" + written + "»");
        if (text.find(written) == std::string::npos)
            fault("the plain text does not carry the exact value «" + written + "»");
    }

    // «x₁ = … ≈ decimal»: the decimal is the text of the root's box, or rounded from the exact value.
    const auto boxOf = [&](const Expr& symbol) -> std::optional<std::size_t> {
        switch (known.panel) {
        case Panel::Linear:
            return 0;
        case Panel::Quadratic:
            if (symbol.sub == "1" || symbol.sub == "2")
                return symbol.sub == "1" ? 0 : 1;
            return std::nullopt;
        case Panel::System:
            if (symbol.sub.empty() && (symbol.text == "x" || symbol.text == "y" || symbol.text == "z"))
                return static_cast<std::size_t>(symbol.text[0] - 'x');
            return std::nullopt;
        case Panel::Cubic:
            return std::nullopt;
        }
        return std::nullopt;
    };
    std::function<void(const Expr&)> walk = [&](const Expr& e) {
        if (e.kind == K::Relation && !e.children.empty() && e.children[0].kind == K::Symbol) {
            const auto root = std::find_if(solution.roots.begin(), solution.roots.end(),
                                           [&](const Binding& b) { return b.symbol == e.children[0]; });
            const auto box = boxOf(e.children[0]);
            if (root != solution.roots.end() && box && *box < known.decimals.size()) {
                for (const Expr& item : e.children) {
                    if (item.kind == K::Decimal && trimmed(item.text) != trimmed(known.decimals[*box]) && !rounded(item))
                        fault(plainText(e.children[0]) + " ≈ «" + item.text + "» where its box shows «" +
                              known.decimals[*box] + "»");
                }
            }
        }
        for (const Expr& c : e.children)
            walk(c);
    };
    for (const Line& l : solution.lines) {
        for (const Expr& m : l.math)
            walk(m);
    }
}

void checkApproximations(const Solution& solution, std::span<const std::string> boxDecimals, Report& report)
{
    for (const Line& l : solution.lines) {
        const bool quotesBoxes = l.sentence.starts_with("窗口框中显示");
        std::function<void(const Expr&)> walk = [&](const Expr& e) {
            if (e.kind == K::Decimal && !rounded(e)) {
                const bool box = std::any_of(boxDecimals.begin(), boxDecimals.end(),
                                             [&](const std::string& b) { return !b.empty() && trimmed(b) == trimmed(e.text); });
                if (!(box && quotesBoxes))
                    report.faults.push_back("«" + std::string(l.sentence) + "»: decimal «" + e.text + "» not rounded as a student writes it");
            }
            for (const Expr& c : e.children)
                walk(c);
        };
        for (const Expr& m : l.math)
            walk(m);
    }
}

void checkWriters(const Solution& solution, Report& report)
{
    const std::string text = plainText(solution);
    if (!solution.lines.empty()) {
        if (text.empty())
            report.faults.push_back("plain text empty");
        else if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) != solution.lines.size() ||
                 text.back() != '\n')
            report.faults.push_back("plain text does not have one line per line");
    }
    // The problem restated, where a solution does so, and then «解：».
    const std::size_t opening = !solution.lines.empty() && solution.lines[0].sentence.starts_with("解方程") ? 1 : 0;
    if (!solution.methods.empty() &&
        (solution.lines.size() <= opening || !solution.lines[opening].sentence.starts_with("解：")))
        report.faults.push_back("the solution does not open with «解：»");
    // A sign never follows ×, ÷ or another sign: «8×(−7x/4)», «x − (−2)».
    static constexpr std::string_view kSignAfterSign[] = {"×−", "×+", "÷−", "÷ −", "− −", "+ −", "−−", "− +", "+ +", "±−", "± −"};
    for (const std::string_view bad : kSignAfterSign) {
        const std::size_t at = text.find(bad);
        if (at == std::string::npos)
            continue;
        const std::size_t from = text.rfind('\n', at) + 1; // npos + 1 is 0
        report.faults.push_back("«" + std::string(bad) + "» in «" + text.substr(from, text.find('\n', at) - from) + "»");
        break;
    }
    const std::string tex = latex(solution);
    if (!latexBalanced(tex))
        report.faults.push_back("LaTeX out of balance: " + tex.substr(0, 400));
}

} // namespace kemvar::steps::contract
