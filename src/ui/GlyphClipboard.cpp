/*
 * Carries glyphs through the clipboard and turns images into glyphs. Copying writes the chosen
 * glyphs as a font file in memory and adds a picture of the first; pasting looks for those bytes
 * first and turns to an image only when they are not offered. Both ways of pasting end in
 * FittedToHeight, so that the glyphs get the height the caller asks for.
 */
#include "GlyphClipboard.hpp"

#include "FontReader.hpp"
#include "FontWriter.hpp"
#include "GlyphPainter.hpp"
#include "GlyphPicture.hpp"
#include "GlyphPixels.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zarnik::ui {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The bytes a font file of these glyphs holds.
QByteArray FontFileBytes(const FontHeader& header, const std::vector<GlyphRecord>& glyphs) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::vector<std::string> lines;
    {
        // open_memstream settles buffer and size only on a flush or close, so the stream lives in
        // this inner block and is closed before the bytes are copied out.
        std::unique_ptr<std::FILE, FileCloser> stream(open_memstream(&buffer, &size));
        if (!stream || !WriteFont(stream.get(), header, glyphs, lines)) {
            stream.reset();
            std::free(buffer);
            return {};
        }
    }
    QByteArray bytes(buffer, static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

// The bytes come by value: fmemopen reads them in place, and the parameter outlives the stream.
// Empty data, which FontFileBytes gives on failure, is refused before a stream is opened.
std::optional<FontReading> ReadFontBytes(QByteArray bytes) {
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, FileCloser> stream(
        fmemopen(bytes.data(), static_cast<std::size_t>(bytes.size()), "rb"));
    if (!stream) {
        return std::nullopt;
    }
    FontReading reading = ReadFont(stream.get());
    if (!reading.outcome.Loaded()) {
        return std::nullopt;
    }
    return reading;
}

std::uint8_t IntensityOf(QRgb colour) {
    // Transparent parts are the black ground.
    const double alpha = qAlpha(colour) / 255.0;
    // Luminance 200 at alpha 51 counts as 200 * 0.2 = 40, which is intensity (40 - 8) / 16 = 2.
    return IntensityOfLuminance(alpha * LuminanceOf(qRed(colour), qGreen(colour), qBlue(colour)));
}

} // namespace

std::unique_ptr<QMimeData> GlyphsMimeData(const FontDocument& document,
                                          std::span<const int> indices) {
    auto data = std::make_unique<QMimeData>();
    std::vector<GlyphRecord> glyphs;
    for (int index : indices) {
        glyphs.push_back(document.Glyph(index));
    }
    const std::int32_t height = document.Header().Height;
    data->setData(GlyphMimeType, FontFileBytes(document.Header(), glyphs));
    // Needs at least one index, since front() of an empty vector is undefined.
    const QImage picture = GlyphPicture(glyphs.front(), height, QSize(MaxGlyphWidth, height));
    if (!picture.isNull()) {
        // Offered to other programs as PNG, among other image types.
        data->setImageData(picture);
    }
    return data;
}

std::optional<PastedGlyphs> GlyphsFromMimeData(const QMimeData& data, std::int32_t height) {
    if (data.hasFormat(GlyphMimeType)) {
        std::optional<FontReading> reading = ReadFontBytes(data.data(GlyphMimeType));
        // Glyph data that cannot be read ends the paste; an image offered beside it is not tried.
        if (!reading || reading->glyphs.empty()) {
            return std::nullopt;
        }
        PastedGlyphs pasted;
        for (const GlyphRecord& glyph : reading->glyphs) {
            pasted.glyphs.push_back(FittedToHeight(glyph, reading->header.Height, height));
        }
        return pasted;
    }
    QImage image;
    if (data.hasImage()) {
        image = qvariant_cast<QImage>(data.imageData());
    } else if (data.hasFormat(QStringLiteral("image/png"))) {
        image.loadFromData(data.data(QStringLiteral("image/png")), "PNG");
    }
    if (image.isNull()) {
        return std::nullopt;
    }
    // Too wide an image keeps its left columns, cut before a record is made of it.
    const GlyphRecord glyph = GlyphFromImage(
        image.width() > MaxGlyphWidth ? image.copy(0, 0, MaxGlyphWidth, image.height()) : image);
    PastedGlyphs pasted{{}, true};
    pasted.glyphs.push_back(FittedToHeight(glyph, image.height(), height));
    return pasted;
}

GlyphRecord GlyphFromImage(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const std::int32_t width = argb.width();
    GlyphRecord glyph{width, WidthBytesOf(width), 0, 0, {}};
    glyph.Pixels.assign(
        static_cast<std::size_t>(glyph.WidthBytes) * static_cast<std::size_t>(argb.height()), 0);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            SetGlyphPixel(glyph, x, y, IntensityOf(argb.pixel(x, y)));
        }
    }
    return glyph;
}

// Rows lie one after another from the top, so resizing the byte array works on the bottom ones.
// With 2 bytes a row, going from 10 rows to 12 makes 24 zero bytes and copies 20 over them. The
// smaller of the two sizes bounds the copy, also for a record with fewer bytes than its rows need.
GlyphRecord FittedToHeight(const GlyphRecord& glyph, std::int32_t from, std::int32_t height) {
    GlyphRecord fitted = glyph;
    if (from != height) {
        const std::size_t rowBytes = static_cast<std::size_t>(std::max(glyph.WidthBytes, 0));
        std::vector<std::uint8_t> bytes(rowBytes * static_cast<std::size_t>(height), 0);
        const std::size_t kept = std::min(bytes.size(), glyph.Pixels.size());
        std::copy_n(glyph.Pixels.begin(), kept, bytes.begin());
        fitted.Pixels = PixelBytes(std::move(bytes));
    }
    return fitted;
}

} // namespace zarnik::ui
