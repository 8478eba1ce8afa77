#pragma once

// The program's own texts go through Qt's translation system. Each is marked
// with KEMVAR_TRANSLATE_NOOP (panels/translatable.h) where it is defined, in
// the layers below the window too, which keep their Chinese source texts and
// know nothing of Qt; lupdate reads every folder that holds them. The window's
// texts are in the context kTextContext, the worked solutions' sentences in
// steps::kSentenceContext.

#include <QString>

#include <string_view>

namespace kemvar {

inline constexpr char kTextContext[] = "Kemvar";

// The translation of a source text for the installed translations, or the
// text itself where there is none.
QString translated(std::string_view source);

} // namespace kemvar
