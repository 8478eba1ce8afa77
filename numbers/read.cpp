#include "numbers/numbers.h"

#include "numbers/double_parts.h"
#include "numbers/narrowing.h"
#include "numbers/quotient.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Box text to number: readNumber and scanNumber, and readEnd and readsWhole from the same walk.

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

[[gnu::always_inline]] inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

using detail::isAscii;
using detail::withNarrowed;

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

    // Whether the walk stopped at a form that the first step narrows (a full-width form, «÷»,
    // a space separator, a dash, a format character), which may have continued the number.
    bool atWideForm() const
    {
        return pos_ < text_.size() && !isAscii(text_[pos_]) &&
            detail::formAt(text_.data() + pos_, text_.size() - pos_).length != 0;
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
    for (std::uint8_t i = 0; i < 10; ++i)
        values[std::size_t{'0'} + i] = i;
    for (std::uint8_t i = 0; i < 6; ++i) {
        values[std::size_t{'A'} + i] = static_cast<std::uint8_t>(10 + i);
        values[std::size_t{'a'} + i] = static_cast<std::uint8_t>(10 + i);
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
    int base = 10;         // 16 or 8 after "&H" or "&O"; 0 after "&" and anything else
    bool negative = false; // a "-" before decimal digits
    bool sawDigit = false;
    char digits[kKeptDigits];    // significant digits, leading zeros dropped: the first kKeptDigits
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
    explicit DigitKeeper(Walk& walk) : walk_(walk), digits_(walk.digits) { }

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
    in.takeWhile([base](char c) { return digitValue(c, base) >= 0; },
                 [&](char c) {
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

// A fraction's value, once both walks are done on the same text.
double fractionValue(std::string_view text, const Walk& above, Cursor slash, const Walk& below)
{
    std::string aboveStorage;
    std::string belowStorage;
    const std::string_view n = allDigits(above, mantissa(Cursor(text)), aboveStorage);
    slash.advance();
    const std::string_view m = allDigits(below, mantissa(slash), belowStorage);
    return detail::quotientValue(n, above.exponent, m, below.exponent, above.negative != below.negative);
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
        return detail::typedOffset(text, scan.stop, scanAscii(ascii).used);
    });
}

bool readsWhole(std::string_view text)
{
    for (std::size_t at = readEnd(text); at < text.size();) {
        const detail::Form form =
            isAscii(text[at]) ? detail::Form{1, text[at]} : detail::formAt(text.data() + at, text.size() - at);
        if (form.length == 0 || !isBlank(form.ascii))
            return false;
        at += form.length;
    }
    return true;
}

} // namespace kemvar
