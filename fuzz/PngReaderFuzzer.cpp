// Feeds arbitrary bytes to the PNG reader, as a sheet of ours or a grid of 8 x 8 cells (inverted
// for inputs of odd length): a font it accepts has no more glyphs than its cells, each glyph
// whole, and imports into a font whose every glyph is WidthBytes x Height, which our BDF and PNG
// export write back without loss.
#include "FormatsFuzzSupport.hpp"
#include "PngReader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zarnik::formats::PngOptions options;
    options.cell = zarnik::formats::CellSize{8, 8};
    options.invert = size % 2 == 1;
    const zarnik::formats::BitmapRead read =
        zarnik::formats::ReadPng(std::span<const std::uint8_t>(data, size), options);
    zarnik::fuzz::CheckFont(read);
    return 0;
}
