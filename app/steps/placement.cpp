#include "app/steps/placement.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace kemvar {

namespace {

// A frame of size `wanted`, or as much of it as `room` holds, inside `room`
// and as near `near` (its top left) as it allows.
QRect fitted(const QRect& room, QSize wanted, QPoint near)
{
    if (room.width() <= 0 || room.height() <= 0)
        return {};
    const QSize size = wanted.boundedTo(room.size());
    const int x = std::clamp(near.x(), room.left(), room.right() + 1 - size.width());
    const int y = std::clamp(near.y(), room.top(), room.bottom() + 1 - size.height());
    return {QPoint(x, y), size};
}

qint64 covered(const QRect& frame, const std::vector<QRect>& controls)
{
    qint64 area = 0;
    for (const QRect& control : controls) {
        const QRect both = frame.intersected(control);
        if (!both.isEmpty())
            area += qint64(both.width()) * both.height();
    }
    return area;
}

QRect united(const std::vector<QRect>& rects)
{
    QRect all;
    for (const QRect& r : rects)
        all = all.united(r);
    return all;
}

} // namespace

QRect placeSteps(const PlacementRequest& r)
{
    const QRect& a = r.available;
    const QRect& o = r.owner;
    const QRect busy = united(r.controls).intersected(o);
    const QSize wanted = r.wanted.expandedTo(r.least);
    // In order of preference: beside, below, above, over the main window's
    // empty right or bottom part; then against the screen's edges.
    const std::array<QRect, 10> candidates{
        fitted(QRect(QPoint(o.right() + 1 + r.gap, a.top()), a.bottomRight()), wanted,
               o.topLeft() + QPoint(o.width() + r.gap, 0)),
        fitted(QRect(a.topLeft(), QPoint(o.left() - 1 - r.gap, a.bottom())), wanted,
               QPoint(o.left() - r.gap - wanted.width(), o.top())),
        fitted(QRect(QPoint(a.left(), o.bottom() + 1 + r.gap), a.bottomRight()), wanted,
               QPoint(o.left(), o.bottom() + r.gap)),
        fitted(QRect(a.topLeft(), QPoint(a.right(), o.top() - 1 - r.gap)), wanted,
               QPoint(o.left(), o.top() - r.gap - wanted.height())),
        busy.isEmpty() ? QRect()
                       : fitted(QRect(QPoint(busy.right() + 1 + r.gap, a.top()), a.bottomRight()), wanted,
                                QPoint(busy.right() + r.gap, o.top())),
        busy.isEmpty() ? QRect()
                       : fitted(QRect(QPoint(a.left(), busy.bottom() + 1 + r.gap), a.bottomRight()), wanted,
                                QPoint(o.left(), busy.bottom() + r.gap)),
        fitted(a, wanted, QPoint(a.right(), o.top())),
        fitted(a, wanted, QPoint(a.left(), o.top())),
        fitted(a, wanted, QPoint(o.left(), a.bottom())),
        fitted(a, wanted, QPoint(o.left(), a.top())),
    };
    // Wide and tall enough first, then what covers least of the controls, then the earlier.
    QRect best;
    std::tuple<bool, qint64, std::size_t> bestCost{true, 0, 0};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const QRect& c = candidates[i];
        if (c.isEmpty())
            continue;
        const bool small = c.width() < r.least.width() || c.height() < r.least.height();
        const std::tuple<bool, qint64, std::size_t> cost{small, covered(c, r.controls), i};
        if (best.isNull() || cost < bestCost) {
            best = c;
            bestCost = cost;
        }
    }
    return best;
}

} // namespace kemvar
