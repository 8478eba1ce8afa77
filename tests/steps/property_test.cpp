#include "contract.h"

#include "exact/exact.h"
#include "exact/rational.h"
#include "numbers/numbers.h"
#include "solvers/press.h"
#include "steps/steps.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kemvar::steps {
namespace {

using contract::Known;
using contract::Report;

// The sanitizer build (unoptimised, ASan and UBSan) runs the same checks some 17 times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kInputs = 2000;
#else
constexpr int kInputs = 10000;
#endif

// Box texts with the rationals they denote, drawn from one seeded stream.
class Draw {
public:
    explicit Draw(std::uint64_t seed)
        : rng_(seed)
    {
    }

    long between(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng_); }
    bool chance(int percent) { return between(1, 100) <= percent; }

    mpq_class small() { return between(-12, 12); }
    mpq_class fraction()
    {
        mpq_class q(between(-20, 20), between(1, 9));
        q.canonicalize();
        return q;
    }
    mpq_class decimal()
    {
        static constexpr long dens[] = {2, 4, 5, 8, 10, 20, 100};
        mpq_class q(between(-400, 400), dens[between(0, 6)]);
        q.canonicalize();
        return q;
    }
    // Up to the 30 significant digits and the exponents of ±30 that the exact layer takes.
    mpq_class large()
    {
        std::string digits = std::to_string(between(1, 9));
        for (long n = between(0, 29); n > 0; --n)
            digits += static_cast<char>('0' + between(0, 9));
        const bool up = chance(50);
        const long shift = up ? between(0, 31 - static_cast<long>(digits.size())) : between(0, 30);
        mpz_class ten;
        mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(shift));
        mpq_class q{mpz_class(digits)};
        if (up)
            q *= ten;
        else
            q /= ten;
        return chance(50) ? mpq_class(-q) : q;
    }
    mpq_class any()
    {
        if (chance(4))
            return large();
        switch (between(0, 5)) {
        case 0:
            return 0;
        case 1:
        case 2:
            return small();
        case 3:
            return fraction();
        case 4:
            return decimal();
        default:
            return between(-100000, 100000);
        }
    }
    mpq_class nonzero()
    {
        mpq_class q = any();
        return q == 0 ? mpq_class(between(1, 5)) : q;
    }

    // A text that the box reader takes as q, in one of the ways people type it.
    std::string text(const mpq_class& q)
    {
        if (q == 0) {
            static constexpr const char* zeros[] = {"0", "", "0.0", "-0", "0/7"};
            return zeros[between(0, 4)];
        }
        const mpz_class& num = q.get_num();
        const mpz_class& den = q.get_den();
        if (den == 1 && chance(70)) {
            // Mostly digits; now and then hexadecimal, full-width, with an exponent or blanks.
            switch (between(0, 15)) {
            case 0:
                if (num > 0)
                    return "&H" + num.get_str(16);
                break;
            case 1: {
                std::string wide;
                for (const char c : num.get_str())
                    wide += c == '-' ? std::string("－") : std::string("０１２３４５６７８９", static_cast<std::size_t>(c - '0') * 3, 3);
                return wide;
            }
            case 2:
                if (mpz_divisible_ui_p(num.get_mpz_t(), 100))
                    return mpz_class(num / 100).get_str() + "E2";
                break;
            case 3:
                return " " + num.get_str() + " ";
            default:
                break;
            }
            return num.get_str();
        }
        // A terminating decimal where the denominator allows it.
        mpz_class d = den;
        int twos = 0, fives = 0;
        while (mpz_divisible_ui_p(d.get_mpz_t(), 2)) {
            d /= 2;
            ++twos;
        }
        while (mpz_divisible_ui_p(d.get_mpz_t(), 5)) {
            d /= 5;
            ++fives;
        }
        if (d == 1 && chance(60)) {
            const int places = std::max(twos, fives);
            mpz_class ten;
            mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(places));
            const mpz_class scaled = abs(num) * ten / den;
            std::string digits = scaled.get_str();
            if (places > 0) {
                if (digits.size() <= static_cast<std::size_t>(places))
                    digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
                digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
            }
            if (chance(15) && places > 0)
                digits = scaled.get_str() + "E-" + std::to_string(places);
            return (sgn(num) < 0 ? "-" : "") + digits;
        }
        const long m = chance(20) ? between(2, 3) : 1;
        const std::string n = mpz_class(num * m).get_str();
        const std::string dd = mpz_class(den * m).get_str();
        if (chance(15))
            return mpz_class(-num * m).get_str() + "/-" + dd;
        return n + "/" + dd;
    }

private:
    std::mt19937_64 rng_;
};

// The checker itself: true relations pass, false ones and misplaced decimals do not.
using K = Expr::Kind;
using expr::chain;
using expr::frac;
using expr::leaf;
using expr::neg;
using expr::node;
using expr::rel;
using expr::sum;
Expr n(const char* digits) { return leaf(K::Integer, digits); }
Expr sym(const char* name, const char* sub = "") { return leaf(K::Symbol, name, sub); }
Expr sqrtOf(Expr e) { return node(K::Sqrt, {std::move(e)}); }
Expr pow(Expr b, Expr e) { return node(K::Power, {std::move(b), std::move(e)}); }

