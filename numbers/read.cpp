#include "numbers/numbers.h"

#include "numbers/double_parts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Box text to number: readNumber and scanNumber.

namespace kemvar {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The smallest helpers are always inlined: an instrumented build (the fuzzers, which read
// dozens of boxes for every input) would otherwise call them for every character.
[[gnu::always_inline]] inline bool isBlank(char c)
{
    constexpr std::uint64_t kBlanks = 1ull << ' ' | 1ull << '\t' | 1ull << '\r' | 1ull << '\n';
    const auto code = static_cast<unsigned char>(c);
    return code <= ' ' && (kBlanks >> code & 1) != 0;
}

[[gnu::always_inline]] inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

[[gnu::always_inline]] inline bool isAscii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

constexpr std::size_t kWideLength = 3;

// The ASCII character that a three-byte UTF-8 sequence, taken as one 24-bit number, stands
// for: the full-width forms U+FF01 to U+FF5E, the ideographic space U+3000 (a blank), the
// ideographic full stop U+3002 (the point) and the minus sign U+2212, which input methods and
// pasted documents give. '\0' for any other sequence. Each of these characters has exactly
// one encoding, so comparing raw bytes needs no decoding.
char narrowSequence(std::uint32_t bytes)
{
    // U+FF01..U+FF3F is EF BC 81..BF and U+FF40..U+FF5E is EF BD 80..9E.
    if (bytes - 0xEFBC81u <= 0xEFBCBFu - 0xEFBC81u)
        return static_cast<char>(bytes - 0xEFBC81u + 0x21u);
    if (bytes - 0xEFBD80u <= 0xEFBD9Eu - 0xEFBD80u)
        return static_cast<char>(bytes - 0xEFBD80u + 0x60u);
    switch (bytes) {
    case 0xE38080u:
        return ' ';
    case 0xE38082u:
        return '.';
    case 0xE28892u:
        return '-';
    default:
        return '\0';
    }
}

std::uint32_t sequenceAt(const char* at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(at[0])) << 16
           | static_cast<std::uint32_t>(static_cast<unsigned char>(at[1])) << 8
           | static_cast<unsigned char>(at[2]);
}

// U+00F7 DIVISION SIGN «÷», read as "/"; the only two-byte form.
bool isDivisionSign(const char* at, std::size_t left)
{
    return left >= 2 && at[0] == '\xC3' && at[1] == '\xB7';
}

// The length of the form at `at` that is read as an ASCII character, which goes into
// `ascii`; 0 for any other non-ASCII character.
std::size_t narrowForm(const char* at, std::size_t left, char& ascii)
{
    if (left >= kWideLength && (ascii = narrowSequence(sequenceAt(at))) != '\0')
        return kWideLength;
    if (isDivisionSign(at, left)) {
        ascii = '/';
        return 2;
    }
    return 0;
}

// Writes the text from `from` on into `out` with its wide forms narrowed, cut at the first
// other non-ASCII character (where any number would end anyway), and gives its length.
// `out` has room for text.size() characters, which is always enough.
std::size_t narrowInto(std::string_view text, std::size_t from, char* out)
{
    const char* const in = text.data();
    const std::size_t size = text.size();
    std::copy_n(in, from, out);
    std::size_t read = from;
    std::size_t written = from;
    while (read < size) {
        char ascii = in[read];
        if (isAscii(ascii)) {
            ++read;
        } else {
            const std::size_t length = narrowForm(in + read, size - read, ascii);
            if (length == 0)
                break;
            read += length;
        }
        out[written++] = ascii;
    }
    return written;
}

// Hands `use` the narrowed text; short texts, which are nearly all, are narrowed on the stack.
template <class Use>
auto withNarrowed(std::string_view text, std::size_t from, Use use)
{
    constexpr std::size_t kShort = 128;
    if (text.size() <= kShort) {
        char buffer[kShort];
        return use(std::string_view(buffer, narrowInto(text, from, buffer)));
    }
    const auto buffer = std::make_unique_for_overwrite<char[]>(text.size());
    return use(std::string_view(buffer.get(), narrowInto(text, from, buffer.get())));
}

// Walks ASCII text as if its blanks had been taken out, so that « 1 2 » is seen as «12»
// without copying it. A non-ASCII byte is handed out as it is; no rule accepts it, so the
// walk stops there, and the caller sees whether it was a wide form.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) { skipBlanks(); }

