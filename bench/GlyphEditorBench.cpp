// How fast drawing on a large glyph is: one segment of a stroke, the document's change, and the
// repaint of what changed in the glyph editor and in the main window's preview, as the event loop
// does it. And how long the grid takes to scroll by a row and paint the glyphs' pictures.

#include "BenchFonts.hpp"
#include "FontModel.hpp"
#include "GlyphCanvas.hpp"
#include "GlyphEditor.hpp"
#include "GlyphPicture.hpp"
#include "PreviewImage.hpp"
#include "SymbolGrid.hpp"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>

#include <algorithm>

namespace zarnik::bench {
namespace {

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void BM_StrokeSegment(benchmark::State& state) {
    const auto side = static_cast<std::int32_t>(state.range(0));
    const int zoom = static_cast<int>(state.range(1));
    FontDocument font;
    font.NewFont({side, 0, 0, 0, 0}, {StripedGlyph(side, side)});
    ui::FontModel model;
    model.Replace(std::move(font), QString());
    const FontDocument& document = model.Document();
    ui::GlyphEditor window(model, nullptr);
    window.ShowGlyph(0);
    window.Open();
    window.findChild<QSpinBox*>(QStringLiteral("ZoomBox"))->setValue(zoom);
    window.resize(side * zoom + 300, side * zoom + 100);
    ui::PreviewImage preview({213, 426}, nullptr);
    preview.show();
    QObject::connect(&model, &ui::FontModel::glyphsChanged, &preview, [&] {
        preview.SetPictureSize(document.Glyph(0).WidthPixels, document.Header().Height);
        preview.PaintGlyph(document.Glyph(0), document.Header().Height);
    });
    QApplication::processEvents();

    auto* canvas = window.findChild<ui::GlyphCanvas*>();
    // A zigzag across the glyph, each segment a few pixels long, as a quick mouse draws.
    constexpr int SegmentPixels = 6;
    QPoint at(zoom / 2, zoom / 2);
    SendMouse(*canvas, QEvent::MouseButtonPress, at);
    int step = 1;
    for (auto _ : state) {
        at += QPoint(SegmentPixels * zoom * step, SegmentPixels * zoom);
        if (at.x() < 0 || at.x() >= side * zoom || at.y() >= side * zoom) {
            step = -step;
            at = QPoint(at.x() < 0 ? zoom / 2 : side * zoom - zoom / 2, zoom / 2);
        }
        SendMouse(*canvas, QEvent::MouseMove, at);
        QApplication::processEvents();
    }
    SendMouse(*canvas, QEvent::MouseButtonRelease, at);
}
BENCHMARK(BM_StrokeSegment)->Args({200, 4})->Args({64, 8})->Unit(benchmark::kMicrosecond);

// The main window's grid as a font of 223 glyphs of 200 x 200 pixels fills it: each step scrolls
// one row, down to the end and back, and paints what shows. The longest step is a frame's worst.
void BM_GridScroll(benchmark::State& state) {
    const GlyphRecord glyph = StripedGlyph(200, 200);
    ui::SymbolGrid grid(22, 14, nullptr);
    grid.resize(386, 193);
    grid.SetShape(16, 14);
    for (int index = 0; index < 223; ++index) {
        grid.SetCell(index % 16, index / 16, QString::number(index + 1));
        grid.SetCellPicture(index % 16, index / 16,
                            ui::CellGlyphPicture(glyph, 200, grid.PictureRoom()));
    }
    grid.show();
    QApplication::processEvents();
    QScrollBar* bar = grid.verticalScrollBar();
    int step = 1;
    double longest = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        if (bar->value() + step > bar->maximum() || bar->value() + step < bar->minimum()) {
            step = -step;
        }
        timer.start();
        bar->setValue(bar->value() + step);
        grid.viewport()->repaint();
        longest = std::max(longest, timer.nsecsElapsed() / 1e6);
    }
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_GridScroll)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zarnik::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
