// Writes a Zarnik font of real letters for the end-to-end test: the printable ASCII characters
// drawn in Liberation Sans, white on black, their red taken as the 4-bit intensity. The font is as
// high as the line of the editor's test symbol at start (Liberation Sans standing in for Arial,
// 11 pixels), so that a test symbol can be copied into it without choosing a font first.

#include "FontBytes.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

zarnik::GlyphRecord Render(QChar character, const QFont& font, int height) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(character);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(0, metrics.ascent(), QString(character));
    painter.end();

    const int widthBytes = (width + 1) / 2;
    zarnik::GlyphRecord glyph{width, widthBytes, 1, 1, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < 2 * widthBytes; x += 2) {
            const int left = qRed(image.pixel(x, y)) >> 4;
            const int right = x + 1 < width ? qRed(image.pixel(x + 1, y)) >> 4 : 0;
            glyph.Pixels.push_back(static_cast<std::uint8_t>(left << 4 | right));
        }
    }
    return glyph;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-font FILE\n");
        return 2;
    }
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    const int height = QFontMetrics(font).height();
    zarnik::testing::FontBytes bytes({height, 0, 0, 0, 0});
    for (char16_t code = u'!'; code <= u'~'; ++code) {
        bytes.Glyph(Render(QChar(code), font, height));
    }
    zarnik::testing::WriteFileBytes(argv[1], bytes.bytes());
    return 0;
}