    // '\0' at the end, which no rule below accepts.
    [[gnu::always_inline]] char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    [[gnu::always_inline]] void advance()
    {
        ++pos_;
        skipBlanks();
    }

    // Whether the walk stopped at a wide form (or «÷»), which may have continued the number.
    bool atWideForm() const
    {
        char ascii;
        return pos_ < text_.size() && !isAscii(text_[pos_]) && narrowForm(text_.data() + pos_, text_.size() - pos_, ascii) != 0;
    }

    // Hands each character that `accepts` takes to `use`, blanks between them dropped, up to the
    // first other one. One test of each character where peek and advance would take three.
    template <class Accepts, class Use>
    [[gnu::always_inline]] void takeWhile(Accepts accepts, Use use)
    {
        std::size_t pos = pos_;
        for (; pos < text_.size(); ++pos) {
            const char c = text_[pos];
            if (accepts(c)) [[likely]]
                use(c);
            else if (!isBlank(c))
                break;
        }
        pos_ = pos;
    }

    std::size_t position() const { return pos_; }

private:
    [[gnu::always_inline]] void skipBlanks()
    {
        std::size_t pos = pos_;
        while (pos < text_.size() && isBlank(text_[pos]))
            ++pos;
        pos_ = pos;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Hexadecimal digit values by character, 16 for anything else.
constexpr auto kDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(16);
    for (int i = 0; i < 10; ++i)
        values['0' + i] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
        values['A' + i] = static_cast<std::uint8_t>(10 + i);
        values['a' + i] = static_cast<std::uint8_t>(10 + i);
    }
    return values;
}();

[[gnu::always_inline]] inline int digitValue(char c, int base)
{
    const int value = kDigitValues[static_cast<unsigned char>(c)];
    return value < base ? value : -1;
}

// Past 767 significant digits a decimal can no longer change which double is nearest, except
// through whether anything non-zero follows; a final 1 records that. This keeps the text
// handed to from_chars short, whatever the length of the input. For base 8 and 16 far fewer
// digits fill a double.
constexpr std::size_t kKeptDigits = 800;

// Caps the exponent's digits long before an int64 could overflow; any exponent this large
// is out of range whatever digits precede it.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

// The number as written, before anything is rounded: what readNumber and scanNumber share.
struct Walk {
    int base = 10;          // 16 or 8 after "&H" or "&O"; 0 after "&" and anything else
    bool negative = false;  // a "-" before decimal digits
    bool sawDigit = false;
    char digits[kKeptDigits]; // significant digits, leading zeros dropped: the first kKeptDigits
    std::size_t significant = 0; // all of them, trailing zeros included
    bool sticky = false;         // a non-zero digit past kKeptDigits
    std::int64_t exponent = 0;   // the value is 0.<digits> * base^exponent
    std::size_t end = 0;         // past the last character used, and any blanks after it

    // Significant digits up to the last non-zero one; past kKeptDigits, up to the last digit.
    std::size_t withoutTrailingZeros() const
    {
        if (sticky)
            return significant;
        std::size_t count = std::min(significant, kKeptDigits);
        while (count > 0 && digits[count - 1] == '0')
            --count;
        return count;
    }
};

// The walking loops keep their counts in locals and store them once at the end: stores
// into the digit buffer could otherwise alias the counts and force them through memory on
// every digit.
class DigitKeeper {
public:
    explicit DigitKeeper(Walk& walk) : walk_(walk), digits_(walk.digits) {}

    [[gnu::always_inline]] void keep(char c)
    {
        if (significant_ < kKeptDigits)
            digits_[significant_] = c;
        else if (c != '0')
            sticky_ = true;
        ++significant_;
    }

    std::size_t significant() const { return significant_; }

    void store()
    {
        walk_.significant = significant_;
        walk_.sticky = sticky_;
    }

private:
    Walk& walk_;
    char* digits_;
    std::size_t significant_ = 0;
    bool sticky_ = false;
};

// The walks take the cursor by value and give it back, so that its position stays in a
// register too.
Cursor walkWhole(Cursor in, Walk& walk)
{
    DigitKeeper kept(walk);
    bool sawDigit = false;
    const int base = walk.base;
    in.takeWhile([base](char c) { return digitValue(c, base) >= 0; }, [&](char c) {
        sawDigit = true;
        if (kept.significant() != 0 || c != '0')
            kept.keep(c);
    });
    kept.store();
    walk.sawDigit = sawDigit;
    walk.exponent = static_cast<std::int64_t>(walk.significant);
    if (sawDigit)
        walk.end = in.position();
    return in;
}

