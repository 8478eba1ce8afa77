#pragma once

// Seeded box texts for every panel, the same on every machine and revision:
// what the byte-for-byte comparisons of the exact forms and the worked
// solutions run over. Only the panels' public descriptions are used, so that
// an older revision's libraries can be compared with the same inputs.

#include "exact/exact.h"
#include "panels/panels.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar::corpus {

// A small generator of our own: the standard distributions may differ between libraries.
class Seeded {
public:
    explicit Seeded(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        state_ += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // From lo to hi, both included.
    long long between(long long lo, long long hi) { return lo + static_cast<long long>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }

private:
    std::uint64_t state_;
};

// One box: mostly small whole numbers, some fractions, decimals, squares, long and
// out-of-range numbers, hexadecimal, an empty box and a zero denominator.
inline std::string boxText(Seeded& r)
{
    const long long kind = r.between(0, 99);
    const long long n = r.between(-12, 12);
    if (kind < 45)
        return std::to_string(n);
    if (kind < 55)
        return std::to_string(n) + "/" + std::to_string(r.between(1, 12));
    if (kind < 63)
        return std::to_string(n) + "." + std::to_string(r.between(0, 99));
    if (kind < 68)
        return std::to_string(n * n * r.between(1, 7));
    if (kind < 72)
        return "0";
    if (kind < 75)
        return {};
    if (kind < 79)
        return std::to_string(r.between(-99999999, 99999999)) + std::to_string(r.between(0, 9999999)) + "." + std::to_string(r.between(0, 99999));
    if (kind < 81)
        return "1E" + std::to_string(r.between(20, 40));
    if (kind < 83)
        return std::to_string(n) + "E-" + std::to_string(r.between(1, 34));
    if (kind < 85)
        return "&H" + std::to_string(r.between(1, 99));
    if (kind < 86)
        return std::to_string(n) + "/0";
    if (kind < 93)
        return std::to_string(r.between(-3, 3));
    return std::to_string(r.between(-1000, 1000)) + "/" + std::to_string(r.between(1, 1000));
}

// The panel's input boxes for case `index`. Some cases are built to have what random
// texts seldom give: a cubic with a rational root, a system without a unique solution.
inline std::vector<std::string> inputs(panels::Id panel, int index)
{
    Seeded r(static_cast<std::uint64_t>(panel) * 1'000'003ULL + static_cast<std::uint64_t>(index));
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < panels::panel(panel).inputs.size(); ++i)
        texts.push_back(boxText(r));
    if (panel == panels::Id::Cubic && index % 3 == 0) {
        // x³ + px + q with the root s/t: q = −s³/t³ − p s/t.
        const long long s = r.between(-9, 9);
        const long long t = r.between(1, 4);
        const long long p = r.between(-20, 20);
        texts[0] = std::to_string(p);
        texts[1] = std::to_string(-s * s * s - p * s * t * t) + "/" + std::to_string(t * t * t);
    }
    if (panel == panels::Id::System && index % 5 == 0) {
        // The second equation a multiple of the first, with the same constant (infinitely many
        // solutions) or another (none).
        const long long k = r.between(-3, 3);
        for (std::size_t i = 0; i < 4; ++i) {
            const long long v = r.between(-6, 6);
            texts[i] = std::to_string(v);
            texts[4 + i] = std::to_string(k * v);
        }
        if (index % 10 == 5)
            texts[7] = std::to_string(r.between(-6, 6));
    }
    if (panel == panels::Id::System && index % 4 == 1) {
        // Two equations in X and Y.
        for (const std::size_t z : panels::kSystemZ)
            texts[z].clear();
        for (std::size_t i = 8; i < 12; ++i)
            texts[i].clear();
    }
    return texts;
}

inline constexpr int kCasesPerPanel = 20'000;

// A case's texts, then each result box's exact form, one line each.
inline void writeForms(std::ostream& out, panels::Id panel, const std::vector<std::string>& texts)
{
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    out << static_cast<int>(panel) << ':';
    for (const std::string& t : texts)
        out << ' ' << '[' << t << ']';
    out << '\n';
    for (const exact::BoxForm& f : exact::exactForms(panel, views, panels::panel(panel).results))
        out << f.box << " = " << f.form << '\n';
}

} // namespace kemvar::corpus
