/*
 * Makes synthetic fonts for timing runs. WriteFontOfSize turns a byte budget into a glyph count
 * and one shared glyph size, has StripedGlyph fill a single glyph, and writes copies of it through
 * WriteFont.
 */
#include "BenchFonts.hpp"

#include "FontWriter.hpp"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarnik::bench {

GlyphRecord StripedGlyph(std::int32_t widthPixels, std::int32_t height) {
    GlyphRecord glyph{widthPixels, (widthPixels + 1) / 2, 1, 1, {}};
    glyph.Pixels.resize(static_cast<std::size_t>(glyph.WidthBytes) *
                        static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < glyph.Pixels.size(); ++i) {
        // 37 shares no factor with 256, so i * 37 cut to a byte takes 256 different values before
        // it repeats.
        glyph.Pixels[i] = static_cast<std::uint8_t>(i * 37 + i / 251);
    }
    return glyph;
}

void WriteFontOfSize(const std::filesystem::path& path, std::int64_t totalBytes) {
    const int glyphCount = totalBytes < 64 * 1024 ? 20 : GlyphTableSlots;
    // Square-ish glyphs: WidthBytes x Height pixel bytes each.
    const double perGlyph = static_cast<double>(totalBytes) / glyphCount;
    // Both casts round down: 4096 bytes over 20 glyphs is 204.8 each, so height 14 and 14 bytes a
    // row. The minimum of 1 avoids dividing by zero below.
    const auto height = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::sqrt(perGlyph)));
    const auto widthBytes = std::max<std::int32_t>(1, static_cast<std::int32_t>(perGlyph / height));
    const std::vector<GlyphRecord> glyphs(static_cast<std::size_t>(glyphCount),
                                          StripedGlyph(2 * widthBytes, height));

    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(path.c_str(), "wb"),
                                                                 &std::fclose);
    std::vector<std::string> lines;
    if (!stream || !WriteFont(stream.get(), {height, 2 * widthBytes, 0, 0, 0}, glyphs, lines)) {
        throw std::runtime_error("cannot write the benchmark font " + path.string());
    }
}

} // namespace zarnik::bench
