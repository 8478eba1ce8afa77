#pragma once

// A line of a solution set in rows no wider than the page: its sentence in
// the user's language with the math in place of the placeholders, wrapped
// where Chinese text and mathematics may wrap.

#include "app/steps/typesetter.h"

#include <QSizeF>

namespace kemvar::formula {

struct LaidLine {
    std::vector<Item> items; // from the line's top left
    QSizeF size;
};

// width 0: one row.
LaidLine layLine(const steps::Line& line, const Typesetter& type, const StepsTranslate& translate, qreal width);

} // namespace kemvar::formula
