/*
 * Scans the LaTeX text once from left to right and keeps a stack of the groups still open. An
 * opener pushes its character, a closer has to find its own kind on top, and the text is balanced
 * when nothing is left at the end. The lambdas share the position i: each starts just after what
 * was last read and moves it past what it takes.
 */
#include "balance.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace kemvar::steps::contract {

bool latexBalanced(const std::string& latex)
{
    // One character per open group: '{', 'l' for \left, '(' for \(, 'b' for \begin
    // (its environment's name in `environments`).
    std::string open;
    std::vector<std::string_view> environments;
    const std::string_view s = latex;
    std::size_t i = 0;
    const auto close = [&](char what) {
        if (open.empty() || open.back() != what)
            return false;
        open.pop_back();
        return true;
    };
    // A command is a run of letters or a single other character, so \{ and \} are used up here and
    // do not count as braces.
    const auto command = [&] {
        const std::size_t start = i;
        while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i])))
            ++i;
        if (i == start && i < s.size())
            ++i;
        return s.substr(start, i - start);
    };
    // The delimiter after \left or \right: one character or one command («\{», «\|»).
    const auto delimiter = [&] {
        if (i < s.size() && s[i] == '\\') {
            ++i;
            command();
        } else if (i < s.size()) {
            ++i;
        }
    };
    const auto environment = [&]() -> std::string_view {
        if (i >= s.size() || s[i] != '{')
            return {};
        const std::size_t end = s.find('}', i);
        if (end == std::string_view::npos)
            return {};
        const std::string_view name = s.substr(i + 1, end - i - 1);
        i = end + 1;
        return name;
    };
    while (i < s.size()) {
        const char c = s[i++];
        if (c == '{') {
            open += '{';
        } else if (c == '}') {
            if (!close('{'))
                return false;
        } else if (c == '\\') {
            const std::string_view name = command();
            if (name == "left") {
                delimiter();
                open += 'l';
            } else if (name == "right") {
                delimiter();
                if (!close('l'))
                    return false;
            } else if (name == "begin") {
                const std::string_view env = environment();
                if (env.empty())
                    return false;
                open += 'b';
                environments.push_back(env);
            } else if (name == "end") {
                const std::string_view env = environment();
                // The order matters: close('b') succeeds only with a \begin on top, so
                // environments has an entry when back() is read. \begin{a}\end{b} fails on the
                // name.
                if (env.empty() || !close('b') || environments.back() != env)
                    return false;
                environments.pop_back();
            } else if (name == "(") {
                open += '(';
            } else if (name == ")") {
                if (!close('('))
                    return false;
            }
        }
    }
    // An opener left over, as in {a, makes the text unbalanced.
    return open.empty();
}

} // namespace kemvar::steps::contract
