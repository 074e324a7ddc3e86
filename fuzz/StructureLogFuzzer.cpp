// Builds structure log lines from arbitrary values and reads them back: every number is there in
// plain decimal, the offset in upper-case hexadecimal of at least two digits, and nothing else
// changes between the fixed pieces.
#include "FuzzSupport.hpp"
#include "LittleEndian.hpp"
#include "StructureLog.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

using namespace zarnik;
using zarnik::fuzz::Require;

namespace {

// Takes the fixed piece, then the number up to the next piece, from the front of the line.
class LineReader {
public:
    // Only a view is kept, so the line has to outlive the reader; that is why the test holds each
    // line in a named string.
    explicit LineReader(std::string_view line) : rest_(line) {}

    // A line shorter than the piece compares unequal, as substr stops at the end of the line.
    void Piece(std::string_view piece) {
        Require(rest_.substr(0, piece.size()) == piece);
        rest_.remove_prefix(piece.size());
    }
    // The number ends at the first character that is not a digit of the base: "3Ah; " read in base
    // 16 takes "3A", returns 58 and leaves "h; " for the next piece.
    std::int64_t Number(int base) {
        std::int64_t value = 0;
        const auto [end, error] =
            std::from_chars(rest_.data(), rest_.data() + rest_.size(), value, base);
        Require(error == std::errc());
        const std::string_view digits(rest_.data(), static_cast<std::size_t>(end - rest_.data()));
        Require(!digits.empty() && digits[0] != '+');
        // from_chars reads lower-case hexadecimal as well, so the case has to be checked on the
        // characters themselves.
        for (char c : digits) {
            Require(c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
        }
        // No leading zeros, but for the offset's two digits.
        const std::string_view unsigned_digits = digits[0] == '-' ? digits.substr(1) : digits;
        // A lone "0" passes in decimal and "07" does not; in base 16 "07" passes and "007" does
        // not.
        Require(unsigned_digits.size() == 1 || unsigned_digits[0] != '0' ||
                (base == 16 && unsigned_digits.size() == 2));
        Require(base == 10 || unsigned_digits.size() >= 2);
        rest_.remove_prefix(digits.size());
        return value;
    }
    // Checked last for each line, as Piece and Number look only at the front and would miss text
    // added at the end.
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A short input leaves the remaining values zero, and bytes past the 48th are ignored.
    std::uint8_t values[48]{};
    // memcpy must not be given a null pointer even for no bytes, and an empty input may come with
    // one.
    if (size > 0) {
        std::memcpy(values, data, std::min(size, sizeof values));
    }
    const FontHeader header{ReadInt32LE(values), ReadInt32LE(values + 4), ReadInt32LE(values + 8),
                            ReadInt32LE(values + 12), ReadInt32LE(values + 16)};
    const GlyphRecord glyph{ReadInt32LE(values + 20),
                            ReadInt32LE(values + 24),
                            ReadInt32LE(values + 28),
                            ReadInt32LE(values + 32),
                            {}};
    const std::int32_t number = ReadInt32LE(values + 36);
    // File offsets are never negative; up to 63 bits.
    const std::int64_t offset = static_cast<std::int64_t>(
        (std::uint64_t{static_cast<std::uint32_t>(ReadInt32LE(values + 40))} << 32 |
         static_cast<std::uint32_t>(ReadInt32LE(values + 44))) >>
        1);
    // The other values have used up all 48 bytes, so this one is mixed from two of them. It goes
    // to GlyphLine as an argument of its own and need not agree with the glyph, whose last member
    // stays empty.
    const std::int32_t dataSize = ReadInt32LE(values + 24) ^ ReadInt32LE(values);

    const std::string headerText = HeaderLine(header);
    LineReader headerLine(headerText);
    // The pieces fix the spacing too: no blank follows this first equals sign, while one follows
    // each of the others in the header line.
    headerLine.Piece("Шрифт: Высота=");
    Require(headerLine.Number(10) == header.Height);
    headerLine.Piece("; Ширина= ");
    Require(headerLine.Number(10) == header.Width);
    headerLine.Piece(";A= ");
    Require(headerLine.Number(10) == header.A);
    headerLine.Piece(";B= ");
    Require(headerLine.Number(10) == header.B);
    headerLine.Piece(";C= ");
    Require(headerLine.Number(10) == header.C);
    headerLine.Piece(";");
    Require(headerLine.AtEnd());

    const std::string glyphText = GlyphLine(number, offset, glyph, dataSize);
    LineReader glyphLine(glyphText);
    glyphLine.Piece("Символ[");
    Require(glyphLine.Number(10) == number);
    glyphLine.Piece("]: Смещение= ");
    Require(glyphLine.Number(16) == offset);
    glyphLine.Piece("h; Ширина в пикселях=");
    Require(glyphLine.Number(10) == glyph.WidthPixels);
    glyphLine.Piece("; Ширина в байтах= ");
    Require(glyphLine.Number(10) == glyph.WidthBytes);
    glyphLine.Piece("; SpaceLeft= ");
    Require(glyphLine.Number(10) == glyph.SpaceLeft);
    glyphLine.Piece("; SpaceRight= ");
    Require(glyphLine.Number(10) == glyph.SpaceRight);
    glyphLine.Piece("; Размер данных= ");
    Require(glyphLine.Number(10) == dataSize);
    glyphLine.Piece(";");
    Require(glyphLine.AtEnd());
    return 0;
}
