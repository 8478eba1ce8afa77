// Writes the window's layout table as JSON for the Python window tests, so
// that they read the same data the window is built from.
//
// Usage: kemvar_layout_json OUTPUT

#include "app/layout.h"
#include "app/version.h"

#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace kemvar::layout;

// Names and accessible names are plain text; only quotes and backslashes need escaping.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

std::string colour(std::int32_t value)
{
    return value == kNoColour ? "null" : std::to_string(value);
}

void writeControls(std::ofstream& out, std::span<const Control> controls)
{
    out << "[\n";
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& c = controls[i];
        out << "    {\"name\": " << quoted(c.name) << ", \"left\": " << c.left << ", \"top\": " << c.top
            << ", \"width\": " << c.width << ", \"height\": " << c.height << ", \"textColour\": " << colour(c.textColour)
            << ", \"accessibleName\": " << (c.accessibleName.empty() ? "null" : quoted(c.accessibleName)) << "}"
            << (i + 1 < controls.size() ? ",\n" : "\n");
    }
    out << "  ]";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "{\n  \"version\": " << quoted(kemvar::version::kText) << ",\n  \"twipsPerPixel\": " << kTwipsPerPixel
        << ",\n  \"mainHeight\": " << kMainHeight << ",\n  \"main\": ";
    writeControls(out, kMainControls);
    out << ",\n  \"about\": ";
    writeControls(out, kAboutControls);
    out << "\n}\n";
    out.close();
    return out ? 0 : 1;
}
