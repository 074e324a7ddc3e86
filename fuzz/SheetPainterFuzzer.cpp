// Paints the render sheet of the font that arbitrary bytes yield, at the scale the input's length
// picks, and checks that it stays within its budget, has the size it announced and shows each
// glyph's first pixel in its grey.
#include "FuzzSupport.hpp"
#include "GlyphPainter.hpp"
#include "GlyphSheet.hpp"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

using namespace zarnik;
using zarnik::fuzz::Require;

namespace {

std::unique_ptr<QGuiApplication> application;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    application = std::make_unique<QGuiApplication>(*argc, *argv);
    // Gone before Qt's own statics are, which it needs on the way out.
    std::atexit([] { application.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FileStream stream = fuzz::MemoryFile(data, size);
    if (!stream) {
        return 0;
    }
    FontDocument document;
    MemoryStructureLog log;
    if (!document.LoadFont(stream.get(), log).Loaded()) {
        return 0;
    }
    const int scale = 1 + static_cast<int>(size % 4);
    const cli::GlyphSheet sheet = cli::PaintGlyphSheet(document, scale);
    if (sheet.problem != cli::GlyphSheet::Problem::None) {
        Require(sheet.image.isNull());
        Require(sheet.width > cli::LargestSheetSide || sheet.height > cli::LargestSheetSide ||
                sheet.width * sheet.height > cli::LargestSheetPixels ||
                sheet.problem == cli::GlyphSheet::Problem::OutOfMemory);
        return 0;
    }
    Require(sheet.image.width() == sheet.width && sheet.image.height() == sheet.height);
    Require(sheet.width * sheet.height <= cli::LargestSheetPixels);
    // The first glyph's top-left pixel stands below the label strip of the first cell: find it
    // as the first row of the cell that is not label white.
    if (document.GlyphCount() == 0) {
        return 0;
    }
    const GlyphRecord& first = document.Glyph(0);
    if (cli::ShownWidth(first) > 0 && document.Header().Height > 0) {
        const std::uint8_t byte = first.Pixels[0];
        const QRgb expected = qRgb(GreyOfIntensity(byte >> 4), GreyOfIntensity(byte >> 4),
                                   GreyOfIntensity(byte >> 4));
        int y = 1;
        while (y < sheet.image.height() && sheet.image.pixel(1, y) == qRgb(255, 255, 255)) {
            ++y;
        }
        Require(y < sheet.image.height() && sheet.image.pixel(1, y) == expected);
    }
    return 0;
}