// Inlined into the number's walk, which every text that is not plain takes: as a call,
// its cursor would travel through memory.
[[gnu::always_inline]] inline Cursor walkDecimal(Cursor in, Walk& walk)
{
    if (in.peek() == '+' || in.peek() == '-') {
        walk.negative = in.peek() == '-';
        in.advance();
    }
    DigitKeeper kept(walk);
    bool sawDigit = false;
    std::int64_t exponent = 0;
    in.takeWhile(isDigit, [&](char c) {
        sawDigit = true;
        if (kept.significant() == 0 && c == '0')
            return;
        kept.keep(c);
        ++exponent;
    });
    if (in.peek() == '.') {
        in.advance();
        in.takeWhile(isDigit, [&](char c) {
            sawDigit = true;
            if (kept.significant() == 0 && c == '0')
                --exponent;
            else
                kept.keep(c);
        });
    }
    kept.store();
    walk.sawDigit = sawDigit;
    if (!sawDigit)
        return in;
    walk.end = in.position();

    if (const char c = in.peek(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        in.advance();
        bool exponentNegative = false;
        if (in.peek() == '+' || in.peek() == '-') {
            exponentNegative = in.peek() == '-';
            in.advance();
        }
        // Without digits the letter does not belong to the number («3E» is 3).
        std::int64_t written = 0;
        const std::size_t before = in.position();
        in.takeWhile(isDigit, [&written](char d) { written = std::min(written * 10 + (d - '0'), kExponentCap); });
        exponent += exponentNegative ? -written : written;
        if (in.position() != before)
            walk.end = in.position();
    }
    walk.exponent = exponent;
    return in;
}

Cursor walkNumber(Cursor in, Walk& walk)
{
    if (in.peek() != '&')
        return walkDecimal(in, walk);
    in.advance();
    const char radix = in.peek();
    walk.base = radix == 'H' || radix == 'h' ? 16 : radix == 'O' || radix == 'o' ? 8 : 0;
    if (walk.base == 0)
        return in;
    in.advance();
    return walkWhole(in, walk);
}

// A whole number of any length in base 8 or 16, rounded to the nearest double. The first
// 61 or more bits are kept; of the rest only whether any is set can change the rounding, and
// a sticky bit far below the rounding position keeps that.
double wholeValue(const Walk& walk)
{
    const int bitsPerDigit = walk.base == 16 ? 4 : 3;
    const std::size_t kept = std::min(walk.significant, kKeptDigits);
    std::uint64_t top = 0;
    std::size_t used = 0;
    for (; used < kept && top >> (64 - bitsPerDigit) == 0; ++used)
        top = top << bitsPerDigit | static_cast<std::uint64_t>(digitValue(walk.digits[used], walk.base));
    const bool sticky = walk.withoutTrailingZeros() > used;
    const auto droppedBits = static_cast<std::int64_t>(walk.significant - used) * bitsPerDigit;
    if (top == 0)
        return 0;
    const int topBits = 64 - std::countl_zero(top);
    if (topBits + droppedBits > 1024)
        return kInfinity;
    // Converting rounds once, to nearest; scaling by a power of two is exact, or becomes the
    // infinity that the rounding asks for when it carries up to 2^1024.
    const double rounded = static_cast<double>(top | static_cast<std::uint64_t>(sticky));
    const double scale = detail::powerOfTwo(static_cast<int>(droppedBits));
    return rounded * scale;
}

double decimalValue(const Walk& walk)
{
    const double zero = walk.negative ? -0.0 : 0.0;
    const double infinity = walk.negative ? -kInfinity : kInfinity;
    if (!walk.sawDigit)
        return 0;
    if (walk.significant == 0)
        return zero;
    // 0.1e310 is past the largest double and 0.999e-330 below half the smallest.
    if (walk.exponent > 310)
        return infinity;
    if (walk.exponent < -330)
        return zero;

    // Rebuilt as "0.<significant digits>e<exponent>".
    char buffer[kKeptDigits + 32];
    buffer[0] = '0';
    buffer[1] = '.';
    char* end = std::copy_n(walk.digits, std::min(walk.significant, kKeptDigits), buffer + 2);
    if (walk.sticky)
        *end++ = '1';
    *end++ = 'e';
    end = std::to_chars(end, buffer + sizeof buffer, walk.exponent).ptr;

    double value = 0;
    const auto result = std::from_chars(buffer, end, value);
    if (result.ec == std::errc::result_out_of_range)
        return walk.exponent > 0 ? infinity : zero;
    return walk.negative ? -value : value;
}

double walkedValue(const Walk& walk)
{
    switch (walk.base) {
    case 10:
        return decimalValue(walk);
    case 16:
    case 8:
        return wholeValue(walk);
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- fractions

// Whether a "/" at `in`, where the walk stopped, follows the walk's decimal directly: the
// character before it is a digit or the point. After an exponent letter without digits
// («1E/2») the number ended before the letter, so no fraction starts there.
bool startsFraction(std::string_view text, const Walk& walk, Cursor in)
{
    if (in.peek() != '/' || walk.base != 10 || !walk.sawDigit)
        return false;
    std::size_t before = in.position();
    while (before > 0 && isBlank(text[before - 1]))
        --before;
    return before > 0 && (isDigit(text[before - 1]) || text[before - 1] == '.');
}

// Walks the denominator after the "/" at `slash`.
Cursor walkDenominator(Cursor slash, Walk& below)
{
    slash.advance();
    return walkDecimal(slash, below);
}

// Past the sign, where the digits of the decimal at `from` begin.
Cursor mantissa(Cursor from)
{
    if (from.peek() == '+' || from.peek() == '-')
        from.advance();
    return from;
}

// The significant digits of a walked decimal without trailing zeros, all of them: the walk
// kept the first kKeptDigits, and the rest are read again from the text. A quotient, unlike a
// single decimal, can depend on every digit.
std::string_view allDigits(const Walk& walk, Cursor from, std::string& storage)
{
    const std::size_t count = walk.withoutTrailingZeros();
    if (count <= kKeptDigits)
        return {walk.digits, count};
    storage.reserve(count);
    for (; storage.size() < count; from.advance()) {
        const char c = from.peek();
        if (isDigit(c) && (c != '0' || !storage.empty()))
            storage += c;
    }
    while (storage.back() == '0')
        storage.pop_back();
    return storage;
}

// Whole numbers in base 10^9, lowest limb first: decimal digits go in and come out without
// any conversion, and the one division a fraction needs stays linear in its length.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t kLimbBase = 1'000'000'000;
constexpr int kLimbDigits = 9;

// `digits` followed by `zeros` zeros.
Limbs limbsOf(std::string_view digits, std::size_t zeros)
{
    static constexpr std::uint32_t kPowers[kLimbDigits] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};
    const std::size_t length = digits.size() + zeros;
    Limbs limbs((length + kLimbDigits - 1) / kLimbDigits, 0);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t power = length - 1 - i;
        limbs[power / kLimbDigits] += static_cast<std::uint32_t>(digits[i] - '0') * kPowers[power % kLimbDigits];
    }
    while (!limbs.empty() && limbs.back() == 0)
        limbs.pop_back();
    return limbs;
}

// Multiplies in place by a factor below the base; the result has one limb more.
void multiplyBy(Limbs& limbs, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % kLimbBase);
        carry = product / kLimbBase;
    }
    limbs.push_back(static_cast<std::uint32_t>(carry));
}

