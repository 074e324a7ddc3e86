// Feeds arbitrary text to the BDF reader: a font it accepts holds no more glyphs than the text
// has STARTCHAR lines, each glyph whole, and imports into a font whose every glyph is
// WidthBytes x Height, which our BDF and PNG export write back without loss.
#include "BdfReader.hpp"
#include "FormatsFuzzSupport.hpp"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zarnik::formats::BitmapRead read =
        zarnik::formats::ReadBdf(std::span<const std::uint8_t>(data, size));
    zarnik::fuzz::CheckFont(read);
    if (read.outcome.Done()) {
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        std::size_t starts = 0;
        for (std::size_t at = text.find("STARTCHAR"); at != std::string_view::npos;
             at = text.find("STARTCHAR", at + 1)) {
            ++starts;
        }
        zarnik::fuzz::Require(read.font.glyphs.size() <= starts);
    }
    return 0;
}
