// Feeds arbitrary bytes, gzip-compressed or not, to the PSF reader: a font it accepts holds the
// glyphs its header counts, each glyph whole, a Unicode table entry for every glyph when it has
// a table, and imports into a font whose every glyph is WidthBytes x Height, which our BDF and
// PNG export write back without loss.
#include "FormatDetection.hpp"
#include "FormatsFuzzSupport.hpp"
#include "PsfReader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const zarnik::formats::BitmapRead read = zarnik::formats::LooksLikePsf(bytes)
                                                 ? zarnik::formats::ReadPsf(bytes)
                                                 : zarnik::formats::ReadBitmapFont(bytes, {});
    zarnik::fuzz::CheckFont(read);
    if (read.outcome.Done() && zarnik::formats::LooksLikePsf(bytes) && bytes[0] == 0x36) {
        zarnik::fuzz::Require(read.font.glyphs.size() == ((bytes[2] & 1) != 0 ? 512u : 256u));
    }
    return 0;
}
