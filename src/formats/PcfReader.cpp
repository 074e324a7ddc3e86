/*
 * Turns the bytes of a PCF font into a BitmapFont whose pixels are either 0 or 15. ReadPcf checks
 * the magic and hands over to PcfParser, which lists the tables and then takes properties,
 * accelerators, metrics, bitmaps and encodings in that order, since later steps build on or
 * overwrite what earlier ones left. A table is read through a TableReader of its own, which holds
 * the read position and the byte order. Metrics, bitmaps and encodings share one GlyphBounds, so
 * its limits run across these steps. The first failure ends the parse and leaves the caller an
 * outcome with an empty font.
 */
#include "PcfReader.hpp"

#include "GlyphBounds.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace zarnik::formats {

namespace {

constexpr std::string_view Format = "PCF";

// Each kind is a bit of its own, as the table of contents stores it. An entry of another kind is
// still listed and has its offset checked, but nothing looks it up afterwards.
enum TableType : std::uint32_t {
    Properties = 1u << 0,
    Accelerators = 1u << 1,
    Metrics = 1u << 2,
    Bitmaps = 1u << 3,
    BdfEncodings = 1u << 5,
    BdfAccelerators = 1u << 8,
};

// The low bits of a table's format word.
constexpr std::uint32_t GlyphPadMask = 3u;
// Governs the numbers that follow the format word and, in the bitmaps, the order of bytes within a
// scan unit.
constexpr std::uint32_t MostSignificantByteFirst = 1u << 2;
// Tells which end of a bitmap byte holds the leftmost pixel; only ReadBitmaps looks at it.
constexpr std::uint32_t MostSignificantBitFirst = 1u << 3;
// Padding and scan unit are both stored as powers of two. A format word of 0x2E has 2 in its
// lowest bits, so rows are padded to 4 bytes, and 2 from bit 4 up, so scan units are 4 bytes; bits
// 2 and 3 are set, so bytes and bits both run most significant first.
constexpr std::uint32_t ScanUnitShift = 4;
// The high bits.
constexpr std::uint32_t FormatKindMask = 0xFFFFFF00u;
constexpr std::uint32_t CompressedMetrics = 0x100u;
// The same value as CompressedMetrics: what the high bits mean depends on the table they stand in,
// so the two must not be mixed up.
constexpr std::uint32_t AcceleratorsWithInkBounds = 0x100u;

// Where a table lies, the offset counted from the start of the file. Once ReadTableOfContents has
// cut the size, offset plus size stays within the file, and Table relies on that when it takes the
// subspan.
struct TableEntry {
    std::uint32_t type = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// The bearings and the ascent and descent are distances from the glyph's origin, so the box is
// rightBearing - leftBearing wide and ascent + descent high. ReadMetrics fills the fields by
// position, so their order must stay that of the file's records.
struct GlyphMetrics {
    std::int32_t leftBearing = 0;
    std::int32_t rightBearing = 0;
    std::int32_t advance = 0;
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
};

// Reads numbers from one table in the byte order its format word gives; every read is checked
// against the table's end, which lies within the file.
class TableReader {
public:
    // Both arguments are views and are not copied, so the bytes and the name must outlive the
    // reader; the names passed in this code are string literals.
    TableReader(std::span<const std::uint8_t> table, std::string_view part)
        : table_(table), part_(part) {}

    std::string_view Part() const { return part_; }
    std::uint32_t FormatWord() const { return format_; }
    // Before ReadFormat the word is 0, which means least significant byte first.
    bool BigEndian() const { return (format_ & MostSignificantByteFirst) != 0; }

    // The format word, always least significant byte first.
    bool ReadFormat() {
        // Fewer than four bytes leave the reader as it was: still at position 0, so a later
        // four-byte read fails too.
        if (table_.size() < 4) {
            return false;
        }
        format_ = static_cast<std::uint32_t>(table_[0]) |
                  static_cast<std::uint32_t>(table_[1]) << 8 |
                  static_cast<std::uint32_t>(table_[2]) << 16 |
                  static_cast<std::uint32_t>(table_[3]) << 24;
        position_ = 4;
        return true;
    }

