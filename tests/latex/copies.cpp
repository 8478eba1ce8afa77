// Writes the worked solutions' LaTeX copies of a sample of exercises, one for
// each panel and method, into a folder, for compile.sh to run xelatex on:
//   fragments.tex  every copy's fragment, in a document that loads what the
//                  fragments' first line names;
//   document.tex   one copy's whole document, as the window copies it.

#include "steps/steps.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kemvar::steps::Panel;

struct Exercise {
    Panel panel;
    std::vector<std::string_view> texts;
};

// Each exercise is written by every method its panel offers for it.
const std::vector<Exercise>& exercises()
{
    static const std::vector<Exercise> all{
        {Panel::Linear, {"3", "-7"}},
        {Panel::Linear, {"0", "5"}},
        {Panel::Quadratic, {"1", "-2", "-24"}},  // the cross
        {Panel::Quadratic, {"1", "0", "-9"}},    // difference of squares
        {Panel::Quadratic, {"1", "-6", "9"}},    // a perfect square
        {Panel::Quadratic, {"3", "-6", "0"}},    // a common factor
        {Panel::Quadratic, {"2", "-4", "-1"}},   // irrational roots
        {Panel::Quadratic, {"1", "2", "5"}},     // complex roots
        {Panel::Quadratic, {"0", "2", "-4"}},    // a = 0
        {Panel::Quadratic, {"1", "3000000", "1"}}, // a box off its exact root
        {Panel::Cubic, {"-3", "1"}},             // three real roots, the trigonometric way
        {Panel::Cubic, {"-4", "0"}},
        {Panel::Cubic, {"3", "2"}},
        {Panel::Cubic, {"-7", "6"}},
        {Panel::System, {"2", "1", "0", "-5", "1", "-1", "0", "-1", "", "", "", ""}},
        {Panel::System, {"1", "2", "0", "-3", "2", "4", "0", "-5", "", "", "", ""}},
        {Panel::System, {"1", "2", "0", "-3", "2", "4", "0", "-6", "", "", "", ""}},   // a general solution
        {Panel::System, {"1", "1", "1", "-6", "2", "-1", "1", "-3", "1", "2", "-1", "-2"}}, // 3×3
        {Panel::System, {"1", "1", "1", "-6", "2", "-1", "1", "-3", "3", "0", "2", "-9"}},  // 3×3, general
        {Panel::System, {"1/2", "1/3", "0", "-1", "0.2", "-1", "0", "0.5", "", "", "", ""}},
    };
    return all;
}

bool write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: latex_copies FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];

    std::string fragments;
    std::string header;
    std::string document;
    for (const Exercise& exercise : exercises()) {
        for (const kemvar::steps::Method method : kemvar::steps::methods(exercise.panel, exercise.texts)) {
            const auto solution = kemvar::steps::solve(exercise.panel, exercise.texts, method);
            if (solution.method != method)
                continue;
            std::string copy = kemvar::steps::latex(solution);
            // The packages the fragment names, uncommented, load them.
            const auto end = copy.find('\n');
            header = copy.substr(0, end);
            fragments += "\\section*{" + std::string(kemvar::steps::methodName(method)) + "}\n" + copy + "\n";
            if (document.empty() && method == kemvar::steps::Method::Factoring)
                document = kemvar::steps::latexDocument(solution);
        }
    }
    if (header.rfind("% ", 0) != 0) {
        std::cerr << "the copy does not begin with a comment line: " << header << '\n';
        return 1;
    }
    const std::string wrapped =
        "\\documentclass{article}\n" + header.substr(2) + "\n\\begin{document}\n" + fragments + "\\end{document}\n";
    if (!write(folder / "fragments.tex", wrapped) || !write(folder / "document.tex", document)) {
        std::cerr << "cannot write into " << folder << '\n';
        return 1;
    }
    return 0;
}
