#pragma once

// The graph of the latest solve, drawn as a textbook draws it: the axes
// through the origin with arrows and the letters x, y and O, unit marks with
// their numbers, the curves labelled with their equations, and every special
// point a dot with its exact coordinates set by the formula drawing. The wheel
// zooms around the pointer, a drag pans, +, −, the arrows and Home do the same
// from the keyboard; a click on a point selects its label, Ctrl+C copies it.

#include "app/steps/formula.h"
#include "graph/graph.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace kemvar {

class GraphView : public QWidget {
    Q_OBJECT
public:
    explicit GraphView(QWidget* parent = nullptr);
    ~GraphView() override;

    void setGraph(graph::Graph graph, StepsTranslate translate);
    const graph::Graph& graph() const;
    // Back to the graph's own view box.
    void home();
    // A light grid at the unit marks, off at first.
    void setGrid(bool on);
    bool grid() const;
    // Zoom by `factor` (> 1 closer) around a point of the widget.
    void zoom(double factor, QPointF around);
    // Moves the view by this many pixels.
    void pan(QPointF pixels);

    // Where a point of the plane lands, in the widget's coordinates.
    QPointF toPixel(double x, double y) const;
    // The labels as placed: the point each belongs to (-1: a curve's equation), its box.
    struct Placed {
        int point = -1;
        QRectF box;
        QString text;
    };
    std::vector<Placed> labels() const;
    // The selected point's label, empty where none is.
    QString selectedText() const;
    void selectPoint(int point);

    // The whole picture at this size into a painter (an image, a printer's page),
    // in the palette's colours and the font given for that device.
    void render(QPainter& painter, QSizeF size, const QPalette& palette, const QFont& font) const;

    // The picture as the view shows it: an image at this many device pixels per
    // pixel, or SVG where every special point is a circle titled with its exact
    // coordinates. False where the file cannot be written.
    enum class Format { Png, Png2x, Svg };
    bool save(const QString& path, Format format) const;
    QImage image(qreal ratio) const;
    QByteArray svg() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void saveWithDialog();
    void relayout();
    void describe();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kemvar