    // Builds a number of up to four bytes in the table's order: the bytes 01 02 give 0x0102 when
    // the most significant comes first and 0x0201 otherwise. A read that does not fit returns
    // nothing and does not move the position.
    std::optional<std::uint32_t> Unsigned(std::size_t size) {
        // The position is at most the table's size, so this subtraction cannot wrap, whereas
        // adding size to the position could in principle overflow.
        if (size > table_.size() - position_) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint32_t byte = table_[position_ + i];
            value |= BigEndian() ? byte << (8 * (size - 1 - i)) : byte << (8 * i);
        }
        position_ += size;
        return value;
    }
    std::optional<std::int32_t> Int32() {
        const auto value = Unsigned(4);
        return value ? std::optional<std::int32_t>(static_cast<std::int32_t>(*value))
                     : std::nullopt;
    }
    std::optional<std::int32_t> Int16() {
        const auto value = Unsigned(2);
        // The cast through 16 bits brings back the sign: 0xFFFE is 65534 as read and becomes -2.
        // Without it negative bearings would turn into huge positive ones.
        return value ? std::optional<std::int32_t>(static_cast<std::int16_t>(*value))
                     : std::nullopt;
    }
    std::optional<std::uint8_t> Byte() {
        if (position_ >= table_.size()) {
            return std::nullopt;
        }
        return table_[position_++];
    }
    bool Skip(std::size_t size) {
        if (size > table_.size() - position_) {
            return false;
        }
        position_ += size;
        return true;
    }
    // What lies after the position; it is used both to test a count against the bytes left before
    // looping and to take strings and bitmap data whole.
    std::span<const std::uint8_t> Rest() const { return table_.subspan(position_); }

private:
    std::span<const std::uint8_t> table_;
    std::string_view part_;
    std::uint32_t format_ = 0;
    std::size_t position_ = 0;
};

ReadOutcome OutOfTable(std::string_view part) {
    return ReadOutcome::Damage(ReadOutcomeCode::TableOutOfFile, Format, part);
}

ReadOutcome BadValue(std::string_view part, std::int64_t value = 0, std::int64_t limit = 0) {
    return ReadOutcome::Damage(ReadOutcomeCode::BadValue, Format, part, value, limit);
}

// Mirrors a byte by swapping its halves, then pairs of bits, then neighbouring bits: 0x13 becomes
// 0x31, then 0xC4, then 0xC8.
std::uint8_t ReversedBits(std::uint8_t byte) {
    byte = static_cast<std::uint8_t>((byte & 0xF0u) >> 4 | (byte & 0x0Fu) << 4);
    byte = static_cast<std::uint8_t>((byte & 0xCCu) >> 2 | (byte & 0x33u) << 2);
    return static_cast<std::uint8_t>((byte & 0xAAu) >> 1 | (byte & 0x55u) << 1);
}

// Reads one record and leaves the reader at the next one. It returns nothing when the table ends
// inside the record, though ReadAllMetrics has already made sure that it does not.
std::optional<GlyphMetrics> ReadMetrics(TableReader& table, bool compressed) {
    GlyphMetrics metrics;
    if (compressed) {
        std::array<std::int32_t, 5> values{};
        for (std::int32_t& value : values) {
            const auto byte = table.Byte();
            if (!byte) {
                return std::nullopt;
            }
            // Compressed values are bytes offset by 0x80, which gives a range of -128 to 127: 0x80
            // stands for 0, 0x7E for -2 and 0x86 for 6.
            value = static_cast<std::int32_t>(*byte) - 0x80;
        }
        metrics = {values[0], values[1], values[2], values[3], values[4]};
        return metrics;
    }
    std::array<std::int32_t, 6> values{};
    for (std::int32_t& value : values) {
        const auto number = table.Int16();
        if (!number) {
            return std::nullopt;
        }
        value = *number;
    }
    // The sixth number of an uncompressed record is read but dropped; it has to be read so that
    // the next record starts in the right place.
    metrics = {values[0], values[1], values[2], values[3], values[4]};
    return metrics;
}

// Parses one file, once: tables_ and bounds_ gather state on the way and are not reset. The bytes
// are only viewed, so they must stay alive during Parse.
class PcfParser {
public:
    explicit PcfParser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    BitmapRead Parse() {
        BitmapRead read;
        read.outcome = ParseInto(read.font);
        if (!read.outcome.Done()) {
            // The steps write into the font as they go, so a failure halfway would otherwise hand
            // out a font with some glyphs or no codes.
            read.font = {};
        }
        return read;
    }

private:
    // The order matters. Accelerators come after properties so that their ascent and descent win
    // over FONT_ASCENT and FONT_DESCENT, the bitmaps need the metrics for their boxes, and the
    // encodings attach codes to glyphs that must already exist.
    ReadOutcome ParseInto(BitmapFont& font) {
        if (auto failure = ReadTableOfContents()) {
            return *failure;
        }
        if (auto failure = ReadProperties(font)) {
            return *failure;
        }
        if (auto failure = ReadAccelerators(font)) {
            return *failure;
        }
        std::vector<GlyphMetrics> metrics;
        if (auto failure = ReadAllMetrics(metrics)) {
            return *failure;
        }
        if (auto failure = ReadBitmaps(metrics, font)) {
            return *failure;
        }
        return ReadEncodings(font);
    }

