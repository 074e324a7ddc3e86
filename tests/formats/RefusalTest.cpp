// Every kind of damage is refused with its own outcome, and nothing of the font is kept.
#include "CaseName.hpp"
#include "FontBytes.hpp"
#include "ImportTestSupport.hpp"

#include <zlib.h>

#include <gtest/gtest.h>

#include <functional>

namespace zarnik::testing {
namespace {

using formats::ReadOutcomeCode;

Bytes Text(std::string_view text) {
    return {text.begin(), text.end()};
}

// Writes the lowest size bytes of value, least significant first, and drops the rest: 4097 in two
// bytes is 01 10.
void Put(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A PCF of little-endian tables, format word 0 (rows padded to bytes, least significant bit
// first), each table given whole after its format word.
Bytes Pcf(const std::vector<std::pair<std::uint32_t, Bytes>>& tables,
          std::uint32_t moveLastTable = 0) {
    Bytes bytes = {1, 'f', 'c', 'p'};
    Put(bytes, static_cast<std::uint32_t>(tables.size()), 4);
    // Data starts after the 8 bytes of signature and count and a 16-byte directory entry for each
    // table; with two tables that is 40.
    std::uint32_t offset = 8 + 16 * static_cast<std::uint32_t>(tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const auto& [type, body] = tables[i];
        Put(bytes, type, 4);
        Put(bytes, 0, 4);
        // The size includes the format word that is written before each body.
        Put(bytes, static_cast<std::uint32_t>(body.size() + 4), 4);
        // Only the directory entry is moved, while the data stays in place, so the entry can be
        // made to point past the end of the file.
        Put(bytes, offset + (i + 1 == tables.size() ? moveLastTable : 0), 4);
        offset += static_cast<std::uint32_t>(body.size() + 4);
    }
    // The bodies must follow in the order of the directory, because the offsets above were summed
    // in that order.
    for (const auto& [type, body] : tables) {
        Put(bytes, 0, 4);
        bytes.insert(bytes.end(), body.begin(), body.end());
    }
    return bytes;
}

// Uncompressed metrics of count glyphs width x height, ascent height.
Bytes Metrics(std::uint32_t count, int width, int height) {
    Bytes body;
    Put(body, count, 4);
    // At most 16 records are written whatever count says. A count of 17 thus gives a table that is
    // too short, and a huge count costs no memory.
    for (std::uint32_t i = 0; i < count && i < 16; ++i) {
        // In PCF order: left bearing, right bearing, advance, ascent, descent, attributes. A left
        // bearing of 0 makes the right bearing equal to the width, and a descent of 0 puts the
        // whole height above the baseline.
        for (const int value : {0, width, width, height, 0, 0}) {
            Put(body, static_cast<std::uint32_t>(value), 2);
        }
    }
    return body;
}

// The offsets are written as given, without a check against dataSize, so that a case can place a
// glyph partly outside the data.
Bytes Bitmaps(const std::vector<std::uint32_t>& offsets, std::size_t dataSize) {
    Bytes body;
    Put(body, static_cast<std::uint32_t>(offsets.size()), 4);
    for (const std::uint32_t offset : offsets) {
        Put(body, offset, 4);
    }
    // PCF stores the size of the data for each of its four row paddings; the same number in all
    // four makes the choice irrelevant here.
    for (int i = 0; i < 4; ++i) {
        Put(body, static_cast<std::uint32_t>(dataSize), 4);
    }
    body.resize(body.size() + dataSize, 0x55);
    return body;
}

// Covers the single-byte codes 0 to 255, where code n names glyph n and 0xFFFF means no glyph.
// Asking for more glyphs than the metrics hold makes a code name a glyph that does not exist.
Bytes Encodings(std::size_t glyphs) {
    Bytes body;
    for (const int value : {0, 255, 0, 0, 0}) {
        Put(body, static_cast<std::uint32_t>(value), 2);
    }
    for (std::size_t code = 0; code < 256; ++code) {
        Put(body, code < glyphs ? static_cast<std::uint32_t>(code) : 0xFFFF, 2);
    }
    return body;
}

constexpr std::uint32_t MetricsTable = 1u << 2;
constexpr std::uint32_t BitmapsTable = 1u << 3;
constexpr std::uint32_t EncodingsTable = 1u << 5;

// The header fields are version, header size, flags, count, bytes a glyph, height and width.
// dataSize is independent of them, so a case can give less data than the header promises; flags of
// 1 announce a Unicode table after the bitmaps.
Bytes Psf2(std::uint32_t count, std::uint32_t width, std::uint32_t height, std::size_t dataSize,
           std::uint32_t flags = 0) {
    Bytes bytes = {0x72, 0xB5, 0x4A, 0x86};
    for (const std::uint32_t value :
         {0u, 32u, flags, count, (width + 7) / 8 * height, height, width}) {
        Put(bytes, value, 4);
    }
    bytes.resize(bytes.size() + dataSize, 0);
    return bytes;
}

Bytes Gzipped(const Bytes& bytes) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer holds the largest possible result, so a single deflate call with Z_FINISH must
    // reach the end of the stream.
    Bytes out(deflateBound(&stream, bytes.size()) + 32);
    // zlib's pointer is not const, but deflate only reads its input.
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// count goes into the CHARS line as it is, whatever glyphs holds, so a case can make the two
// disagree.
std::string Bdf(std::string_view properties, std::string_view glyphs, int count = 1) {
    return "STARTFONT 2.1\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 2 0 0\nSTARTPROPERTIES 0\n" +
           std::string(properties) + "ENDPROPERTIES\nCHARS " + std::to_string(count) + "\n" +
           std::string(glyphs) + "ENDFONT\n";
}

// Code 65 is "A", the character the refusal test maps, so nothing but the damage a case adds
// stands in the way of importing it.
constexpr std::string_view GoodGlyph = "STARTCHAR A\nENCODING 65\nDWIDTH 8 0\nBBX 8 2 0 0\n"
                                       "BITMAP\nFF\n81\nENDCHAR\n";

// bytes is a function so that each input, some of them megabytes long, is built only when its own
// test runs and not while the table is set up.
struct RefusalCase {
    std::string name;
    std::function<Bytes()> bytes;
    ReadOutcomeCode code;
};

// A whole font: 256 glyphs of 2 bytes each make exactly the 512 bytes of data.
const Bytes PsfGood = Psf2(256, 8, 2, 512);

const RefusalCase RefusalCases[] = {
    {"EmptyFile", [] { return Bytes{}; }, ReadOutcomeCode::NotAFont},
    {"PlainText", [] { return Text("hello, world\n"); }, ReadOutcomeCode::NotAFont},
    {"ZarnikFont", [] { return TwoGlyphFont(); }, ReadOutcomeCode::NotAFont},
    {"GzippedText", [] { return Gzipped(Text("STARTFONTX")); }, ReadOutcomeCode::NotAFont},
    {"GzipCutShort",
     [] {
         Bytes bytes = Gzipped(PsfGood);
         // The gzip trailer is 8 bytes, so cutting 12 also takes the last 4 bytes of the
         // compressed data.
         bytes.resize(bytes.size() - 12);
         return bytes;
     },
     ReadOutcomeCode::GzipNotEnded},
    {"GzipDamaged",
     [] {
         Bytes bytes = Gzipped(PsfGood);
         // The first 10 bytes are the gzip header and stay whole, so the file is still recognised.
         // A first data byte of 0xFF names deflate's reserved block type, which inflating must
         // reject.
         for (std::size_t i = 10; i < bytes.size(); ++i) {
             bytes[i] = 0xFF;
         }
         return bytes;
     },
     ReadOutcomeCode::GzipDamaged},
    {"BdfRowShorterThanBox",
     [] { return Text(Bdf("", "STARTCHAR A\nBBX 8 2 0 0\nBITMAP\nFF\nF\nENDCHAR\n")); },
     ReadOutcomeCode::RowsShorterThanBox},
    {"BdfFewerRowsThanBox",
     [] { return Text(Bdf("", "STARTCHAR A\nBBX 8 2 0 0\nBITMAP\nFF\nENDCHAR\n")); },
     ReadOutcomeCode::RowsShorterThanBox},
    {"BdfGlyphOver4096",
     [] { return Text(Bdf("", "STARTCHAR A\nBBX 4097 1 0 0\nBITMAP\n00\nENDCHAR\n")); },
     ReadOutcomeCode::GlyphTooLarge},
    {"BdfNegativeBox", [] { return Text(Bdf("", "STARTCHAR A\nBBX 1 -1 0 0\nBITMAP\nENDCHAR\n")); },
     ReadOutcomeCode::GlyphTooLarge},
    {"BdfTooManyGlyphs", [] { return Text(Bdf("", GoodGlyph, 65537)); },
     ReadOutcomeCode::TooManyGlyphs},
    {"BdfMoreGlyphsThanChars",
     [] { return Text(Bdf("", std::string(GoodGlyph) + std::string(GoodGlyph))); },
     ReadOutcomeCode::BadValue},
    {"BdfNoEndFont",
     [] {
         std::string bdf = Bdf("", GoodGlyph);
         return Text(bdf.substr(0, bdf.find("ENDFONT")));
     },
     ReadOutcomeCode::BadValue},
    {"BdfBadHex",
     [] { return Text(Bdf("", "STARTCHAR A\nBBX 8 2 0 0\nBITMAP\nFF\nXY\nENDCHAR\n")); },
     ReadOutcomeCode::BadValue},
    {"BdfThreeBitsAPixel",
     [] {
         std::string bdf = Bdf("", GoodGlyph);
         // 12 is the length of the replaced text; the number added at the end is the bits a pixel.
         return Text(bdf.replace(bdf.find("SIZE 8 75 75"), 12, "SIZE 8 75 75 3"));
     },
     ReadOutcomeCode::BadValue},
    {"BdfHeightOverBudget",
     [] { return Text(Bdf("FONT_ASCENT 5000\nFONT_DESCENT 0\n", GoodGlyph)); },
     ReadOutcomeCode::HeightOverBudget},
    {"PcfTableOutOfFile",
     [] {
         // The bitmaps really begin at 40 + 20 = 60, but the directory says 100060.
         return Pcf({{MetricsTable, Metrics(1, 8, 1)}, {BitmapsTable, Bitmaps({0}, 4)}}, 100000);
     },
     ReadOutcomeCode::TableOutOfFile},
    {"PcfMetricsCutShort",
     [] {
         // 17 glyphs need 204 bytes of records and only 16 * 12 = 192 are there.
         return Pcf({{MetricsTable, Metrics(17, 8, 1)}});
     },
     ReadOutcomeCode::TableOutOfFile},
    {"PcfBitmapOutOfTable",
     [] {
         // Two rows of one byte each, starting at byte 3, need bytes 3 and 4, but the data ends
         // after byte 3.
         return Pcf({{MetricsTable, Metrics(1, 8, 2)},
                     {BitmapsTable, Bitmaps({3}, 4)},
                     {EncodingsTable, Encodings(1)}});
     },
     ReadOutcomeCode::RowsShorterThanBox},
    {"PcfTooManyGlyphs",
     [] {
         // This table is cut short too, with 16 records for 65537 glyphs, so the expected outcome
         // also requires the count to be judged before the table's size.
         return Pcf({{MetricsTable, Metrics(65537, 8, 1)}});
     },
     ReadOutcomeCode::TooManyGlyphs},
    {"PcfGlyphOver4096",
     [] {
         // A row of 4097 pixels needs 513 bytes and only 4 are given, so the glyph's size has to
         // be refused before its rows are looked for.
         return Pcf({{MetricsTable, Metrics(1, 4097, 1)}, {BitmapsTable, Bitmaps({0}, 4)}});
     },
     ReadOutcomeCode::GlyphTooLarge},
    // Glyphs that all share one bitmap would take far more memory than the file.
    {"PcfSharedBitmapsOverBudget",
     [] {
         // One bitmap is 4096 * 512 bytes, 2 MiB, and each glyph alone is within the 4096 limit.
         // At two pixels a byte the 16 glyphs would unpack to 16 * 8 = 128 MiB.
         return Pcf({{MetricsTable, Metrics(16, 4096, 4096)},
                     {BitmapsTable, Bitmaps(std::vector<std::uint32_t>(16, 0), 4096 * 512)},
                     {EncodingsTable, Encodings(16)}});
     },
     ReadOutcomeCode::PixelsOverBudget},
    {"PcfEncodingNamesNoGlyph",
     [] {
         // Code 1 names glyph 1, while the metrics describe glyph 0 alone.
         return Pcf({{MetricsTable, Metrics(1, 8, 1)},
                     {BitmapsTable, Bitmaps({0}, 4)},
                     {EncodingsTable, Encodings(2)}});
     },
     ReadOutcomeCode::BadValue},
    {"PcfWithoutBitmaps",
     [] {
         return Pcf({{MetricsTable, Metrics(1, 8, 1)}});
     },
     ReadOutcomeCode::TableOutOfFile},
    {"PsfGlyphsOutOfFile", [] { return Psf2(256, 8, 2, 511); }, ReadOutcomeCode::TableOutOfFile},
    {"PsfGlyphOver4096", [] { return Psf2(1, 4097, 1, 513); }, ReadOutcomeCode::GlyphTooLarge},
    {"PsfTooManyGlyphs", [] { return Psf2(65537, 8, 1, 0); }, ReadOutcomeCode::TooManyGlyphs},
    {"PsfTableCutShort",
     [] {
         Bytes bytes = Psf2(2, 8, 1, 2, 1);
         // 0xFF ends a glyph's entry, so the first glyph's is complete and the second's runs into
         // the end of the file.
         bytes.insert(bytes.end(), {'A', 0xFF, 'B'});
         return bytes;
     },
     ReadOutcomeCode::TableOutOfFile},
    {"PsfTableBadUtf8",
     [] {
         Bytes bytes = Psf2(1, 8, 1, 1, 1);
         // 0xC3 opens a two-byte UTF-8 sequence and "A" cannot continue it. The entry is properly
         // ended, so only the encoding is at issue.
         bytes.insert(bytes.end(), {0xC3, 'A', 0xFF});
         return bytes;
     },
     ReadOutcomeCode::BadValue},
    {"PsfOneCutShort",
     [] {
         // The fourth byte gives a height of 16, so the first glyph alone needs 16 bytes and there
         // is one.
         return Bytes{0x36, 0x04, 0x00, 0x10, 0x00};
     },
     ReadOutcomeCode::TableOutOfFile},
    {"PngChunkLongerThanFile",
     [] {
         // The chunk's length reads 0x40000000, about a gigabyte, in a file of 23 bytes.
         return Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0x40, 0, 0, 0,
                      't',  'E', 'X', 't', 'a',  0,    'b',  0,    0,    0, 0};
     },
     ReadOutcomeCode::TableOutOfFile},
    {"PngCutShort",
     [] { return Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H'}; },
     ReadOutcomeCode::TableOutOfFile},
    // Whole chunks, but a picture of no width and checksums of nothing.
    {"PngDamaged",
     [] {
         Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
         // 13 bytes of IHDR data and 4 of checksum, all zero; the closing IEND chunk follows, so
         // the lengths add up and the outcome is not TableOutOfFile.
         bytes.resize(bytes.size() + 17, 0);
         bytes.insert(bytes.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0});
         return bytes;
     },
     ReadOutcomeCode::BadValue},
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, IsReportedAndKeepsNothing) {
    const Bytes bytes = GetParam().bytes();
    formats::ImportOptions options;
    options.map = MapOf("A");
    const formats::ImportResult result = formats::ImportFontFromBytes(bytes, options);
    // Not an ASSERT, so that a wrong code does not hide whether a font was kept as well.
    EXPECT_EQ(result.outcome.code, GetParam().code)
        << "part " << result.outcome.part << ", value " << result.outcome.value;
    EXPECT_FALSE(result.font);
}

INSTANTIATE_TEST_SUITE_P(Damage, Refusal, ::testing::ValuesIn(RefusalCases), CaseName{});

TEST(RefusedFile, OnlyRegularFilesAreRead) {
    ScratchFolder folder;
    // The folder exists and can be named like a file, so the refusal must come from its type,
    // which the outcome also reports; a path to nothing gives CannotOpen instead.
    const formats::ImportResult result = formats::ImportFont(folder.path(), {});
    EXPECT_EQ(result.outcome.code, ReadOutcomeCode::NotRegularFile);
    EXPECT_EQ(result.outcome.fileType, FileType::Directory);
    EXPECT_EQ(formats::ImportFont(folder / "absent", {}).outcome.code, ReadOutcomeCode::CannotOpen);
}

} // namespace
} // namespace zarnik::testing
