#pragma once

// One size of a graph's picture, in its pixels: where the axes' marks, the
// curves and the labels go, and painting it into a painter.

#include "app/steps/formula.h"
#include "graph/graph.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace kemvar {

QString windowText(const char* source);

struct Colours {
    QColor paper;
    QColor ink;
    std::array<QColor, 2> curves;
    QColor highlight;
    QColor highlightedText;
};

// The curves in the palette's link colour where it stands out from the paper, the
// second in the ink; texts always in the ink.
Colours colours(const QPalette& palette);

// Everything one size of the picture draws, in its pixels.
struct Scene {
    QSizeF size;
    QRectF plot;
    graph::Box box;
    double sx = 1;
    double sy = 1;
    bool sameUnit = true;
    double xStep = 1;
    double yStep = 1;
    double axisX = 0; // the y-axis's x in the plane
    double axisY = 0; // the x-axis's y in the plane
    bool originShown = true;
    // Unit marks: the value, its number and where the number stands.
    struct Mark {
        double value = 0;
        QString text;
        QRectF box;
    };
    std::vector<Mark> xMarks;
    std::vector<Mark> yMarks;
    // The quadratic's x-axis from one root to the next, and where its «y > 0» or «y < 0» stands.
    struct Band {
        double from = 0;
        double to = 0;
        bool positive = true;
        QRectF box; // empty where it does not fit
    };
    std::vector<Band> bands;
    std::vector<std::vector<QPolygonF>> curves;
    struct Label {
        int point = -1;
        int curve = -1;
        QRectF box;
        QString text;
        std::shared_ptr<StepsLayout> layout;
    };
    std::vector<Label> labels;
    std::shared_ptr<StepsLayout> sentences; // where there is no graph

    QPointF at(double x, double y) const
    {
        return {plot.left() + (x - box.left) * sx, plot.bottom() - (y - box.bottom) * sy};
    }
    QPointF plane(QPointF p) const
    {
        return {box.left + (p.x() - plot.left()) / sx, box.bottom + (plot.bottom() - p.y()) / sy};
    }
};

// Hands source texts back as they are.
StepsTranslate passThrough();

Scene build(const graph::Graph& g, const std::optional<graph::Box>& view, QSizeF size, const QFont& font,
            const StepsTranslate& translate);

// What a picture shows beyond the scene itself.
struct Extras {
    int selected = -1;
    std::optional<QPointF> pointer;
    bool dots = true; // an SVG file gets its dots afterwards, titled
    bool grid = false;
};

void paintScene(QPainter& painter, const Scene& s, const graph::Graph& g, const QPalette& palette, const QFont& font,
                const Extras& extras);

} // namespace kemvar