// The quotient u / v for v without leading zero limbs and not zero, and whether a remainder
// is left. Long division as Knuth gives it (TAOCP 4.3.1, algorithm D), in base 10^9.
Limbs divide(Limbs u, Limbs v, bool& remainder)
{
    const std::size_t n = v.size();
    if (u.size() < n) {
        remainder = !u.empty();
        return {};
    }
    const std::size_t m = u.size() - n;
    Limbs q(m + 1, 0);
    if (n == 1) {
        std::uint64_t rest = 0;
        for (std::size_t i = u.size(); i-- > 0;) {
            const std::uint64_t current = rest * kLimbBase + u[i];
            q[i] = static_cast<std::uint32_t>(current / v[0]);
            rest = current % v[0];
        }
        remainder = rest != 0;
        return q;
    }
    // With the divisor's top limb at least half the base, each trial digit is at most two
    // too large.
    const auto scale = static_cast<std::uint32_t>(kLimbBase / (std::uint64_t{v[n - 1]} + 1));
    multiplyBy(u, scale);
    multiplyBy(v, scale);
    v.pop_back();
    const std::uint64_t top = v[n - 1];
    const std::uint64_t next = v[n - 2];
    for (std::size_t j = m + 1; j-- > 0;) {
        const std::uint64_t head = std::uint64_t{u[j + n]} * kLimbBase + u[j + n - 1];
        std::uint64_t digit = head / top;
        std::uint64_t rest = head % top;
        while (digit >= kLimbBase || digit * next > rest * kLimbBase + u[j + n - 2]) {
            --digit;
            rest += top;
            if (rest >= kLimbBase)
                break;
        }
        // u[j, j + n] -= digit * v
        std::uint64_t carry = 0;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t product = digit * v[i] + carry;
            carry = product / kLimbBase;
            std::int64_t difference = std::int64_t{u[i + j]} - static_cast<std::int64_t>(product % kLimbBase) + borrow;
            borrow = difference < 0 ? -1 : 0;
            u[i + j] = static_cast<std::uint32_t>(difference < 0 ? difference + kLimbBase : difference);
        }
        const std::int64_t last = std::int64_t{u[j + n]} - static_cast<std::int64_t>(carry) + borrow;
        if (last >= 0) {
            u[j + n] = static_cast<std::uint32_t>(last);
        } else {
            // One too large after all: add v back once.
            --digit;
            std::uint64_t sum = 0;
            for (std::size_t i = 0; i < n; ++i) {
                sum += std::uint64_t{u[i + j]} + v[i];
                u[i + j] = static_cast<std::uint32_t>(sum % kLimbBase);
                sum /= kLimbBase;
            }
            // The carry out of the top cancels the borrow.
            u[j + n] = static_cast<std::uint32_t>(last + static_cast<std::int64_t>(sum));
        }
        q[j] = static_cast<std::uint32_t>(digit);
    }
    remainder = std::any_of(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(n), [](std::uint32_t limb) { return limb != 0; });
    return q;
}