    std::optional<ReadOutcome> ReadTableOfContents() {
        // ReadFormat takes the magic as if it were a format word. Its lowest byte is 0x01, which
        // leaves the byte order bit clear, so the numbers after it are read least significant byte
        // first. This holds because ReadPcf has checked the magic.
        TableReader header(bytes_, "table of contents");
        // The magic, then the count, least significant byte first like the format words.
        if (!header.ReadFormat()) {
            return OutOfTable(header.Part());
        }
        const auto count = header.Unsigned(4);
        if (!count) {
            return OutOfTable(header.Part());
        }
        // Nine kinds of table; a file that lists many more is not one the X server would read.
        if (*count > 64) {
            return BadValue(header.Part(), *count, 64);
        }
        for (std::uint32_t i = 0; i < *count; ++i) {
            std::array<std::uint32_t, 4> fields{};
            for (std::uint32_t& field : fields) {
                const auto value = header.Unsigned(4);
                if (!value) {
                    return OutOfTable(header.Part());
                }
                field = *value;
            }
            // An entry in the file runs type, format, size, offset, hence the picked indices. The
            // format given here is dropped, as every parsed table repeats it as its own first
            // word.
            TableEntry entry{fields[0], fields[3], fields[2]};
            // An offset equal to the file's size passes and gives an empty table, which then fails
            // at its first read; a larger one would make the subtraction below wrap.
            if (entry.offset > bytes_.size()) {
                return ReadOutcome::Damage(ReadOutcomeCode::TableOutOfFile, Format,
                                           TableName(entry.type), entry.offset,
                                           static_cast<std::int64_t>(bytes_.size()));
            }
            // bdftopcf gives the last table the size of its padded form, past the file's end;
            // what the table holds is checked as it is read.
            entry.size = static_cast<std::uint32_t>(
                std::min<std::size_t>(entry.size, bytes_.size() - entry.offset));
            tables_.push_back(entry);
        }
        return std::nullopt;
    }

    static std::string_view TableName(std::uint32_t type) {
        switch (type) {
        case Properties:
            return "PROPERTIES";
        case Accelerators:
            return "ACCELERATORS";
        case Metrics:
            return "METRICS";
        case Bitmaps:
            return "BITMAPS";
        case BdfEncodings:
            return "BDF_ENCODINGS";
        case BdfAccelerators:
            return "BDF_ACCELERATORS";
        default:
            return "table";
        }
    }

    // The table of that type with its format word read; none when the file has no such table.
    std::optional<TableReader> Table(std::uint32_t type) const {
        // When a type is listed twice, the first entry is the one used.
        for (const TableEntry& entry : tables_) {
            if (entry.type == type) {
                // The reader starts at the table's first byte, so callers have to take the format
                // word before anything else.
                return TableReader(bytes_.subspan(entry.offset, entry.size), TableName(type));
            }
        }
        return std::nullopt;
    }

