/*
 * Computes window frames from rectangles alone. FitBeside settles the size first and passes it to
 * PlaceBeside, which picks the side and clamps the position to the screen.
 */
#include "WindowPlacement.hpp"

#include <algorithm>

namespace zarnik::ui {

QPoint PlaceBeside(const QRect& anchor, const QSize& size, const QRect& screen, int gap) {
    const int rightOf = anchor.right() + gap;
    const int leftOf = anchor.left() - gap - size.width();
    // The largest x that keeps the window on the screen: 1520 for a width of 400 on a screen from
    // 0 to 1919. The max keeps the clamp's bounds in order when the window is wider than the
    // screen.
    const int lastX = std::max(screen.left(), screen.right() + 1 - size.width());
    int x = rightOf;
    if (rightOf > lastX) {
        if (leftOf >= screen.left()) {
            x = leftOf;
        } else {
            const int roomRight = screen.right() - anchor.right();
            const int roomLeft = anchor.left() - screen.left();
            x = roomRight >= roomLeft ? lastX : screen.left();
        }
    }
    const int lastY = std::max(screen.top(), screen.bottom() + 1 - size.height());
    return {std::clamp(x, screen.left(), lastX), std::clamp(anchor.top(), screen.top(), lastY)};
}

QRect FitBeside(const QRect& anchor, const QSize& preferred, const QSize& smallest,
                const QRect& screen, int gap) {
    const int roomRight = screen.right() - anchor.right() - gap;
    const int roomLeft = anchor.left() - screen.left() - gap;
    const int room = std::max(roomRight, roomLeft);
    // With 300 pixels of room, 400 preferred and 350 smallest, the width is 350.
    const int width =
        room >= preferred.width() ? preferred.width() : std::max(room, smallest.width());
    const QSize size(std::min(width, screen.width()),
                     std::min(preferred.height(), screen.height()));
    return {PlaceBeside(anchor, size, screen, gap), size};
}

} // namespace zarnik::ui