TEST(StepsContractCheckTest, TellsTrueRelationsFromFalseOnes)
{
    // 2x² − 4x − 1 = 0 and x³ − 3x + 1 = 0, their symbols bound.
    Solution quadratic;
    quadratic.values = {{sym("a"), n("2")}, {sym("b"), neg(n("4"))}, {sym("c"), neg(n("1"))}, {sym("Δ"), n("24")}};
    quadratic.roots = {{sym("x", "1"), frac(sum({n("2"), sqrtOf(n("6"))}), n("2"))},
                       {sym("x", "2"), frac(sum({n("2"), neg(sqrtOf(n("6")))}), n("2"))}};
    const Expr fortyDegrees = node(K::Degrees, {n("40")});
    Solution cubic;
    cubic.values = {{sym("θ"), fortyDegrees}};
    cubic.roots = {{sym("x", "1"), node(K::Product, {n("2"), node(K::Cos, {fortyDegrees})})}};
    const Expr x = sym("x");
    Expr determinant = node(K::Det, {n("1"), n("1"), n("1"), neg(n("1"))});
    determinant.columns = 2;
    struct Row {
        const Solution* solution;
        Expr math;
        bool holds;
    };
    const Row rows[] = {
        {&quadratic,
         chain({sym("Δ"), rel("="), sum({pow(sym("b"), n("2")), neg(node(K::Product, {n("4"), sym("a"), sym("c")}))}),
                rel("="), n("24"), rel(">"), n("0")}),
         true},
        {&quadratic, chain({sym("Δ"), rel("="), n("25")}), false},
        {&quadratic, chain({sym("Δ"), rel("<"), n("0")}), false},
        {&quadratic, chain({sym("Δ"), rel("≠"), n("0")}), true},
        {&quadratic,
         chain({x, rel("="), frac(node(K::PlusMinus, {n("4"), sqrtOf(n("24"))}), n("4")), rel("="),
                frac(node(K::PlusMinus, {n("2"), sqrtOf(n("6"))}), n("2"))}),
         true},
        {&quadratic, chain({x, rel("="), frac(sum({n("2"), sqrtOf(n("6"))}), n("2"))}), false},
        {&quadratic,
         node(K::Or, {chain({x, rel("="), sym("x", "1")}), chain({x, rel("="), sym("x", "2")})}), true},
        {&quadratic,
         node(K::Or, {chain({x, rel("="), sym("x", "1")}), chain({x, rel("="), sym("x", "2")}),
                      chain({x, rel("="), n("0")})}),
         false},
        {&quadratic, chain({sym("x", "1"), rel("≈"), leaf(K::Decimal, "2.22474487139159")}), true},
        {&quadratic, chain({sym("x", "2"), rel("≈"), leaf(K::Decimal, "-0.224744871391589")}), true},
        {&quadratic, chain({sym("x", "1"), rel("≈"), leaf(K::Decimal, "2.2247448714")}), false},
        {&quadratic, chain({sym("x", "1"), rel("="), leaf(K::Decimal, "2.22474487139159")}), false},
        {&quadratic, chain({sym("p"), rel("="), n("1")}), false},
        // «≈» only after a value that is not whole or a short decimal; rounded to six digits.
        {&quadratic, chain({frac(n("1"), n("3")), rel("≈"), leaf(K::Decimal, "0.333333")}), true},
        {&quadratic, chain({frac(n("1"), n("3")), rel("≈"), leaf(K::Decimal, "0.333334")}), false},
        {&quadratic, chain({frac(n("3"), n("8")), rel("≈"), leaf(K::Decimal, "0.375")}), false},
        {&quadratic, chain({neg(n("4")), rel("≈"), neg(leaf(K::Decimal, "4"))}), false},
        {&cubic, chain({node(K::Product, {n("2"), node(K::Cos, {fortyDegrees})}), rel("≈"), leaf(K::Decimal, "1.53209")}), true},
        {&cubic, chain({sum({pow(sym("x", "1"), n("3")), neg(node(K::Product, {n("3"), sym("x", "1")})), n("1")}), rel("="), n("0")}), true},
        {&cubic, chain({node(K::Cos, {node(K::Product, {n("3"), sym("θ")})}), rel("="), neg(frac(n("1"), n("2")))}), true},
        {&cubic, chain({node(K::Cos, {node(K::Product, {n("3"), sym("θ")})}), rel("="), frac(n("1"), n("2"))}), false},
        {&cubic,
         chain({determinant, rel("="), neg(n("2"))}), true},
        {&cubic,
         chain({node(K::Product, {sqrtOf(n("30")), leaf(K::Imaginary, "")}), rel("≠"),
                neg(node(K::Product, {sqrtOf(n("30")), leaf(K::Imaginary, "")}))}),
         true},
    };
    for (const Row& row : rows) {
        Solution s = *row.solution;
        s.lines = {Line{"%1", {row.math}, Truth::Holds}};
        Report report;
        contract::checkRelations(s, {}, report);
        EXPECT_EQ(report.faults.empty(), row.holds) << plainText(row.math) << (report.faults.empty() ? "" : "\n" + report.faults[0]);
    }

    // A contradiction is exempt where it is false and there are no roots; a sentence
    // with a placeholder too many is not.
    Solution s;
    s.lines = {Line{"%1", {chain({n("0"), rel("="), n("3")})}, Truth::Contradiction}};
    Report exempt;
    contract::checkRelations(s, {}, exempt);
    EXPECT_TRUE(exempt.faults.empty());
    s.lines = {Line{"%1", {chain({n("3"), rel("="), n("3")})}, Truth::Contradiction}};
    Report truth;
    contract::checkRelations(s, {}, truth);
    EXPECT_EQ(truth.faults.size(), 1u);
    s = quadratic;
    s.lines = {Line{"%1 %2", {chain({n("0"), rel("="), n("0")})}, Truth::Holds}};
    Report placeholders;
    contract::checkRelations(s, {}, placeholders);
    EXPECT_EQ(placeholders.faults.size(), 1u);

    const std::string_view roots[] = {"2", "-4", "-1"};
    const exact::Values values = exact::exactValues(Panel::Quadratic, roots);
    EXPECT_TRUE(contract::valueEquals(values.boxes[0].tree, quadratic.roots[0].value, quadratic));
    EXPECT_FALSE(contract::valueEquals(values.boxes[1].tree, quadratic.roots[0].value, quadratic));
    const std::string_view complex[] = {"1", "1", "1"};
    EXPECT_TRUE(contract::valueEquals(exact::exactValues(Panel::Quadratic, complex).boxes[0].tree,
                                      frac(sum({neg(n("1")), node(K::Product, {sqrtOf(n("3")), leaf(K::Imaginary, "")})}), n("2")),
                                      quadratic));
}

