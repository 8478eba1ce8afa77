#include "solvers/effect.h"

namespace kemvar {

namespace {

std::string_view iconName(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return "none";
    case Icon::Warning:
        return "warning";
    case Icon::Error:
        return "error";
    }
    return "none";
}

void appendQuoted(std::string& line, std::string_view text)
{
    // The text goes in as it is, with no escaping, so a line break inside it carries over into the
    // output.
    line += "«";
    line += text;
    line += "»";
}

} // namespace

std::string toString(const Effect& effect)
{
    std::string line;
    switch (effect.kind) {
    case Effect::Kind::Enable:
        line = "enable ";
        line += effect.control;
        break;
    case Effect::Kind::Disable:
        line = "disable ";
        line += effect.control;
        break;
    case Effect::Kind::SetText:
        line = "set ";
        line += effect.control;
        line += ' ';
        appendQuoted(line, effect.text);
        break;
    case Effect::Kind::Message:
        line = "message ";
        line += iconName(effect.icon);
        line += ' ';
        appendQuoted(line, effect.text);
        break;
    case Effect::Kind::Print:
        line = "print ";
        appendQuoted(line, effect.text);
        break;
    }
    return line;
}

std::string toString(const Effects& effects)
{
    // An empty list gives an empty string.
    std::string lines;
    for (const Effect& effect : effects) {
        lines += toString(effect);
        lines += '\n';
    }
    return lines;
}

} // namespace kemvar
