#pragma once

// The program's own texts go through Qt's translation system, all in one
// context. The layers below the window keep their Chinese source texts; the
// window translates them where it shows them.

#include <QString>

#include <span>
#include <string_view>

namespace kemvar {

inline constexpr char kTextContext[] = "Kemvar";

// The translation of a source text for the installed translations, or the
// text itself where there is none.
QString translated(std::string_view source);

// Every source text that the window may translate.
std::span<const char* const> translatableTexts();

} // namespace kemvar
