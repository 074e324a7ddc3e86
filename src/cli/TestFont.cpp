/*
 * Turns test font sizes into text for messages, and the text of --size back into a size. A size
 * carries both points and pixels, and points of 0 mark one that was given in pixels:
 * SizeOfArgument sets that mark and SizeText reads it.
 */
#include "TestFont.hpp"

#include "CommandLine.hpp"

#include <QRegularExpression>

#include <cmath>

namespace zarnik::cli {

std::string PointsText(double points) {
    // Counts in half points: 10.5 becomes 21, which is 10 and an odd half, so "10.5"; 12 becomes
    // 24, so "12".
    const auto halves = static_cast<long>(std::lround(points * 2));
    return std::to_string(halves / 2) + (halves % 2 != 0 ? ".5" : "");
}

std::string PixelsText(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " pixel" : " pixels");
}

std::string SizeText(const TestFontSize& size) {
    return size.points > 0 ? PointsText(size.points) + " pt" : PixelsText(size.pixels);
}

std::string SizesText(const std::vector<TestFontSize>& sizes) {
    if (sizes.empty()) {
        return "none from 0.5 to " + PointsText(LargestPoints) + " pt";
    }
    std::string text;
    for (const TestFontSize& size : sizes) {
        text += (text.empty() ? "" : ", ") + PointsText(size.points) + " pt";
    }
    return text;
}

std::optional<TestFontSize> SizeOfArgument(const QString& text) {
    if (text.endsWith(QLatin1String("px"))) {
        // "16px" loses its last two characters, and the 16 is checked as a whole number.
        const std::optional<int> pixels =
            WholeNumber(text.chopped(2).toStdString(), 1, LargestPixelSize());
        if (!pixels) {
            return std::nullopt;
        }
        return TestFontSize{0, *pixels};
    }
    // Digits, and a fraction after a point: no blanks, signs or exponents, as for every number.
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    bool isNumber = decimal.match(text).hasMatch();
    const double points = isNumber ? text.toDouble(&isNumber) : 0;
    // The pattern lets 0 and quarters through, so they are stopped here: 10.5 doubles to 21 and
    // passes, 10.25 doubles to 20.5 and does not.
    if (!isNumber || !(points > 0 && points <= LargestPoints) ||
        std::floor(points * 2) != points * 2) {
        return std::nullopt;
    }
    return TestFontSize{points, PixelsOfPoints(points)};
}

std::string SizeArgumentProblem() {
    return "--size takes a whole or half size in points up to " + PointsText(LargestPoints) +
           ", such as 12 or 10.5, or a size in pixels up to " + std::to_string(LargestPixelSize()) +
           ", such as 16px";
}

} // namespace zarnik::cli
