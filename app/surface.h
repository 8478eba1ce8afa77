#pragma once

// The main window's client area: the controls stand on it, the brace lines and
// printed text are drawn on it.

#include "app/layout.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <span>

namespace kemvar {

class Surface : public QWidget {
public:
    Surface(std::span<const layout::Line> lines, QWidget* parent);

    // Draws the line at the print position in the surface's font and text
    // colour, then moves the position to the left edge one line lower. The
    // position is never reset.
    void print(const QString& line);
    QPoint printPosition() const { return printPosition_; }

    // Printed text is not kept: what covered the surface (in its own
    // coordinates) wipes it there, for good.
    void erase(const QRect& area);
    void eraseAll();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Stands for the pixels that printing put on the screen; null until the
    // first print and after everything was wiped.
    QImage printed_;
    QPoint printPosition_;
    std::span<const layout::Line> lines_;
};

} // namespace kemvar