TEST(StepsContractCheckTest, LatexBalance)
{
    EXPECT_TRUE(contract::latexBalanced(R"(\(x = \frac{-b \pm \sqrt{\Delta}}{2a}\) \\)"));
    EXPECT_TRUE(contract::latexBalanced(R"(\(\left\{\begin{cases} x = 1 \\ y = \{2\} \end{cases}\right.\))"));
    EXPECT_FALSE(contract::latexBalanced(R"(\(\frac{1}{2\))"));
    EXPECT_FALSE(contract::latexBalanced(R"(\(\left( x \))"));
    EXPECT_FALSE(contract::latexBalanced(R"(\begin{cases} x \end{vmatrix})"));
    EXPECT_FALSE(contract::latexBalanced(R"(\(x)"));
}

struct Input {
    std::vector<mpq_class> k;
};

Input linearInput(Draw& d)
{
    if (d.chance(10))
        return {{0, d.chance(50) ? mpq_class(0) : d.any()}};
    return {{d.nonzero(), d.any()}};
}

Input quadraticInput(Draw& d)
{
    const mpq_class a = d.chance(8) ? mpq_class(0) : d.nonzero();
    const mpq_class lead = a == 0 ? mpq_class(1) : a;
    switch (d.between(0, 5)) {
    case 0:
    case 1: { // rational roots, so that factoring applies
        const mpq_class r1 = d.chance(50) ? d.small() : d.fraction();
        const mpq_class r2 = d.chance(20) ? r1 : (d.chance(50) ? d.small() : d.fraction());
        return {{a, -lead * (r1 + r2), lead * r1 * r2}};
    }
    case 2: // no linear term: the square root method
        return {{a, 0, d.chance(30) ? mpq_class(-lead * d.small() * d.small()) : d.any()}};
    case 3: // a double root
    {
        const mpq_class r = d.any();
        return {{a, -2 * lead * r, lead * r * r}};
    }
    default:
        return {{a, d.any(), d.any()}};
    }
}

Input cubicInput(Draw& d)
{
    switch (d.between(0, 5)) {
    case 0: { // three rational roots r1, r2, −r1 − r2
        const mpq_class r1 = d.chance(70) ? d.small() : d.fraction();
        const mpq_class r2 = d.chance(70) ? d.small() : d.fraction();
        const mpq_class r3 = -r1 - r2;
        return {{r1 * r2 + r1 * r3 + r2 * r3, -r1 * r2 * r3}};
    }
    case 1: { // a rational root and a quadratic factor x² + rx + s
        const mpq_class r = d.small();
        const mpq_class s = d.any();
        return {{s - r * r, -r * s}};
    }
    case 2: { // angles whose cosines are exact: cos 3θ in {0, ±1/2, ±√2/2, ±√3/2, ±1}
        static constexpr std::array<std::array<long, 2>, 9> base{
            {{-3, 0}, {-3, 1}, {-3, -1}, {-6, 4}, {-6, -4}, {-9, 9}, {-9, -9}, {-3, 2}, {-3, -2}}};
        const auto& [p, q] = base[static_cast<std::size_t>(d.between(0, 8))];
        const mpq_class m = d.chance(30) ? d.fraction() : mpq_class(d.between(1, 4));
        const mpq_class t = m == 0 ? mpq_class(1) : m;
        return {{p * t * t, q * t * t * t}};
    }
    case 3: { // D < 0 without rational roots, mostly
        const long p = d.between(-40, -1);
        const mpq_class q = d.small();
        return {{p, q}};
    }
    case 4: { // D = 0
        const mpq_class t = d.chance(10) ? mpq_class(0) : d.any();
        return {{-3 * t * t, (d.chance(50) ? 2 : -2) * t * t * t}};
    }
    default:
        return {{d.any(), d.any()}};
    }
}

