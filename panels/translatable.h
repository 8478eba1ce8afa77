#pragma once

// Marks a text for lupdate, which takes it as QT_TRANSLATE_NOOP (the build passes
// the alias), where the text stands; this header stays free of Qt, so that layers
// below the window can mark the sentences it shows.
#define KEMVAR_TRANSLATE_NOOP(context, text) text