// A fraction's parts as whole numbers: the quotient is n / m * 10^scale.
struct Parts {
    std::string_view n;
    std::string_view m;
    std::int64_t scale;

    // floor(Q * 10^k), and whether anything is left.
    Limbs scaled(std::int64_t k, bool& remainder) const
    {
        const std::int64_t shift = scale + k;
        return divide(limbsOf(n, static_cast<std::size_t>(std::max<std::int64_t>(shift, 0))),
                      limbsOf(m, static_cast<std::size_t>(std::max<std::int64_t>(-shift, 0))), remainder);
    }
};

// The double nearest to digits * 10^-k, or nothing where that is beyond the range.
std::optional<double> nearest(std::string& digits, std::int64_t k)
{
    if (digits.empty())
        digits += '0';
    digits += 'e';
    digits += std::to_string(-k);
    double value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc{})
        return std::nullopt;
    return value;
}

std::optional<double> nearest(std::uint64_t whole, std::int64_t k)
{
    char text[64];
    char* end = std::to_chars(text, text + 32, whole).ptr; // 20 digits at most
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, -k).ptr;
    double value = 0;
    if (std::from_chars(text, end, value).ec != std::errc{})
        return std::nullopt;
    return value;
}

std::string decimalDigits(const Limbs& q)
{
    std::string text;
    text.reserve(q.size() * kLimbDigits + 32);
    std::size_t top = q.size();
    while (top > 0 && q[top - 1] == 0)
        --top;
    char limb[16];
    for (std::size_t i = top; i-- > 0;) {
        const char* const end = std::to_chars(limb, limb + sizeof limb, q[i]).ptr;
        if (i + 1 != top)
            text.append(static_cast<std::size_t>(kLimbDigits - (end - limb)), '0');
        text.append(static_cast<const char*>(limb), end);
    }
    return text;
}

// Parts of up to 19 digits are whole numbers below 2^64, and the quotient's first pass
// needs no limbs for them.
constexpr std::size_t kWholeDigits = 19;

std::uint64_t wholeOf(std::string_view digits)
{
    std::uint64_t whole = 0;
    for (const char c : digits)
        whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    return whole;
}

