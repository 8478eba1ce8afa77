#pragma once

// Worked solutions drawn as a textbook draws them: stacked fractions, the
// radical sign joined to its bar, exponents and subscripts, the system's brace,
// determinants between bars. Sentences come translated; math is laid out from
// the steps layer's expression trees.

#include "steps/steps.h"

#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace kemvar {

// A source text of the steps layer (sentence or word) in the user's language.
using StepsTranslate = std::function<QString(std::string_view source)>;

// The same for the steps layer's writers (steps::Translate): context is the
// StepsTranslate to call.
std::string translateForWriters(std::string_view source, void* context);

// One thing a line draws, in the line's coordinates: a run of text, a rule
// (a fraction's or a determinant's bar; a minus sign, text «−»), a radical
// sign with its bar, a bracket, a brace, a line of the cross method's cross.
// For checks of the geometry.
struct StepsMark {
    enum class Kind : std::uint8_t { Text, Rule, Radical, Bracket, Brace, Line };
    Kind kind = Kind::Text;
    QRectF box;
    QString text;
    int row = 0; // the row of a wrapped line it is on
};

// The lines of one solution laid out for one font, wrapped to a width.
class StepsLayout {
public:
    StepsLayout(const steps::Solution& solution, const StepsTranslate& translate, const QFont& font, qreal width);
    ~StepsLayout();
    StepsLayout(const StepsLayout&) = delete;
    StepsLayout& operator=(const StepsLayout&) = delete;

    int lineCount() const;
    // The line's size, in the font's units (pixels of the paint device).
    QSizeF lineSize(int line) const;
    QSizeF size() const;       // all lines, one below the other, with their spacing
    qreal lineSpacing() const; // the space between two lines
    // Paints in the palette's WindowText; lines and bars land on the device's pixels.
    void paintLine(QPainter& painter, int line, QPointF topLeft, const QPalette& palette) const;
    // The line as plain text (what copying it gives), as steps::plainText writes it.
    QString lineText(int line) const;
    std::vector<StepsMark> marks(int line) const;
    // Paints one of the line's marks alone, as paintLine paints it.
    void paintMark(QPainter& painter, int line, int mark, QPointF topLeft, const QPalette& palette) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The solution in a scrollable page: lines can be selected with the mouse or
// the keyboard and copied; screen readers read the plain text (its
// accessible description). Meant for a QScrollArea with widgetResizable: its
// height follows its width, and it grows wider only for a piece too wide to
// wrap. Draws the palette's WindowText on its Window.
class FormulaView : public QWidget {
    Q_OBJECT
public:
    explicit FormulaView(QWidget* parent = nullptr);
    ~FormulaView() override;

    void setSolution(const steps::Solution& solution, StepsTranslate translate);
    // The selected lines as plain text; all of it where nothing is selected.
    QString selectedText() const;
    QString plainText() const;
    // Selects lines first..last (either order); none where first < 0.
    void selectLines(int first, int last);

    // The least width that shows every line without scrolling sideways: the
    // widest piece that cannot wrap, with the page's margins.
    int narrowestWidth() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void relayout(bool force);
    void clearLayouts();
    int lineAt(qreal y) const;
    void showCurrent();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kemvar
