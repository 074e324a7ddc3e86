/*
 * Builds a glyph's tooltip as one piece of HTML, with the magnified picture embedded as a PNG data
 * URL so that no image file is needed. A null picture leaves out the image tag and the text stands
 * alone.
 */
#include "GlyphToolTip.hpp"

#include "GlyphPicture.hpp"

#include <QBuffer>

namespace zarnik::ui {

namespace {

// About the size of a thumbnail; small glyphs are magnified up to 8 times to reach it.
constexpr int PictureSide = 96;

// The PNG is written into a byte array through a buffer, which must be open for writing before
// save, and then turned into base64 text.
QString PngDataUrl(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

QString GlyphToolTip(const FontDocument& document, int index, const QString& character) {
    const GlyphRecord& glyph = document.Glyph(index);
    const std::int32_t height = document.Header().Height;
    const QImage picture = MagnifiedGlyphPicture(glyph, height, PictureSide);
    const QString image = picture.isNull()
                              ? QString()
                              : QStringLiteral("<img src=\"%1\"><br>").arg(PngDataUrl(picture));
    const QString named = character.isEmpty() ? QString() : QStringLiteral(": ") + character;
    // The index counts from 0 and the number shown from 1, so index 0 reads as symbol 1. The
    // character is escaped because one such as < would otherwise be taken as markup.
    return image + QStringLiteral("<b>Символ %1</b>%2<br>%3 × %4 пикселей<br>слева %5, справа %6")
                       .arg(index + 1)
                       .arg(named.toHtmlEscaped())
                       .arg(glyph.WidthPixels)
                       .arg(height)
                       .arg(glyph.SpaceLeft)
                       .arg(glyph.SpaceRight);
}

} // namespace zarnik::ui
