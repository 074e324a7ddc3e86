// Paints every glyph that arbitrary bytes yield, as the editor's preview does, into a sink of the
// glyph's own size and into a small one, and checks each pixel written: inside the sink, written
// once, and the grey of its nibble; and that every pixel the glyph can show is written.
#include "FontReader.hpp"
#include "FuzzSupport.hpp"
#include "GlyphPainter.hpp"

#include <algorithm>
#include <unordered_set>

using namespace zarnik;
using zarnik::fuzz::Require;

namespace {

class CheckingSink final : public PixelSink {
public:
    CheckingSink(const GlyphRecord& glyph, int width, int height)
        : glyph_(glyph), width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetPixel(int x, int y, std::uint8_t grey) override {
        Require(x >= 0 && x < width_ && y >= 0 && y < height_);
        Require(written_.insert(std::int64_t{y} << 32 | static_cast<std::uint32_t>(x)).second);
        const std::size_t index =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph_.WidthBytes) +
            static_cast<std::size_t>(x / 2);
        Require(index < glyph_.Pixels.size());
        const std::uint8_t byte = glyph_.Pixels[index];
        Require(grey == GreyOfIntensity(x % 2 == 0 ? byte >> 4 : byte & 0x0Fu));
    }
    std::size_t Written() const { return written_.size(); }

private:
    const GlyphRecord& glyph_;
    int width_;
    int height_;
    std::unordered_set<std::int64_t> written_;
};

void CheckPainting(const GlyphRecord& glyph, std::int32_t height, int width, int sinkHeight) {
    CheckingSink sink(glyph, width, sinkHeight);
    PaintGlyph(glyph, height, sink);
    const std::int64_t columns = std::min<std::int64_t>(width, 2 * std::int64_t{glyph.WidthBytes});
    const std::int64_t rows = glyph.WidthBytes > 0 ? std::min(height, sinkHeight) : 0;
    Require(sink.Written() == static_cast<std::size_t>(columns * rows));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FileStream stream = fuzz::MemoryFile(data, size);
    if (!stream) {
        return 0;
    }
    const FontReading reading = ReadFont(stream.get());
    if (!reading.outcome.Loaded()) {
        return 0;
    }
    const std::int32_t height = reading.header.Height;
    for (const GlyphRecord& glyph : reading.glyphs) {
        // The editor's preview is WidthPixels x Height; nothing beyond the row's bytes is painted,
        // so a sink wider than they are costs no more.
        CheckPainting(glyph, height, std::max(glyph.WidthPixels, 0), height);
        CheckPainting(glyph, height, 5, 3);
    }
    return 0;
}