// n / m * 10^scale where the power of ten joins whichever part it multiplies and both then
// are doubles exactly: an IEEE division rounds once, to nearest with ties to even, which is
// what the long road gives. Nearly every fraction typed is of this kind.
std::optional<double> exactPartsQuotient(std::uint64_t n, std::uint64_t m, std::int64_t scale)
{
    // 10^k is 5^k * 2^k, and 5^22 is the last power of five below 2^53; the twos are exact.
    static constexpr auto kPowersOfFive = [] {
        std::array<std::uint64_t, 23> powers{};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 5;
        return powers;
    }();
    constexpr std::uint64_t kExact = std::uint64_t{1} << detail::kSignificandBits;
    const std::uint64_t power = scale < 0 ? 0 - static_cast<std::uint64_t>(scale) : static_cast<std::uint64_t>(scale);
    if (power >= kPowersOfFive.size())
        return std::nullopt;
    std::uint64_t& scaled = scale < 0 ? m : n;
    if (__builtin_mul_overflow(scaled, kPowersOfFive[power], &scaled) || n > kExact || m > kExact)
        return std::nullopt;
    const double twos = detail::powerOfTwo(static_cast<int>(power));
    const double above = static_cast<double>(n) * (scale < 0 ? 1.0 : twos);
    const double below = static_cast<double>(m) * (scale < 0 ? twos : 1.0);
    return above / below;
}

