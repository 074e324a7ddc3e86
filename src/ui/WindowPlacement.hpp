#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zarnik::ui {

// Where a window of `size` goes beside the window whose frame is `anchor`, `gap` pixels apart:
// to its right where the screen has room, else to its left, else on the side with more room;
// always on the screen, at the anchor's height where that fits.
QPoint PlaceBeside(const QRect& anchor, const QSize& size, const QRect& screen, int gap);

} // namespace zarnik::ui