Input systemInput(Draw& d)
{
    const bool three = d.chance(50);
    const std::size_t n = three ? 3 : 2;
    std::vector<mpq_class> k(12, 0);
    const auto row = [&](std::size_t r) {
        for (std::size_t c = 0; c < n; ++c)
            k[r * 4 + c] = d.chance(15) ? mpq_class(0) : d.any();
    };
    for (std::size_t r = 0; r < n; ++r)
        row(r);
    if (three && std::all_of(k.begin(), k.end(), [](const mpq_class& q) { return q == 0; }))
        k[2] = 1;
    if (three && k[2] == 0 && k[6] == 0 && k[10] == 0)
        k[10] = d.nonzero();
    const int mode = static_cast<int>(d.between(0, 4));
    if (mode <= 2) {
        // A known solution, so that the constants are those of rational roots.
        std::array<mpq_class, 3> x{d.chance(60) ? d.small() : d.fraction(), d.small(), d.fraction()};
        for (std::size_t r = 0; r < n; ++r) {
            mpq_class sum = 0;
            for (std::size_t c = 0; c < n; ++c)
                sum += k[r * 4 + c] * x[c];
            k[r * 4 + 3] = -sum;
        }
    } else {
        for (std::size_t r = 0; r < n; ++r)
            k[r * 4 + 3] = d.any();
    }
    if (mode == 4) {
        // The last equation a multiple of the first, consistent or not; now and then, with
        // three, the middle one too, which leaves two unknowns free.
        const auto multiple = [&](std::size_t r) {
            const mpq_class f = d.nonzero();
            for (std::size_t c = 0; c < n; ++c)
                k[r * 4 + c] = f * k[c];
            k[r * 4 + 3] = d.chance(50) ? mpq_class(f * k[3]) : d.any();
        };
        multiple(n - 1);
        if (three && d.chance(30))
            multiple(1);
    }
    return {k};
}

struct PanelRun {
    Panel panel;
    Input (*input)(Draw&);
    std::uint64_t seed;
};

std::string joined(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts)
        out += "«" + t + "» ";
    return out;
}

// What the window would know after the solve: the result boxes' texts and their exact values.
Known known(Panel panel, const std::vector<mpq_class>& k, std::span<const std::string_view> texts)
{
    const panels::Panel& p = panels::panel(panel);
    Known out{panel, k, std::vector<std::string>(p.results.size()), std::vector<exact::BoxValue>(p.results.size())};
    const exact::Values values = exact::exactValues(panel, texts);
    for (const Effect& e : press(panel, Press::Solve, texts)) {
        const auto at = std::find(p.results.begin(), p.results.end(), e.control);
        if (e.kind != Effect::Kind::SetText || at == p.results.end())
            continue;
        const auto index = static_cast<std::size_t>(at - p.results.begin());
        out.decimals[index] = e.text;
        if (values.computed)
            out.exact[index] = values.boxes[index];
    }
    return out;
}

// A fault without its numbers and quoted math, so that like faults count as one kind.
std::string kind(const std::string& fault)
{
    std::string out;
    int depth = 0;
    for (std::size_t i = 0; i < fault.size() && !(depth == 0 && fault[i] == '('); ++i) {
        if (fault.compare(i, 2, "«") == 0) {
            ++depth;
            ++i;
        } else if (fault.compare(i, 2, "»") == 0) {
            --depth;
            ++i;
            if (depth == 0)
                out += "«…»";
        } else if (depth == 0 && (fault[i] < '0' || fault[i] > '9')) {
            out += fault[i];
        }
    }
    return out;
}

// Where the equations have infinitely many solutions, two of them; otherwise none.
std::vector<std::vector<mpq_class>> solutionsOfMany(Panel panel, const std::vector<mpq_class>& k)
{
    // The quadratic with a = 0 is the linear equation bx + c = 0.
    const bool quadraticAsLinear = panel == Panel::Quadratic && k[0] == 0;
    if (panel == Panel::Linear || quadraticAsLinear) {
        const std::size_t at = quadraticAsLinear ? 1 : 0;
        return k[at] == 0 && k[at + 1] == 0 ? std::vector<std::vector<mpq_class>>{{mpq_class(7, 3)}, {-5}}
                                            : std::vector<std::vector<mpq_class>>{};
    }
    if (panel != Panel::System)
        return {};
    // Reduced row echelon form of A | −d, equation by equation a x + b y + c z + d = 0.
    const std::size_t n = panels::systemHasZ(k) ? 3 : 2;
    std::vector<std::vector<mpq_class>> m(n, std::vector<mpq_class>(n + 1));
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t c = 0; c < n; ++c)
            m[r][c] = k[r * 4 + c];
        m[r][n] = -k[r * 4 + 3];
    }
    std::vector<std::size_t> pivots;
    for (std::size_t c = 0, r = 0; c < n && r < n; ++c) {
        const auto p = std::find_if(m.begin() + static_cast<long>(r), m.end(), [&](const auto& row) { return row[c] != 0; });
        if (p == m.end())
            continue;
        std::swap(*p, m[r]);
        const mpq_class lead = m[r][c];
        for (mpq_class& x : m[r])
            x /= lead;
        for (std::size_t o = 0; o < n; ++o) {
            if (o == r || m[o][c] == 0)
                continue;
            const mpq_class f = m[o][c];
            for (std::size_t j = 0; j <= n; ++j)
                m[o][j] -= f * m[r][j];
        }
        pivots.push_back(c);
        ++r;
    }
    if (pivots.size() == n)
        return {}; // one solution
    for (std::size_t r = pivots.size(); r < n; ++r) {
        if (m[r][n] != 0)
            return {}; // none
    }
    std::vector<std::vector<mpq_class>> out;
    for (const mpq_class& t : {mpq_class(0), mpq_class(5, 2)}) {
        std::vector<mpq_class> x(n, t);
        for (std::size_t r = 0; r < pivots.size(); ++r) {
            mpq_class v = m[r][n];
            for (std::size_t c = 0; c < n; ++c) {
                if (std::find(pivots.begin(), pivots.end(), c) == pivots.end())
                    v -= m[r][c] * t;
            }
            x[pivots[r]] = v;
        }
        out.push_back(std::move(x));
    }
    return out;
}

