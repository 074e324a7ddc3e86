#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zarnik::ui {

// Where a window of `size` goes beside the window whose frame is `anchor`, `gap` pixels apart:
// to its right where the screen has room, else to its left, else on the side with more room;
// always on the screen, at the anchor's height where that fits.
QPoint PlaceBeside(const QRect& anchor, const QSize& size, const QRect& screen, int gap);

// The frame of a window beside `anchor`: `preferred` where a side has room for it, else as wide
// as the roomier side leaves but not narrower than `smallest`; never larger than the screen;
// placed by PlaceBeside.
QRect FitBeside(const QRect& anchor, const QSize& preferred, const QSize& smallest,
                const QRect& screen, int gap);

} // namespace zarnik::ui
