// The exact forms of the seeded corpus, byte for byte, as a digest: a change to how a
// form is computed or written shows here. Where the forms change on purpose, compare
// the revisions with scripts/compare-exact-corpus.sh forms, read the differences, and
// store the new digest.

#include "corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace {

using namespace kemvar;

std::uint64_t fnv1a(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

TEST(ExactCorpus, FormsAreByteForByteAsStored)
{
    std::ostringstream out;
    for (const panels::Panel& panel : panels::kAll)
        for (int i = 0; i < corpus::kCasesPerPanel; ++i)
            corpus::writeForms(out, panel.id, corpus::inputs(panel.id, i));
    const std::string forms = out.str();
    EXPECT_EQ(std::count(forms.begin(), forms.end(), '\n'), 220'000);
    EXPECT_EQ(fnv1a(forms), 11012366306313337079ULL);
}

} // namespace
