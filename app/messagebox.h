#pragma once

// The box that shows a solver's message, with its caption, icon and OK button.

#include "solvers/effect.h"

#include <QIcon>
#include <QString>

class QWidget;

namespace kemvar {

// Shows the message over `parent` until the user closes it, and returns the
// area of the screen the box covered. `sharedIcon` keeps the OK icon that
// every box shows, where buttons show icons.
QRect showMessage(QWidget* parent, const QString& text, Icon icon, QIcon& sharedIcon);

} // namespace kemvar
