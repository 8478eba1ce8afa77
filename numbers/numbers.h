#pragma once

// Box text to Number and Number to box text.
//
// A Number is an IEEE 754 double. All texts are UTF-8. None of these functions
// throws (short of running out of memory for the text it returns), keeps state
// or depends on anything but its arguments and, for formatFixed without a
// separator, the decimal separator of the C locale (which the application sets
// from the user's environment at start-up).
//
// readNumber(text)
//   First the forms that Chinese input methods and pasted documents give are
//   read as ASCII: each full-width form U+FF01 to U+FF5E as the character
//   U+0021 to U+007E that it is the wide form of («２» as "2", «－» as "-",
//   «Ｅ» as "E", «＆» as "&"), U+3002 IDEOGRAPHIC FULL STOP «。» as "." and
//   U+00F7 DIVISION SIGN «÷» as "/" (as is «／», the full-width form).
//   Every space separator is a blank: U+00A0 NO-BREAK SPACE, U+1680, U+2000 to
//   U+200A (the em, en, thin and hair spaces among them), U+202F NARROW NO-BREAK
//   SPACE, U+205F and U+3000 IDEOGRAPHIC SPACE. The dash and minus forms read
//   as "-": U+2010 HYPHEN to U+2015 HORIZONTAL BAR («‐ ‑ ‒ – — ―»), U+2212
//   MINUS SIGN «−», U+FE63 SMALL HYPHEN-MINUS «﹣» and «－». Format characters
//   are dropped wherever they stand, as blanks are: U+00AD SOFT HYPHEN, U+200B
//   ZERO WIDTH SPACE to U+200F RIGHT-TO-LEFT MARK, the embeddings and overrides
//   U+202A to U+202E, U+2060 WORD JOINER to U+2064, the isolates U+2066 to
//   U+2069 and U+206A to U+206F, U+FEFF (the byte order mark), and the rest of
//   Unicode's (U+0600 to U+0605, U+061C, U+06DD, U+070F, U+0890, U+0891, U+08E2,
//   U+180E, U+FFF9 to U+FFFB, and those past U+FFFF, the tags among them). Any
//   other non-ASCII character, and any byte that is not UTF-8, stays what it
//   is, and ends the number.
//   Blanks, tabs, carriage returns and line feeds are dropped wherever they
//   stand. Then either "&H"/"&h" and hexadecimal digits, or "&O"/"&o" and octal
//   digits, of any length, read as a whole number (nearest double, never
//   negative); or a decimal: an optional sign, decimal digits with at most one
//   ".", and an optional exponent "E"/"D" (either case) with optional sign and
//   digits. Where "/" and a second decimal (its own sign allowed) follow a
//   decimal directly, the text is the fraction of the two; hexadecimal and
//   octal numbers take none. Reading stops at the first character that cannot
//   continue the number: after "/" without a decimal the number ends before
//   the "/", and a second "/" ends it after the denominator.
//   The result is the double nearest to the text read, for a fraction to the
//   exact quotient of the two decimals as written (one rounding; ties to
//   even), a zero keeping the text's sign («-0» is -0.0, «0/-5» too). No digit
//   read: 0. A fraction whose denominator is zero: NaN, the only text that
//   gives it. Beyond the double range: an infinity of the text's sign; below
//   it: the nearest double (0 or a subnormal). Exponents are read up to
//   10^15 in size, which for a single decimal is far out of range either
//   way. Linear in the length of the text.
//
//     «»  «abc»  «-»  «.»  «$5»   ->  0
//     « 1 2 »                     ->  12
//     «3E+6»  «1D2»  «1.5.2»      ->  3000000, 100, 1.5
//     «&H1F»  «&O17»  «&HFFFF»    ->  31, 15, 65535
//     «1E400»  «-1E400»           ->  +inf, -inf
//     «２»  «－３»  «１。５»  «３Ｄ２»  ->  2, -3, 1.5, 300
//     «＆Ｈ１Ｆ»  «　－　５　»  «1E−3»   ->  31, -5, 0.001
//     «１，５»  «中３»  «①»  «+−5»     ->  1, 0, 0, 0
//     «1{U+00A0}000»  «{U+2009}5»   ->  1000, 5
//     «–5»  «﹣5»  «1E—3»           ->  -5, -5, 0.001
//     «{U+200F}-5»  «{U+200B}5»  «1{U+00AD}5»  ->  -5, 5, 15
//     «{U+2028}5»  «﹘5»            ->  0, 0 (a line separator; a small em dash)
//     «1/2»  «1/-2»  «1/3»        ->  0.5, -0.5, the double nearest 1/3
//     «0.5/2»  «1E3/4»  «3/1.5»   ->  0.25, 250, 2
//     «１／２»  «1 / 2»  «1÷2»     ->  0.5, 0.5, 0.5
//     «3 1/2»                     ->  15.5 (blanks go first: 31/2)
//     «1/»  «1/x»  «/2»  «&H10/2»  ->  1, 1, 0, 16
//     «1/2/3»  «1/2abc»  «1E/2»   ->  0.5, 0.5, 1
//     «1/0»  «0/0»  «3/0.0»       ->  NaN
//     «1E300/1E-300»  «1E400/1E399»  ->  +inf, 10
//
// scanNumber(text)
//   The number that readNumber reads, exactly as written and before anything
//   is rounded, from the same walk over the text (so the two cannot differ in
//   what they take as the number). Its value, or for a fraction that of its
//   numerator, is
//     (negative ? -1 : 1) * 0.<digits> * base^exponent
//   with `digits` in `base` (10, 16 or 8; hexadecimal ones in either case as
//   typed), leading and trailing zeros taken off. Zero, and a text without a
//   number, give no digits, base 10, not negative. `digitCount` is the number of
//   significant digits in all (past the 800th, trailing zeros count too);
//   `digits` holds the first 800 of them. A fraction has its `denominator` in
//   the same form, base 10; a zero denominator has no digits.
//
//     «»  «abc»  «-0»  «0.000»    ->  no digits
//     «-12.50»                    ->  10, negative, «125», 2
//     «0.0012E5»                  ->  10, «12», 3
//     «１。５»                    ->  10, «15», 1
//     «&H1F0»  «&O0017»           ->  16, «1F», 3;  8, «17», 2
//     «1E400»                     ->  10, «1», 401
//     «-1/30»                     ->  10, negative, «1», 1;  over 10, «3», 2
//     «1/0»                       ->  10, «1», 1;  over no digits
//
// readEnd(text), readsWhole(text)
//   From the same walk as readNumber and scanNumber. readEnd is the byte offset in `text`
//   just past the last character that readNumber used for its number, blanks after it not
//   counted; 0 where no digit was read. A sign, point, exponent letter or "/" that nothing
//   valid follows was not used. readsWhole says whether nothing but blanks and dropped
//   characters follows readEnd, so whether the whole text went into the number (an empty
//   box does too).
//
//     text                 readEnd   readsWhole
//     «»  «  »             0         yes
//     « 1 2 »              4         yes
//     «12abc»  «1,5»       2, 1      no
//     «3E»  «1/»  «1E/2»   1         no
//     «5.»  «1/2 »         2, 3      yes
//     «-»  «&H»  «.»       0         no
//     «１，５»             3         no  (bytes: «１» is three)
//
// formatFixed(value, decimals[, separator])
//   Fixed-point text: "-" if negative, every integer digit ("0" if none), the
//   separator (always written), then at most `decimals` digits without trailing
//   zeros. The value is rounded once, from its exact binary value, at whichever
//   position is coarser: `decimals` decimals or 15 significant digits; ties go
//   away from zero. Integer digits past the 15th are written as zeros. A value
//   that is, or rounds to, zero shows no minus sign. Never an exponent.
//
//     value                 decimals   text
//     2                     18         «2.»
//     -0.25                 18         «-0.25»
//     1.0 / 3               18         «0.333333333333333»
//     0.1 + 0.2             16         «0.3»
//     -2.9999999999999996   18         «-3.»
//     0x1p-13               12         «0.000122070313»   (a tie, away from zero)
//     -1e-13                12         «0.»
//     123456789012345678    12         «123456789012346000.»
//
//   Without a separator argument the C locale's decimal point is used ("."
//   where it has none). A negative count of decimals counts as 0. Infinities
//   and NaN give «inf», «-inf» and «nan».
//
// formatSigned(value)
//   A blank for a value that is not negative (negative zero included), "-"
//   otherwise, then the magnitude rounded to 15 significant digits (ties away
//   from zero) with "." as separator, no trailing zeros, no separator after a
//   whole number, and "0" before the point below 1. With E the decimal exponent
//   of the rounded magnitude, -5 <= E <= 14 is written in plain digits, any
//   other E as mantissa, "E", exponent (no "+", no leading zeros).
//
//     2 -> « 2»   -0.75 -> «-0.75»   -0.0 -> « 0»   1.5e-7 -> « 1.5E-7»
//     1e-5 -> « 0.00001»   1e15 -> « 1E15»   -2e20 -> «-2E20»
//
//   Infinities and NaN give « inf», «-inf» and « nan» (callers refuse them
//   before they reach a box).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kemvar {

double readNumber(std::string_view text);

struct ScannedDigits {
    int base = 10;
    bool negative = false;
    std::string digits;
    std::size_t digitCount = 0;
    std::int64_t exponent = 0;
};

struct ScannedNumber : ScannedDigits {
    // A fraction's denominator; no digits where it is zero.
    std::optional<ScannedDigits> denominator;
};

ScannedNumber scanNumber(std::string_view text);

std::size_t readEnd(std::string_view text);
bool readsWhole(std::string_view text);

std::string formatFixed(double value, int decimals);
std::string formatFixed(double value, int decimals, std::string_view separator);

std::string formatSigned(double value);

// Whole numbers that solvers put into boxes.
inline constexpr std::string_view kZeroText = "0";
inline constexpr std::string_view kOneText = "1";

} // namespace kemvar
