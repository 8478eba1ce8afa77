#pragma once

// Where the «解题过程» window opens, from the screen, the main window and its
// controls: beside the main window, else below or above it, else over the
// part of it that holds no controls; never narrower than its lines need.
// Where nothing avoids every control, it covers as little of them as it can.

#include <QRect>
#include <QSize>

#include <vector>

namespace kemvar {

struct PlacementRequest {
    QRect available;             // the screen's available geometry
    QRect owner;                 // the main window's frame
    std::vector<QRect> controls; // its controls, in the screen's coordinates
    QSize wanted;                // the frame the window would like
    QSize least;                 // the least frame that still shows its lines
    int gap = 8;                 // between the two windows
};

// The window's frame.
QRect placeSteps(const PlacementRequest& request);

} // namespace kemvar
