#include "BenchFonts.hpp"
#include "FontDrawing.hpp"
#include "GlyphCapture.hpp"
#include "GlyphPainter.hpp"
#include "QtTextRaster.hpp"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>

#include <vector>

namespace zarnik::bench {
namespace {

class BufferSink final : public PixelSink {
public:
    BufferSink(int width, int height)
        : width_(width), height_(height), greys_(static_cast<std::size_t>(width * height)) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetPixel(int x, int y, std::uint8_t grey) override {
        greys_[static_cast<std::size_t>(y * width_ + x)] = grey;
    }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> greys_;
};

// Square glyphs: a small display glyph, the size of the preview box, and a very large one.
void BM_PaintGlyph(benchmark::State& state) {
    const auto side = static_cast<std::int32_t>(state.range(0));
    const GlyphRecord glyph = StripedGlyph(side, side);
    BufferSink sink(side, side);
    for (auto _ : state) {
        PaintGlyph(glyph, side, sink);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_PaintGlyph)->Arg(16)->Arg(213)->Arg(2000);

class PatternRaster final : public TestSymbolRaster {
public:
    explicit PatternRaster(std::int32_t side) : side_(side) {}
    std::int32_t TextWidth(const std::string&) override { return side_; }
    std::int32_t TextHeight(const std::string&) override { return side_; }
    std::uint32_t PixelColor(std::int32_t x, std::int32_t y) override {
        return static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF) * 0x010101U;
    }

private:
    std::int32_t side_;
};

void BM_CaptureGlyph(benchmark::State& state) {
    PatternRaster raster(static_cast<std::int32_t>(state.range(0)));
    const GlyphRecord replaced{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(CaptureGlyph(raster, "Ab", replaced));
    }
}
BENCHMARK(BM_CaptureGlyph)->Arg(16)->Arg(213)->Arg(2000);

// The whole copy command's imaging: render three characters with a real font, then capture.
// 58 px fills the copy panel; 200 px is far beyond what it shows.
void BM_RenderAndCaptureTestSymbol(benchmark::State& state) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(static_cast<int>(state.range(0)));
    QtTextRaster raster;
    raster.SetFont(font);
    const GlyphRecord replaced{};
    for (auto _ : state) {
        raster.SetText(QStringLiteral("ЩWж"));
        benchmark::DoNotOptimize(CaptureGlyph(raster, "ЩWж", replaced));
    }
}
BENCHMARK(BM_RenderAndCaptureTestSymbol)->Arg(11)->Arg(58)->Arg(200)->Unit(benchmark::kMicrosecond);

// What zarnik-fnt new does for each character once the size is chosen: 223 characters of code
// page 1251 drawn at a 16-pixel line and captured.
void BM_DrawFontGlyphs(benchmark::State& state) {
    const FontDrawing drawing{TestSymbolFont(QStringLiteral("DejaVu Sans"), {}, 14), {}, 16, {}};
    std::u32string characters;
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        characters.push_back(c);
    }
    for (char32_t c = 0x400; characters.size() < GlyphTableSlots; ++c) {
        characters.push_back(c);
    }
    for (auto _ : state) {
        GlyphDrawer drawer(drawing);
        for (const char32_t c : characters) {
            benchmark::DoNotOptimize(drawer.Draw(c));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(characters.size()));
}
BENCHMARK(BM_DrawFontGlyphs)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zarnik::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
