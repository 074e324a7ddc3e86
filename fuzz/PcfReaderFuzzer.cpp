// Feeds arbitrary bytes, gzip-compressed or not, to the PCF reader: a font it accepts holds no
// more glyphs than its metrics and encodings list, each glyph whole, and imports into a font
// whose every glyph is WidthBytes x Height, which our BDF and PNG export write back without
// loss.
#include "FormatDetection.hpp"
#include "FormatsFuzzSupport.hpp"
#include "PcfReader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const zarnik::formats::BitmapRead read = zarnik::formats::LooksLikePcf(bytes)
                                                 ? zarnik::formats::ReadPcf(bytes)
                                                 : zarnik::formats::ReadBitmapFont(bytes, {});
    zarnik::fuzz::CheckFont(read);
    if (read.outcome.Done() && zarnik::formats::LooksLikePcf(bytes)) {
        // Each glyph comes from the metrics table or from one of its codes, two bytes each.
        zarnik::fuzz::Require(read.font.glyphs.size() <= size / 2);
    }
    return 0;
}