// A box's text as the lines quote it, with the copy's minus sign.
std::string asQuoted(const std::string& box)
{
    std::string quoted;
    for (const char c : box)
        quoted += c == '-' ? std::string("−") : std::string(1, c);
    return quoted;
}

// The lines that quote the boxes: one where a box is off, quoting each such box; none where
// none is.
void checkBoxLines(const Solution& s, const Known& facts, const std::vector<std::size_t>& off, Report& report)
{
    const std::string text = plainText(s);
    std::vector<std::string> lines;
    for (std::size_t at = 0, next; at < text.size(); at = next + 1) {
        next = text.find('\n', at);
        const std::string l = text.substr(at, next - at);
        if (l.starts_with("窗口框中显示"))
            lines.push_back(l);
    }
    if (off.empty() != lines.empty() || lines.size() > 1) {
        report.faults.push_back(std::to_string(lines.size()) + " lines on the boxes' decimals where " +
                                std::to_string(off.size()) + " boxes are off");
        return;
    }
    for (const std::size_t box : off) {
        const std::string quoted = asQuoted(facts.decimals[box]);
        if (lines.front().find(quoted) == std::string::npos)
            report.faults.push_back("the line on the boxes does not quote «" + quoted + "»");
    }
}

// A root box's text as numbers: a real decimal, or «R +I i»; each part with the unit of its last
// digit as the box's format rounds it (formatFixed: n decimals or 15 significant digits, the
// coarser; formatSigned: 15 significant digits).
struct BoxText {
    bool complex = false;
    double re = 0, im = 0, reUnit = 0, imUnit = 0;
};

std::optional<BoxText> readBox(const std::string& text, int decimals)
{
    const auto unit = [](double v, double floor) {
        return std::max(floor, v == 0 ? 0.0 : std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 14));
    };
    BoxText box;
    const auto i = text.find(" i");
    if (i == std::string::npos) {
        char* end = nullptr;
        box.re = std::strtod(text.c_str(), &end);
        if (end == text.c_str())
            return std::nullopt;
        box.reUnit = unit(box.re, std::pow(10.0, -decimals));
        return box;
    }
    box.complex = true;
    // «R +I i»: the parts' sign is the one after a blank, an exponent's has none.
    const auto start = text.find_first_not_of(' ');
    const auto plus = text.find(" +", start);
    const auto minus = text.find(" -", start);
    if (start == std::string::npos || (plus == std::string::npos && minus == std::string::npos))
        return std::nullopt;
    const auto sign = std::min(plus, minus) + 1;
    box.re = std::strtod(text.substr(0, sign).c_str(), nullptr);
    box.im = std::strtod(text.substr(sign + 1, i - sign - 1).c_str(), nullptr) * (text[sign] == '-' ? -1 : 1);
    box.reUnit = unit(box.re, 0);
    box.imUnit = unit(box.im, 0);
    return box;
}

// Where a linear or quadratic box shows a decimal more than two units of its last digit off the
// exact root, or a root of another kind (complex for real, two for one), one line says so and
// quotes the boxes that do; where every box is within half a unit and of the root's kind, no line
// does. (Between the two either is right.)
void checkRootBoxSentence(const Solution& s, const Known& facts, Report& report)
{
    std::vector<std::pair<double, double>> roots; // the exact roots, as close as a double holds them
    bool equal = false;
    if (facts.panel == Panel::Linear) {
        if (facts.k[0] == 0)
            return;
        roots.push_back({mpq_class(-facts.k[1] / facts.k[0]).get_d(), 0});
    } else {
        const mpq_class a = panels::quadraticLeading(facts.k[0]);
        const mpq_class& b = facts.k[1];
        const mpq_class d = b * b - 4 * a * facts.k[2];
        equal = d == 0;
        mpfr_t spread;
        mpfr_init2(spread, 256);
        const mpq_class magnitude = abs(d) / (4 * a * a);
        mpfr_set_q(spread, magnitude.get_mpq_t(), MPFR_RNDN);
        mpfr_sqrt(spread, spread, MPFR_RNDN);
        const mpq_class real = -b / (2 * a);
        // X1 takes the plus sign of (−b ± √Δ)/(2a), the upper imaginary part where Δ < 0.
        for (const int sign : {1, -1}) {
            const int side = d < 0 ? sign : sign * sgn(a);
            mpfr_t v;
            mpfr_init2(v, 256);
            mpfr_mul_si(v, spread, side, MPFR_RNDN);
            if (d >= 0) {
                mpfr_add_q(v, v, real.get_mpq_t(), MPFR_RNDN);
                roots.push_back({mpfr_get_d(v, MPFR_RNDN), 0});
            } else {
                roots.push_back({real.get_d(), mpfr_get_d(v, MPFR_RNDN)});
            }
            mpfr_clear(v);
        }
        mpfr_clear(spread);
    }
    const bool complexRoots = facts.panel == Panel::Quadratic &&
                              facts.k[1] * facts.k[1] - 4 * panels::quadraticLeading(facts.k[0]) * facts.k[2] < 0;
    std::vector<std::size_t> off;
    bool unsure = false;
    for (std::size_t box = 0; box < roots.size() && box < facts.decimals.size(); ++box) {
        if (facts.decimals[box].empty())
            continue;
        const auto shown = readBox(facts.decimals[box], facts.panel == Panel::Linear ? 18 : 16);
        if (!shown) {
            unsure = true;
            continue;
        }
        if (shown->complex != complexRoots ||
            (equal && facts.decimals.size() > 1 && facts.decimals[0] != facts.decimals[1])) {
            off.push_back(box);
            continue;
        }
        const double dre = std::fabs(shown->re - roots[box].first);
        const double dim = std::fabs(shown->im - roots[box].second);
        // The double of an exact root is itself off by a unit in its last bit.
        const double slack = 4e-16 * (std::fabs(roots[box].first) + std::fabs(roots[box].second));
        if (dre > 2 * shown->reUnit + slack || dim > 2 * shown->imUnit + slack)
            off.push_back(box);
        else if (dre > shown->reUnit / 2 || dim > shown->imUnit / 2)
            unsure = true;
    }
    if (!unsure)
        checkBoxLines(s, facts, off, report);
}