    // The table is optional: without it the font simply gets no properties here. It consists of
    // records of nine bytes, padding, the size of the string block and the strings, to which the
    // records refer by offset.
    std::optional<ReadOutcome> ReadProperties(BitmapFont& font) {
        auto table = Table(Properties);
        if (!table) {
            return std::nullopt;
        }
        const auto count = table->ReadFormat() ? table->Int32() : std::nullopt;
        if (!count) {
            return OutOfTable(table->Part());
        }
        // Nine bytes is one record: name offset, string flag and value. Comparing the count with
        // the bytes left bounds the loop and the vector by the table's real size.
        if (*count < 0 || static_cast<std::size_t>(*count) > table->Rest().size() / 9) {
            return BadValue(table->Part(), *count);
        }
        struct Property {
            std::int32_t name = 0;
            bool isString = false;
            std::int32_t value = 0;
        };
        std::vector<Property> properties;
        for (std::int32_t i = 0; i < *count; ++i) {
            const auto name = table->Int32();
            const auto isString = table->Byte();
            const auto value = table->Int32();
            if (!name || !isString || !value) {
                return OutOfTable(table->Part());
            }
            properties.push_back({*name, *isString != 0, *value});
        }
        // Pads the records to a multiple of four bytes. Five records take 45 bytes, 5 & 3 is 1, so
        // 3 bytes are skipped and the strings' size stands at 48, counted from the first record.
        const std::size_t padding = (*count & 3) == 0 ? 0 : 4 - (*count & 3);
        const auto stringsSize = table->Skip(padding) ? table->Int32() : std::nullopt;
        if (!stringsSize) {
            return OutOfTable(table->Part());
        }
        const std::span<const std::uint8_t> strings = table->Rest();
        if (*stringsSize < 0 || static_cast<std::size_t>(*stringsSize) > strings.size()) {
            return OutOfTable(table->Part());
        }
        const std::string_view text(reinterpret_cast<const char*>(strings.data()),
                                    static_cast<std::size_t>(*stringsSize));
        // Copies the string that starts at the offset and ends before the next zero byte. In
        // "AB\0C\0" offset 3 gives "C" and offset 1 gives "B". An offset outside the block, or a
        // string with no zero byte before the block ends, gives nothing and fails the whole table.
        const auto stringAt = [&](std::int32_t offset) -> std::optional<std::string> {
            if (offset < 0 || static_cast<std::size_t>(offset) >= text.size()) {
                return std::nullopt;
            }
            const std::size_t end = text.find('\0', static_cast<std::size_t>(offset));
            if (end == std::string_view::npos) {
                return std::nullopt;
            }
            return std::string(text.substr(static_cast<std::size_t>(offset),
                                           end - static_cast<std::size_t>(offset)));
        };
        for (const Property& property : properties) {
            const auto name = stringAt(property.name);
            const auto value =
                property.isString ? stringAt(property.value) : std::to_string(property.value);
            if (!name || !value) {
                return OutOfTable(table->Part());
            }
            // Numbers are kept as decimal text beside the strings, and a name that comes twice
            // ends up with its last value.
            font.properties[*name] = *value;
            // The metrics and the default character are taken from numbers only, the charset names
            // from strings only; a property of the other sort stays in the map and has no further
            // effect here.
            if (!property.isString) {
                if (*name == "FONT_ASCENT") {
                    font.ascent = property.value;
                } else if (*name == "FONT_DESCENT") {
                    font.descent = property.value;
                } else if (*name == "DEFAULT_CHAR" && property.value >= 0) {
                    font.defaultChar = static_cast<std::uint32_t>(property.value);
                }
            } else if (*name == "CHARSET_REGISTRY") {
                font.charsetRegistry = *value;
            } else if (*name == "CHARSET_ENCODING") {
                font.charsetEncoding = *value;
            }
        }
        return std::nullopt;
    }

    // The BDF accelerators where there are, the older ones otherwise: the font's ascent and
    // descent as the server takes them.
    std::optional<ReadOutcome> ReadAccelerators(BitmapFont& font) {
        auto table = Table(BdfAccelerators);
        if (!table) {
            table = Table(Accelerators);
        }
        if (!table) {
            return std::nullopt;
        }
        // Eight flag bytes come before the ascent and descent.
        const auto ascent = table->ReadFormat() && table->Skip(8) ? table->Int32() : std::nullopt;
        // Ascent and descent are tested together before either is stored, so a table that ends
        // between them changes nothing.
        const auto descent = table->Int32();
        if (!ascent || !descent) {
            return OutOfTable(table->Part());
        }
        font.ascent = *ascent;
        font.descent = *descent;
        // The kind is checked although both accepted layouts have the ascent and descent in the
        // same place: another kind may be laid out differently, and Parse then discards the values
        // just stored.
        const auto kind = table->FormatWord() & FormatKindMask;
        if (kind != 0 && kind != AcceleratorsWithInkBounds) {
            return BadValue(table->Part(), kind);
        }
        return std::nullopt;
    }

