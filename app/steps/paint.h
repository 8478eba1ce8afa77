#pragma once

// Draws laid-out items: text, rules and radicals on the device's pixels on a
// screen, the minus signs as text on a page.

#include "app/steps/typesetter.h"

#include <QColor>

class QPainter;

namespace kemvar::formula {

void paintItems(QPainter& painter, const std::vector<Item>& items, QPointF origin, const QColor& colour);

} // namespace kemvar::formula