// The system's one solution, where it has one, by Cramer's rule on the typed coefficients.
std::optional<std::vector<mpq_class>> uniqueSystemSolution(const std::vector<mpq_class>& k)
{
    const std::size_t n = panels::systemHasZ(k) ? 3 : 2;
    const auto det = [&](std::size_t column) {
        const auto a = [&](std::size_t r, std::size_t c) -> mpq_class { return c == column ? mpq_class(-k[r * 4 + 3]) : k[r * 4 + c]; };
        if (n == 2)
            return mpq_class(a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0));
        return mpq_class(a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
                         a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)));
    };
    const mpq_class d = det(3);
    if (d == 0)
        return std::nullopt;
    std::vector<mpq_class> x;
    for (std::size_t c = 0; c < n; ++c)
        x.push_back(det(c) / d);
    return x;
}

// A box's fixed-point text («-0.794117647059», «2.»), exactly; none for other forms.
std::optional<mpq_class> fixedText(std::string_view text)
{
    std::string digits;
    std::size_t decimals = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '-' && digits.empty())
            digits += c;
        else if (c == '.' && !point)
            point = true;
        else if (c >= '0' && c <= '9') {
            digits += c;
            decimals += point;
        } else if (c != ' ')
            return std::nullopt;
    }
    if (digits.empty() || digits == "-")
        return std::nullopt;
    mpz_class ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, decimals);
    return mpq_class(mpz_class(digits, 10), ten);
}

// Where a system's boxes show a decimal more than two units of their last digit off the exact
// value, or numbers where there is no unique solution, one line says so and quotes each such
// box; where every box is within half a unit, no line does. (Between the two either is right.)
void checkBoxSentence(const Solution& s, const Known& facts, Report& report)
{
    if (std::all_of(facts.decimals.begin(), facts.decimals.end(), [](const std::string& d) { return d.empty(); }))
        return;
    const auto x = uniqueSystemSolution(facts.k);
    std::vector<std::size_t> off;
    bool unsure = false;
    for (std::size_t box = 0; box < facts.decimals.size(); ++box) {
        if (facts.decimals[box].empty())
            continue;
        const auto shown = fixedText(facts.decimals[box]);
        if (!x || !shown) {
            off.push_back(box);
            unsure = unsure || (x && !shown);
            continue;
        }
        const double magnitude = std::abs((*x)[box].get_d());
        const int exponent = magnitude == 0 ? -12 : std::max(-12, static_cast<int>(std::floor(std::log10(magnitude))) - 14);
        mpq_class unit = 1;
        for (int i = 0; i < std::abs(exponent); ++i)
            unit = exponent < 0 ? mpq_class(unit / 10) : mpq_class(unit * 10);
        const mpq_class diff = abs(*shown - (*x)[box]);
        if (diff > 2 * unit)
            off.push_back(box);
        else if (diff > unit / 2)
            unsure = true;
    }
    if (!unsure)
        checkBoxLines(s, facts, off, report);
}