    std::optional<ReadOutcome> ReadAllMetrics(std::vector<GlyphMetrics>& metrics) {
        auto table = Table(Metrics);
        if (!table) {
            return ReadOutcome::Damage(ReadOutcomeCode::TableOutOfFile, Format, "METRICS");
        }
        if (!table->ReadFormat()) {
            return OutOfTable(table->Part());
        }
        const std::uint32_t kind = table->FormatWord() & FormatKindMask;
        if (kind != 0 && kind != CompressedMetrics) {
            return BadValue(table->Part(), kind);
        }
        const bool compressed = kind == CompressedMetrics;
        // The count is 16 bits wide in compressed tables and 32 bits wide otherwise, so the kind
        // has to be known first.
        const auto count = compressed ? table->Int16() : table->Int32();
        if (!count) {
            return OutOfTable(table->Part());
        }
        if (auto failure = bounds_.CheckCount(*count)) {
            return failure;
        }
        // Five single bytes, or six 16-bit numbers. The test below shows that the records fit,
        // which is what allows the loop to dereference ReadMetrics' result unchecked; a negative
        // count becomes huge when cast and fails there as well.
        const std::size_t recordSize = compressed ? 5 : 12;
        if (static_cast<std::size_t>(*count) > table->Rest().size() / recordSize) {
            return OutOfTable(table->Part());
        }
        for (std::int32_t i = 0; i < *count; ++i) {
            metrics.push_back(*ReadMetrics(*table, compressed));
        }
        return std::nullopt;
    }

