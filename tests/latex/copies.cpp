// Writes the worked solutions' LaTeX copies of a sample of exercises, one for
// each panel and method, into a folder, for compile.sh to run xelatex on:
//   fragments.tex  every copy's fragment, in a document that loads what the
//                  fragments' first line names;
//   document.tex   one copy's whole document, as the window copies it;
// and the same two in Traditional Chinese (-zh_Hant), from the translations file.

#include "steps/steps.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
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
        {Panel::Quadratic, {"-20/7", "110/14", "-605/112"}}, // boxes complex where the roots are real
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

// XML's entities in a text replaced by their characters.
std::string unescaped(std::string text)
{
    static const std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : kEntities) {
        for (std::size_t i = text.find(entity); i != std::string::npos; i = text.find(entity, i + character.size()))
            text.replace(i, entity.size(), character);
    }
    return text;
}

// The text of the next element `tag` (attributes allowed) from `at` on, before `end`; `at` moves past it.
std::optional<std::string> element(const std::string& xml, std::string_view tag, std::size_t& at, std::size_t end)
{
    const std::size_t open = xml.find("<" + std::string(tag), at);
    const std::size_t begin = open == std::string::npos ? open : xml.find('>', open);
    const std::size_t close = begin == std::string::npos ? begin : xml.find("</" + std::string(tag) + ">", begin);
    if (close == std::string::npos || close > end)
        return std::nullopt;
    at = close;
    return unescaped(xml.substr(begin + 1, close - begin - 1));
}

// The steps' sentences in the translations file: source to translation.
std::map<std::string, std::string, std::less<>> translations(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, std::string, std::less<>> out;
    std::size_t at = xml.find("<name>kemvar::steps</name>");
    const std::size_t end = at == std::string::npos ? at : xml.find("</context>", at);
    if (end == std::string::npos)
        return out;
    while (auto source = element(xml, "source", at, end)) {
        auto translation = element(xml, "translation", at, end);
        if (!translation)
            break;
        out.emplace(std::move(*source), std::move(*translation));
    }
    return out;
}

std::string translated(std::string_view source, void* context)
{
    const auto& table = *static_cast<const std::map<std::string, std::string, std::less<>>*>(context);
    const auto found = table.find(source);
    return found == table.end() || found->second.empty() ? std::string(source) : found->second;
}

// The copies in one language: all fragments in one document, and one whole document.
bool writeCopies(const std::filesystem::path& folder, std::string_view suffix, kemvar::steps::Translate translate, void* context)
{
    std::string fragments;
    std::string header;
    std::string document;
    for (const Exercise& exercise : exercises()) {
        for (const kemvar::steps::Method method : kemvar::steps::methods(exercise.panel, exercise.texts)) {
            const auto solution = kemvar::steps::solve(exercise.panel, exercise.texts, method);
            if (solution.method != method)
                continue;
            const std::string copy = kemvar::steps::latex(solution, translate, context);
            header = copy.substr(0, copy.find('\n'));
            fragments += "\\section*{" + (translate ? translate(kemvar::steps::methodName(method), context)
                                                     : std::string(kemvar::steps::methodName(method)))
                         + "}\n" + copy + "\n";
            if (document.empty() && method == kemvar::steps::Method::Factoring)
                document = kemvar::steps::latexDocument(solution, translate, context);
        }
    }
    if (header.rfind("% ", 0) != 0) {
        std::cerr << "the copy does not begin with a comment line: " << header << '\n';
        return false;
    }
    // What the fragments' first line names, uncommented, loads it.
    const std::string wrapped =
        "\\documentclass{article}\n" + header.substr(2) + "\n\\begin{document}\n" + fragments + "\\end{document}\n";
    const std::string name(suffix);
    if (!write(folder / ("fragments" + name + ".tex"), wrapped) || !write(folder / ("document" + name + ".tex"), document)) {
        std::cerr << "cannot write into " << folder << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: latex_copies FOLDER TRANSLATIONS.ts\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    auto traditional = translations(argv[2]);
    if (traditional.empty()) {
        std::cerr << "no steps' sentences in " << argv[2] << '\n';
        return 1;
    }
    return writeCopies(folder, "", nullptr, nullptr) && writeCopies(folder, "-zh_Hant", translated, &traditional) ? 0 : 1;
}
