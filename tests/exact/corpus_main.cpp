// Writes, for the seeded corpus of every panel, either the exact forms of the result boxes
// («forms») or each method's worked solution as plain text («steps»), one case after another,
// for scripts/compare-exact-corpus.sh to compare between revisions. Uses only the layers'
// public calls, so that it builds against older revisions too.

#include "exact/exact.h"
#include "steps/steps.h"

#include "corpus.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kemvar;

void writeCase(std::ostream& out, panels::Id panel, const std::vector<std::string>& texts, bool steps)
{
    if (!steps) {
        corpus::writeForms(out, panel, texts);
        return;
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    out << static_cast<int>(panel) << ':';
    for (const std::string& t : texts)
        out << ' ' << '[' << t << ']';
    out << '\n';
    for (const steps::Method method : steps::methods(panel, views)) {
        const steps::Solution solution = steps::solve(panel, views, method);
        out << "# " << steps::methodName(solution.method) << '\n' << steps::plainText(solution);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool steps = argc > 1 && std::strcmp(argv[1], "steps") == 0;
    if (argc < 2 || (!steps && std::strcmp(argv[1], "forms") != 0)) {
        std::fprintf(stderr, "usage: %s forms|steps [cases per panel]\n", argv[0]);
        return 2;
    }
    const int cases = argc > 2 ? std::stoi(argv[2]) : corpus::kCasesPerPanel;
    std::ios::sync_with_stdio(false);
    for (const panels::Panel& panel : panels::kAll)
        for (int i = 0; i < cases; ++i)
            writeCase(std::cout, panel.id, corpus::inputs(panel.id, i), steps);
    return 0;
}