    std::optional<ReadOutcome> ReadBitmaps(const std::vector<GlyphMetrics>& metrics,
                                           BitmapFont& font) {
        auto table = Table(Bitmaps);
        if (!table) {
            return ReadOutcome::Damage(ReadOutcomeCode::TableOutOfFile, Format, "BITMAPS");
        }
        const auto count = table->ReadFormat() ? table->Int32() : std::nullopt;
        if (!count) {
            return OutOfTable(table->Part());
        }
        // Metrics and bitmaps are matched by index, so the counts must agree; this also bounds the
        // offsets read next by the number of metrics already accepted.
        if (*count != static_cast<std::int64_t>(metrics.size())) {
            return BadValue(table->Part(), *count, static_cast<std::int64_t>(metrics.size()));
        }
        std::vector<std::uint32_t> offsets;
        for (std::int32_t i = 0; i < *count; ++i) {
            const auto offset = table->Unsigned(4);
            if (!offset) {
                return OutOfTable(table->Part());
            }
            offsets.push_back(*offset);
        }
        // The table gives the size of the bitmap data for each of the four row paddings, 1, 2, 4
        // and 8 bytes. Only the entry for the padding in use describes the data that follows.
        std::array<std::uint32_t, 4> sizes{};
        for (std::uint32_t& size : sizes) {
            const auto value = table->Unsigned(4);
            if (!value) {
                return OutOfTable(table->Part());
            }
            size = *value;
        }
        const std::uint32_t format = table->FormatWord();
        const std::uint32_t padIndex = format & GlyphPadMask;
        const std::size_t padBytes = std::size_t{1} << padIndex;
        const std::size_t scanUnit = std::size_t{1} << ((format >> ScanUnitShift) & 3u);
        const std::span<const std::uint8_t> data = table->Rest();
        if (sizes[padIndex] > data.size()) {
            return OutOfTable(table->Part());
        }
        const std::span<const std::uint8_t> bitmaps = data.first(sizes[padIndex]);
        const bool bitsReversed = (format & MostSignificantBitFirst) == 0;
        // Within each scan unit the bytes stand in the byte order; when that differs from the
        // bit order the unit's bytes are the other way round.
        const bool bytesSwapped = ((format & MostSignificantByteFirst) != 0) !=
                                      ((format & MostSignificantBitFirst) != 0) &&
                                  scanUnit > 1;

        for (std::size_t i = 0; i < metrics.size(); ++i) {
            const GlyphMetrics& glyphMetrics = metrics[i];
            BitmapGlyph glyph;
            // The box comes from the metrics alone, and yOffset is its bottom edge relative to the
            // baseline: an ascent of 8 and a descent of 2 give a height of 10 and a yOffset of -2.
            glyph.width = glyphMetrics.rightBearing - glyphMetrics.leftBearing;
            glyph.height = glyphMetrics.ascent + glyphMetrics.descent;
            glyph.xOffset = glyphMetrics.leftBearing;
            glyph.yOffset = -glyphMetrics.descent;
            glyph.advance = glyphMetrics.advance;
            const auto index = static_cast<std::int64_t>(i);
            // Asked before the casts and the allocation below, which work from the same width and
            // height.
            if (auto failure = bounds_.Take(index, glyph.width, glyph.height)) {
                return failure;
            }
            // Rounds the row up to whole padding units: with 4-byte padding a width of 9 gives (9
            // + 31) / 32 = 1 unit, 4 bytes, and a width of 33 gives 2 units, 8 bytes.
            const std::size_t rowBytes =
                (static_cast<std::size_t>(glyph.width) + 8 * padBytes - 1) / (8 * padBytes) *
                padBytes;
            const std::size_t glyphBytes = rowBytes * static_cast<std::size_t>(glyph.height);
            // The offset is tested first so that the subtraction cannot wrap. A glyph without
            // pixels may point right at the end of the data.
            if (offsets[i] > bitmaps.size() || glyphBytes > bitmaps.size() - offsets[i]) {
                return ReadOutcome::Damage(ReadOutcomeCode::RowsShorterThanBox, Format, "BITMAPS",
                                           offsets[i], static_cast<std::int64_t>(bitmaps.size()))
                    .AtGlyph(index);
            }
            glyph.pixels.assign(
                static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
            const auto width = static_cast<std::size_t>(glyph.width);
            for (std::int32_t y = 0; y < glyph.height; ++y) {
                const std::size_t rowStart = offsets[i] + static_cast<std::size_t>(y) * rowBytes;
                std::uint8_t* row = glyph.pixels.data() + static_cast<std::size_t>(y) * width;
                for (std::size_t column = 0; column * 8 < width; ++column) {
                    std::size_t byteIndex = rowStart + column;
                    if (bytesSwapped) {
                        // Units are counted from the start of the bitmaps, as the server swaps
                        // them all at once.
                        byteIndex =
                            byteIndex - byteIndex % scanUnit + scanUnit - 1 - byteIndex % scanUnit;
                        if (byteIndex >= bitmaps.size()) {
                            return ReadOutcome::Damage(ReadOutcomeCode::RowsShorterThanBox, Format,
                                                       "BITMAPS", offsets[i],
                                                       static_cast<std::int64_t>(bitmaps.size()))
                                .AtGlyph(index);
                        }
                    }
                    const std::uint8_t byte =
                        bitsReversed ? ReversedBits(bitmaps[byteIndex]) : bitmaps[byteIndex];
                    // The last byte of a row may be partly padding: at a width of 10 the second
                    // byte gives 2 pixels and its other bits are ignored.
                    const std::size_t bits = std::min<std::size_t>(8, width - column * 8);
                    for (std::size_t bit = 0; bit < bits; ++bit) {
                        // The leftmost pixel is in bit 7 by now, whichever order the file used.
                        // Set bits become 15, full ink on the 4-bit scale.
                        row[column * 8 + bit] = (byte >> (7 - bit) & 1u) != 0 ? 15 : 0;
                    }
                }
            }
            font.glyphs.push_back(std::move(glyph));
        }
        SetBoundingBox(metrics, font);
        return std::nullopt;
    }

    // The box around every glyph, as bdftopcf's FONTBOUNDINGBOX was.
    static void SetBoundingBox(const std::vector<GlyphMetrics>& metrics, BitmapFont& font) {
        if (metrics.empty()) {
            return;
        }
        // Starts from the first glyph and not from zero, so that a font whose glyphs all lie to
        // one side of the origin gets a tight box. Bearings of 0 to 6 and -1 to 5 give a width of
        // 7.
        std::int32_t left = metrics[0].leftBearing;
        std::int32_t right = metrics[0].rightBearing;
        std::int32_t ascent = metrics[0].ascent;
        std::int32_t descent = metrics[0].descent;
        for (const GlyphMetrics& glyph : metrics) {
            left = std::min(left, glyph.leftBearing);
            right = std::max(right, glyph.rightBearing);
            ascent = std::max(ascent, glyph.ascent);
            descent = std::max(descent, glyph.descent);
        }
        font.boxWidth = right - left;
        font.boxHeight = ascent + descent;
        font.boxYOffset = -descent;
    }

    // Walks a grid of rows and columns, the row being the high byte of the code and the column the
    // low byte. Row 1, column 0x41 is code 0x141. Glyphs that no cell names keep no code.
    ReadOutcome ReadEncodings(BitmapFont& font) {
        auto table = Table(BdfEncodings);
        if (!table) {
            return ReadOutcome::Damage(ReadOutcomeCode::TableOutOfFile, Format, "BDF_ENCODINGS");
        }
        std::array<std::int32_t, 5> fields{};
        if (!table->ReadFormat()) {
            return OutOfTable(table->Part());
        }
        for (std::int32_t& field : fields) {
            const auto value = table->Int16();
            if (!value) {
                return OutOfTable(table->Part());
            }
            field = *value;
        }
        const auto [firstColumn, lastColumn, firstRow, lastRow, defaultChar] = fields;
        // Both indices must fit a byte, or the codes of different cells would overlap; an empty or
        // reversed range is refused as well.
        if (firstColumn < 0 || lastColumn > 255 || firstColumn > lastColumn || firstRow < 0 ||
            lastRow > 255 || firstRow > lastRow) {
            return BadValue(table->Part());
        }
        for (std::int32_t row = firstRow; row <= lastRow; ++row) {
            for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
                const auto glyph = table->Unsigned(2);
                if (!glyph) {
                    return OutOfTable(table->Part());
                }
                // 0xFFFF marks a code that has no glyph.
                if (*glyph == 0xFFFFu) {
                    continue;
                }
                if (*glyph >= font.glyphs.size()) {
                    return BadValue(table->Part(), *glyph,
                                    static_cast<std::int64_t>(font.glyphs.size()));
                }
                const auto code = static_cast<std::uint32_t>(row << 8 | column);
                // A glyph listed under several codes keeps the first; the rest are copies.
                BitmapGlyph& target = font.glyphs[*glyph];
                if (!target.code) {
                    target.code = code;
                } else {
                    // A copy holds pixels of its own, so it is charged like a glyph from the
                    // bitmaps. Otherwise a small file could list one large glyph under thousands
                    // of codes and use up memory.
                    if (auto failure = bounds_.Take(static_cast<std::int64_t>(*glyph), target.width,
                                                    target.height)) {
                        return *failure;
                    }
                    // Copied before push_back, which may move the vector's elements and leave
                    // target dangling.
                    BitmapGlyph copy = target;
                    copy.code = code;
                    font.glyphs.push_back(std::move(copy));
                    if (auto failure =
                            bounds_.CheckCount(static_cast<std::int64_t>(font.glyphs.size()))) {
                        return *failure;
                    }
                }
            }
        }
        // A DEFAULT_CHAR property has precedence. A negative value, such as 0xFFFF read as -1,
        // means that the table names none.
        if (!font.defaultChar && defaultChar >= 0) {
            font.defaultChar = static_cast<std::uint32_t>(defaultChar);
        }
        return ReadOutcome{};
    }

    std::span<const std::uint8_t> bytes_;
    std::vector<TableEntry> tables_;
    GlyphBounds bounds_{Format};
};

} // namespace

bool LooksLikePcf(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && bytes[0] == 0x01 && bytes[1] == 'f' && bytes[2] == 'c' &&
           bytes[3] == 'p';
}

// The magic is settled here, so input that is no PCF file at all is told apart from a damaged one,
// and the parser can count on it.
BitmapRead ReadPcf(std::span<const std::uint8_t> bytes) {
    if (!LooksLikePcf(bytes)) {
        return {ReadOutcome::Damage(ReadOutcomeCode::NotAFont, Format, "magic"), {}};
    }
    return PcfParser(bytes).Parse();
}

} // namespace zarnik::formats
