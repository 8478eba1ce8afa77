#pragma once

// The box that shows a solver's message, with its caption, icon and OK button.

#include "solvers/effect.h"

#include <QIcon>
#include <QRect>
#include <QString>

#include <span>

class QWidget;

namespace kemvar {

// Shows the message over `parent` until the user closes it, and returns the
// area of the screen the box covered. `sharedIcon` keeps the OK icon that
// every box shows, where buttons show icons. The box stands clear of the
// areas in `keepClear` (global), where it can, so that what they show stays
// in view beside the message.
QRect showMessage(QWidget* parent, const QString& text, Icon icon, QIcon& sharedIcon,
                  std::span<const QRect> keepClear = {});

} // namespace kemvar
