#pragma once

#include <cstdint>

namespace zarnik {

// A grey bitmap that a painter writes into, one pixel at a time. Painters never write outside
// Width() x Height(), so an implementation need not check.
class PixelSink {
public:
    virtual ~PixelSink() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // grey is the level of red, green and blue alike.
    virtual void SetPixel(int x, int y, std::uint8_t grey) = 0;
};

} // namespace zarnik