// floor(n * 10^shift / m), where that is below 10^19, and whether anything is left.
std::uint64_t wholeQuotient(std::uint64_t n, std::uint64_t m, std::int64_t shift, bool& remainder)
{
    __extension__ using Wide = unsigned __int128;
    static constexpr auto kPowersOfTen = [] {
        std::array<std::uint64_t, 20> powers{};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    const auto high = static_cast<std::size_t>(shift) / 2;
    const auto low = static_cast<std::size_t>(shift) - high;
    // Below 10^19 * m, so below 2^128.
    const Wide above = Wide{n} * kPowersOfTen[high] * kPowersOfTen[low];
    remainder = above % m != 0;
    return static_cast<std::uint64_t>(above / m);
}

// The double nearest to (0.<n> * 10^nExponent) / (0.<m> * 10^mExponent), digits without
// leading or trailing zeros; NaN for a zero denominator.
//
// Where both parts and the power of ten are exact doubles, one division does. Otherwise
// first the quotient Q is taken to 18 or 19 digits, as floor(Q * 10^c): where both ends of
// [floor(Q * 10^c), floor(Q * 10^c) + 1) * 10^-c round to the same double, so does Q, since
// rounding keeps order. Nearly every quotient ends there. Otherwise Q is taken exactly to k
// decimals, with k chosen so that every point half-way between two doubles near Q is a
// multiple of 10^-k. Then no half-way point lies strictly between floor(Q * 10^k) and the
// next whole number, so those digits, with a final 1 where something was left, round as Q
// does, and from_chars does that one rounding.
double quotientValue(std::string_view n, std::int64_t nExponent, std::string_view m, std::int64_t mExponent, bool negative)
{
    if (m.empty())
        return std::numeric_limits<double>::quiet_NaN();
    const double zero = negative ? -0.0 : 0.0;
    const double infinity = negative ? -kInfinity : kInfinity;
    if (n.empty())
        return zero;
    // 10^t < Q < 10^(t + 2).
    const std::int64_t t = nExponent - mExponent - 1;
    if (t >= 309)
        return infinity;
    if (t <= -326)
        return zero;
    const Parts parts{n, m, nExponent - static_cast<std::int64_t>(n.size()) - mExponent + static_cast<std::int64_t>(m.size())};
    const bool whole64 = n.size() <= kWholeDigits && m.size() <= kWholeDigits;
    const std::uint64_t nWhole = whole64 ? wholeOf(n) : 0;
    const std::uint64_t mWhole = whole64 ? wholeOf(m) : 0;
    if (whole64) {
        if (const auto value = exactPartsQuotient(nWhole, mWhole, parts.scale))
            return negative ? -*value : *value;
    }

    bool remainder = false;
    const std::int64_t coarse = 17 - t; // 10^17 < Q * 10^coarse < 10^19, below 2^64
    std::uint64_t whole = 0;
    if (whole64) {
        // The shift is m.size() - n.size() + 18, from 0 to 36.
        whole = wholeQuotient(nWhole, mWhole, parts.scale + coarse, remainder);
    } else {
        const Limbs scaled = parts.scaled(coarse, remainder);
        for (auto limb = scaled.rbegin(); limb != scaled.rend(); ++limb)
            whole = whole * kLimbBase + *limb;
    }
    const auto lowValue = nearest(whole, coarse);
    if (lowValue && (!remainder || nearest(whole + 1, coarse) == lowValue))
        return negative ? -*lowValue : *lowValue;
    // Beyond the range above already at the lower end, so Q is too.
    if (!lowValue && t >= 0)
        return infinity;

    // Q >= 2^lowBinary; there half-way points are multiples of 2^(lowBinary - 53), and
    // everywhere multiples of 2^-1075. A multiple of 2^-j is one of 10^-j.
    const std::int64_t lowBinary = (t * 3'321'929 - 999'999) / 1'000'000 - 1; // below t * log2(10)
    const std::int64_t k = std::clamp<std::int64_t>(detail::kSignificandBits - lowBinary, 0, 1 - detail::kLowestExponent);
    std::string digits = decimalDigits(parts.scaled(k, remainder));
    if (remainder)
        digits += '1';
    const auto value = nearest(digits, k + (remainder ? 1 : 0));
    if (!value)
        return t >= 0 ? infinity : zero;
    return negative ? -*value : *value;
}

// A fraction's value, once both walks are done on the same text.
double fractionValue(std::string_view text, const Walk& above, Cursor slash, const Walk& below)
{
    std::string aboveStorage;
    std::string belowStorage;
    const std::string_view n = allDigits(above, mantissa(Cursor(text)), aboveStorage);
    slash.advance();
    const std::string_view m = allDigits(below, mantissa(slash), belowStorage);
    return quotientValue(n, above.exponent, m, below.exponent, above.negative != below.negative);
}

// Text that from_chars reads exactly as the walk would, which is nearly all that is
// typed: blanks around it at most, a sign at most, a digit or a point, and where from_chars
// stops neither a blank with more after it, nor a "D" exponent, nor an "E" that it refused,
// nor a "/", nor a character that may be a wide form.
// Anything else, and a range error (which does not say on which side the range was left),
// takes the full road.
std::optional<double> readPlain(std::string_view text)
{
    const char* first = text.data();
    const char* const last = first + text.size();
    while (first != last && isBlank(*first))
        ++first;
    const char* number = first;
    if (number != last && (*number == '+' || *number == '-'))
        ++number;
    if (number == last || !(isDigit(*number) || *number == '.'))
        return std::nullopt;
    if (*first == '+')
        first = number; // from_chars takes no "+"
    double value = 0;
    const auto [stop, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{})
        return std::nullopt;
    const char* rest = stop;
    while (rest != last && isBlank(*rest))
        ++rest;
    if (rest == last)
        return value;
    // A non-ASCII character may be a wide form that continues the number; a "/" may start a
    // fraction.
    if (rest != stop || *stop == 'E' || *stop == 'e' || *stop == 'D' || *stop == 'd' || *stop == '/' || !isAscii(*stop))
        return std::nullopt;
    return value;
}

// A text in which only ASCII has been walked.
double readAscii(std::string_view ascii);

// Where "/" follows the walked number: the denominator's walk and the fraction's value, or
// the narrowed text read again where that walk stopped at a wide form. Out of line, so that
// reading a plain number sets up no room for a second walk.
[[gnu::noinline]] double readFraction(std::string_view text, const Walk& walk, Cursor slash, bool narrowed)
{
    Walk below;
    const Cursor end = walkDenominator(slash, below);
    if (!narrowed && end.atWideForm())
        return withNarrowed(text, end.position(), readAscii);
    return below.sawDigit ? fractionValue(text, walk, slash, below) : walkedValue(walk);
}

// Whether a number may start at `c`, the first character past the blanks: a digit, a sign,
// the point, "&", or a byte of a wide form. Empty boxes and text that starts with anything
// else read as 0 with no walk.
bool mayStartNumber(char c)
{
    constexpr std::uint64_t kStarts = 0x03FF'0000'0000'0000ull | 1ull << '+' | 1ull << '-' | 1ull << '.' | 1ull << '&';
    const auto code = static_cast<unsigned char>(c);
    return code < 64 ? (kStarts >> code & 1) != 0 : !isAscii(c);
}

// The walk over text that readPlain did not take. Out of line, so that a plain read sets up
// no room for a walk.
[[gnu::noinline]] double readWalked(std::string_view text, Cursor start, bool narrowed)
{
    Walk walk;
    const Cursor in = walkNumber(start, walk);
    if (startsFraction(text, walk, in))
        return readFraction(text, walk, in, narrowed);
    if (narrowed || !in.atWideForm())
        return walkedValue(walk);
    return withNarrowed(text, in.position(), readAscii);
}

double readAscii(std::string_view ascii)
{
    if (const auto value = readPlain(ascii))
        return *value;
    const Cursor start(ascii);
    return mayStartNumber(start.peek()) ? readWalked(ascii, start, true) : 0;
}

// What the walks over ASCII text found, for scanNumber and readEnd.
struct AsciiScan {
    ScannedNumber number;
    std::size_t stop = 0; // where the walks stopped
    std::size_t used = 0; // past the last character of the number, blanks after it not counted
    bool atWideForm = false;
};

AsciiScan scanAscii(std::string_view ascii)
{
    const auto scan = [](const Walk& walk, ScannedDigits& part) {
        const std::size_t count = walk.base == 0 ? 0 : walk.withoutTrailingZeros();
        if (count == 0)
            return; // zero, or no number at all
        part.base = walk.base;
        part.negative = walk.negative;
        part.digits.assign(walk.digits, std::min(count, kKeptDigits));
        part.digitCount = count;
        part.exponent = walk.exponent;
    };
    const auto finish = [ascii](AsciiScan& result, Cursor end, std::size_t used) {
        result.stop = end.position();
        result.atWideForm = end.atWideForm();
        while (used > 0 && isBlank(ascii[used - 1]))
            --used;
        result.used = used;
    };
    AsciiScan result;
    Walk walk;
    const Cursor in = walkNumber(Cursor(ascii), walk);
    scan(walk, result.number);
    if (!startsFraction(ascii, walk, in)) {
        finish(result, in, walk.end);
        return result;
    }
    Walk below;
    const Cursor end = walkDenominator(in, below);
    finish(result, end, below.sawDigit ? below.end : walk.end);
    if (below.sawDigit && !result.atWideForm)
        scan(below, result.number.denominator.emplace());
    return result;
}

// The offset in `text` just past the character that became the narrowed text's character
// before `narrowedEnd`, narrowed from `from` on as narrowInto does.
std::size_t originalOffset(std::string_view text, std::size_t from, std::size_t narrowedEnd)
{
    if (narrowedEnd <= from)
        return narrowedEnd;
    std::size_t read = from;
    std::size_t written = from;
    while (written < narrowedEnd) {
        char ascii = text[read];
        read += isAscii(ascii) ? 1 : narrowForm(text.data() + read, text.size() - read, ascii);
        ++written;
    }
    return read;
}

} // namespace

// ASCII text is walked in place. Where the walk stops at a wide form, the text is narrowed
// and read again, so that the loops over digits stay as tight as for ASCII alone and the
// whole stays linear in the text's length.
double readNumber(std::string_view text)
{
    if (const auto value = readPlain(text))
        return *value;
    // Typed in full-width mode from the first character on: no walk can get anywhere first.
    if (!text.empty() && !isAscii(text.front()))
        return withNarrowed(text, 0, readAscii);
    const Cursor start(text);
    return mayStartNumber(start.peek()) ? readWalked(text, start, false) : 0;
}

ScannedNumber scanNumber(std::string_view text)
{
    AsciiScan scan = scanAscii(text);
    if (!scan.atWideForm)
        return std::move(scan.number);
    return withNarrowed(text, scan.stop, [](std::string_view ascii) { return scanAscii(ascii).number; });
}

std::size_t readEnd(std::string_view text)
{
    const AsciiScan scan = scanAscii(text);
    if (!scan.atWideForm)
        return scan.used;
    return withNarrowed(text, scan.stop, [text, &scan](std::string_view ascii) {
        return originalOffset(text, scan.stop, scanAscii(ascii).used);
    });
}

bool readsWhole(std::string_view text)
{
    for (std::size_t at = readEnd(text); at < text.size();) {
        char ascii = text[at];
        const std::size_t length = isAscii(ascii) ? 1 : narrowForm(text.data() + at, text.size() - at, ascii);
        if (length == 0 || !isBlank(ascii))
            return false;
        at += length;
    }
    return true;
}

} // namespace kemvar