// MPFR numbers that clean up after themselves.
class Big {
public:
    explicit Big(mpfr_prec_t bits) { mpfr_init2(v_, bits); }
    ~Big() { mpfr_clear(v_); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    mpfr_ptr operator*() { return v_; }

private:
    mpfr_t v_;
};

// Of the real roots of x³ + px + q, the one nearest to `shown`, put into `out`: Cardano's one
// root where D > 0, the three cosines where D < 0, 3q/p and −3q/(2p) where D = 0.
void nearestCubicRoot(const mpq_class& p, const mpq_class& q, const mpq_class& shown, mpfr_ptr out)
{
    const mpfr_prec_t bits = mpfr_get_prec(out);
    const mpq_class d = q * q / 4 + p * p * p / 27;
    std::vector<mpq_class> exact;
    if (p == 0 && q == 0)
        exact = {0};
    else if (d == 0)
        exact = {3 * q / p, -3 * q / (2 * p)};
    Big best(bits), x(bits), a(bits), b(bits), gap(bits), bestGap(bits);
    mpfr_set_inf(*bestGap, 1);
    const auto consider = [&] {
        mpfr_sub_q(*gap, *x, shown.get_mpq_t(), MPFR_RNDN);
        mpfr_abs(*gap, *gap, MPFR_RNDN);
        if (mpfr_less_p(*gap, *bestGap)) {
            mpfr_set(*bestGap, *gap, MPFR_RNDN);
            mpfr_set(*best, *x, MPFR_RNDN);
        }
    };
    for (const mpq_class& r : exact) {
        mpfr_set_q(*x, r.get_mpq_t(), MPFR_RNDN);
        consider();
    }
    if (exact.empty() && d > 0) {
        const mpq_class minusHalfQ = -q / 2;
        mpfr_set_q(*a, d.get_mpq_t(), MPFR_RNDN);
        mpfr_sqrt(*a, *a, MPFR_RNDN);
        mpfr_add_q(*b, *a, minusHalfQ.get_mpq_t(), MPFR_RNDN);
        mpfr_cbrt(*b, *b, MPFR_RNDN);
        mpfr_neg(*a, *a, MPFR_RNDN);
        mpfr_add_q(*a, *a, minusHalfQ.get_mpq_t(), MPFR_RNDN);
        mpfr_cbrt(*a, *a, MPFR_RNDN);
        mpfr_add(*x, *a, *b, MPFR_RNDN);
        consider();
    } else if (exact.empty()) {
        // r = 2√(−p/3), φ = arccos((3q/(2p))√(−3/p))/3, x = r cos(φ − 2πk/3)
        const mpq_class s = 3 * q / (2 * p);
        const mpq_class t = -3 / p;
        mpfr_set_q(*a, t.get_mpq_t(), MPFR_RNDN);
        mpfr_sqrt(*a, *a, MPFR_RNDN);
        mpfr_mul_q(*a, *a, s.get_mpq_t(), MPFR_RNDN);
        mpfr_acos(*a, *a, MPFR_RNDN);
        mpfr_div_ui(*a, *a, 3, MPFR_RNDN);
        for (unsigned long k = 0; k < 3; ++k) {
            mpfr_const_pi(*b, MPFR_RNDN);
            mpfr_mul_ui(*b, *b, 2 * k, MPFR_RNDN);
            mpfr_div_ui(*b, *b, 3, MPFR_RNDN);
            mpfr_sub(*x, *a, *b, MPFR_RNDN);
            mpfr_cos(*x, *x, MPFR_RNDN);
            mpfr_set_q(*b, mpq_class(-p / 3).get_mpq_t(), MPFR_RNDN);
            mpfr_sqrt(*b, *b, MPFR_RNDN);
            mpfr_mul(*x, *x, *b, MPFR_RNDN);
            mpfr_mul_ui(*x, *x, 2, MPFR_RNDN);
            consider();
        }
    }
    mpfr_set(out, *best, MPFR_RNDN);
}

// Where the cubic's box shows a decimal more than two units of its last digit (15 significant
// digits, 18 decimals at most) off the nearest real root, one line says so and quotes the box;
// where it is within half a unit, no line does. (Between the two either is right.)
void checkCubicBoxSentence(const Solution& s, const Known& facts, Report& report)
{
    if (facts.decimals.empty() || facts.decimals[0].empty())
        return;
    const std::string text = plainText(s);
    std::size_t quoting = 0;
    for (std::size_t at = text.find("窗口框中显示"); at != std::string::npos; at = text.find("窗口框中显示", at + 1))
        ++quoting;
    const ScannedNumber scanned = scanNumber(facts.decimals[0]);
    const auto shown = exact::readRational(facts.decimals[0]);
    if (!shown || scanned.denominator) {
        report.faults.push_back("the cubic's box shows «" + facts.decimals[0] + "»");
        return;
    }
    const auto bitsOf = [](const mpq_class& v) { return mpz_sizeinbase(v.get_num_mpz_t(), 2) + mpz_sizeinbase(v.get_den_mpz_t(), 2); };
    Big root(static_cast<mpfr_prec_t>(512 + 4 * (bitsOf(facts.k[0]) + bitsOf(facts.k[1]))));
    nearestCubicRoot(facts.k[0], facts.k[1], *shown, *root);
    // The unit of the box's last digit, from the size of what it shows.
    const double magnitude = std::fabs(shown->get_d());
    const int exponent = magnitude == 0 ? -18 : std::max(-18, static_cast<int>(std::floor(std::log10(magnitude))) - 14);
    Big gap(mpfr_get_prec(*root)), unit(64);
    mpfr_sub_q(*gap, *root, shown->get_mpq_t(), MPFR_RNDN);
    mpfr_abs(*gap, *gap, MPFR_RNDN);
    mpfr_set_ui(*unit, 10, MPFR_RNDN);
    mpfr_pow_si(*unit, *unit, exponent, MPFR_RNDN);
    mpfr_div(*gap, *gap, *unit, MPFR_RNDN);
    const bool off = mpfr_cmp_ui(*gap, 2) > 0;
    const bool close = mpfr_cmp_d(*gap, 0.5) <= 0;
    if ((off && quoting != 1) || (close && quoting != 0))
        report.faults.push_back(std::to_string(quoting) + " lines on the box's «" + facts.decimals[0] + "», " +
                                std::to_string(mpfr_get_d(*gap, MPFR_RNDN)) + " units off");
    else if (quoting == 1 && text.find(asQuoted(facts.decimals[0])) == std::string::npos)
        report.faults.push_back("the line on the box does not quote «" + asQuoted(facts.decimals[0]) + "»");
}

void run(const PanelRun& panelRun)
{
    Draw draw(panelRun.seed);
    const std::size_t boxes = panels::inputCount(panelRun.panel);
    int solutions = 0, relations = 0, unchecked = 0, loose = 0, failing = 0;
    // Each kind of fault: how often, and the first input that showed it.
    std::map<std::string, std::pair<int, std::string>> kinds;
    for (int n = 0; n < kInputs; ++n) {
        const Input input = panelRun.input(draw);
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < boxes; ++i)
            texts.push_back(draw.text(input.k[i]));
        // Now and then a box that the steps refuse: a zero denominator, or past the size rule
        // (which products of large coefficients also reach).
        if (draw.chance(2)) {
            static constexpr const char* kRefused[] = {"1/0", "0/0", "1234567890123456789012345678901", "1E31", "&H" "10000000000000000000000000"};
            texts[static_cast<std::size_t>(draw.between(0, static_cast<long>(boxes) - 1))] = kRefused[draw.between(0, 4)];
        }
        const bool refused = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
            const ScannedNumber number = scanNumber(t);
            return !exact::withinSizeRule(number) || (number.denominator && std::isnan(readNumber(t)));
        });
        const std::vector<std::string_view> views(texts.begin(), texts.end());
        std::vector<Method> offered = methods(panelRun.panel, views);
        std::vector<std::pair<Method, Report>> reports;
        if (refused) {
            const Solution s = solve(panelRun.panel, views);
            Report report;
            if (!offered.empty() || s.lines.size() != 1 || !s.roots.empty() || plainText(s).empty())
                report.faults.push_back("refused texts get more than their one line");
            contract::checkWriters(s, report);
            if (!report.faults.empty())
                reports.emplace_back(s.method, std::move(report));
            offered.clear();
        } else if (offered.empty()) {
            reports.emplace_back(Method::Transposing, Report{{"no method offered"}, 0, 0, 0});
        }
        const Known facts = refused ? Known{} : known(panelRun.panel, input.k, views);
        const auto many = refused ? std::vector<std::vector<mpq_class>>{} : solutionsOfMany(panelRun.panel, input.k);
        for (const Method m : offered) {
            const Solution s = solve(panelRun.panel, views, m);
            Report report;
            if (s.method != m || s.methods != offered)
                report.faults.push_back("solve did not take the method it offered");
            contract::checkRelations(s, facts.decimals, report, many);
            contract::checkRoots(s, facts, report);
            contract::checkWriters(s, report);
            if (panelRun.panel == Panel::Linear || panelRun.panel == Panel::Quadratic) {
                contract::checkApproximations(s, facts.decimals, report);
                checkRootBoxSentence(s, facts, report);
            }
            if (panelRun.panel == Panel::System)
                checkBoxSentence(s, facts, report);
            if (panelRun.panel == Panel::Cubic) {
                contract::checkApproximations(s, facts.decimals, report);
                checkCubicBoxSentence(s, facts, report);
            }
            ++solutions;
            relations += report.relations;
            unchecked += report.unchecked;
            loose += report.loose;
            if (!report.faults.empty())
                reports.emplace_back(m, std::move(report));
        }
        for (const auto& [m, report] : reports) {
            ++failing;
            for (const std::string& fault : report.faults) {
                auto& [count, example] = kinds[std::string(methodName(m)) + ": " + kind(fault)];
                if (count++ == 0)
                    example = joined(texts) + std::string(methodName(m)) + ": " + fault + "\n" +
                              plainText(solve(panelRun.panel, views, m));
            }
        }
    }
    std::string examples;
    for (const auto& [k, entry] : kinds)
        examples += std::to_string(entry.first) + " × " + k + "\n  e.g. " + entry.second + "\n";
    EXPECT_EQ(failing, 0) << examples;
    EXPECT_GT(relations, solutions) << "hardly any relation was checked";
    ::testing::Test::RecordProperty("solutions", solutions);
    ::testing::Test::RecordProperty("relations", relations);
    ::testing::Test::RecordProperty("unchecked", unchecked);
    ::testing::Test::RecordProperty("loose", loose);
}

TEST(StepsPropertyTest, LinearSolutionsKeepTheirPromise) { run({Panel::Linear, linearInput, 0x11}); }
TEST(StepsPropertyTest, QuadraticSolutionsKeepTheirPromise) { run({Panel::Quadratic, quadraticInput, 0x22}); }
TEST(StepsPropertyTest, CubicSolutionsKeepTheirPromise) { run({Panel::Cubic, cubicInput, 0x33}); }
TEST(StepsPropertyTest, SystemSolutionsKeepTheirPromise) { run({Panel::System, systemInput, 0x44}); }

} // namespace
} // namespace kemvar::steps
