/*
 * Turns the outcome of a font import or export into Russian text for the user, keeping no state.
 * The helpers in the unnamed namespace word numbers, plurals and the place of damage; the two
 * Reason functions pick one fragment by code, and the two Message functions put it after the file
 * name and a colon and close the sentence. The fragments written here therefore start in lower
 * case and end without a full stop. ImportSummary and ExportWarnings word the results of runs that
 * went through, in whole sentences.
 */
#include "FormatMessages.hpp"

#include "FileMessages.hpp"

#include <cstdint>

namespace zarnik::ui {

namespace {

using formats::ExportFormat;
using formats::ExportRefusalKind;
using formats::ReadOutcome;
using formats::ReadOutcomeCode;

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

// The form of a Russian noun after the number: 1 символ, 2 символа, 5 символов.
std::string Counted(std::int64_t count, const char* one, const char* few, const char* many) {
    // The last two digits are tested first because 11 to 14 take the plural whatever their last
    // digit: 21 gives "21 символ" and 22 "22 символа", but 112 gives "112 символов". Zero also
    // falls to the plural.
    const std::int64_t lastTwo = count % 100;
    const std::int64_t last = count % 10;
    const char* word = (lastTwo >= 11 && lastTwo <= 14) ? many
                       : last == 1                      ? one
                       : (last >= 2 && last <= 4)       ? few
                                                        : many;
    return Number(count) + " " + word;
}

std::string Glyphs(std::int64_t count) {
    return Counted(count, "символ", "символа", "символов");
}

// "символ 4 (строка 40): " or "строка 12: ", as far as the outcome knows; the source's glyphs
// counted from 1 as the editor counts its own.
std::string Place(const ReadOutcome& outcome) {
    std::string place;
    // A glyph index counts from 0, so only a negative one means unknown; a line counts from 1 and
    // is unknown at 0. With neither known the result is empty, without a stray colon.
    if (outcome.glyph >= 0) {
        place = "символ " + Number(outcome.glyph + 1);
    }
    if (outcome.line > 0) {
        place += place.empty() ? "строка " + Number(outcome.line)
                               : " (строка " + Number(outcome.line) + ")";
    }
    return place.empty() ? place : place + ": ";
}

// Place brings its own closing colon and space, so the detail follows it directly, as in "файл BDF
// повреждён: строка 12: …".
std::string Damaged(const ReadOutcome& outcome, const std::string& what) {
    return "файл " + std::string(outcome.format) + " повреждён: " + Place(outcome) + what;
}

std::string FormatTitle(ExportFormat format) {
    switch (format) {
    case ExportFormat::Bdf:
        return "BDF";
    case ExportFormat::Bdf1:
        return "BDF (1 бит)";
    case ExportFormat::Png:
        return "PNG";
    case ExportFormat::C:
        return "C";
    case ExportFormat::Gfx:
        return "Adafruit GFX";
    case ExportFormat::Lvgl:
        return "LVGL";
    }
    // Reached only by a value that is none of the cases above; the caller then prints no format
    // name.
    return {};
}

} // namespace

// The code decides which other fields of the outcome are read: error, fileType, limit, value or
// part. Cases that go through Damaged blame the file and name its format and place; the others
// word the refusal without calling the font damaged.
std::string ImportRefusalReason(const ReadOutcome& outcome) {
    // A std::string, so that + can join it to the literals below.
    const std::string part(outcome.part);
    switch (outcome.code) {
    case ReadOutcomeCode::Done:
        return {};
    case ReadOutcomeCode::CannotOpen:
    case ReadOutcomeCode::ReadFailed:
        return SystemReason(outcome.error);
    case ReadOutcomeCode::NotRegularFile:
        return NotRegularFileReason(outcome.fileType);
    case ReadOutcomeCode::FileTooLarge:
        return "файл больше " + Number(outcome.limit) +
               " байт, больше любого шрифта, которым он мог бы быть";
    case ReadOutcomeCode::NotAFont:
        return "это не шрифт BDF, PCF, PSF или PNG";
    case ReadOutcomeCode::GzipDamaged:
        return "данные gzip повреждены";
    case ReadOutcomeCode::GzipNotEnded:
        return "поток gzip не закончен: файл обрезан";
    case ReadOutcomeCode::GzipTooLarge:
        return "поток gzip содержит больше " + Number(outcome.limit) + " байт";
    case ReadOutcomeCode::TableOutOfFile:
        return Damaged(outcome, "таблица " + part + " лежит за пределами файла");
    case ReadOutcomeCode::BadValue:
        // A zero value is left out: −5 adds " (-5)" after the part's name, 0 adds nothing.
        return Damaged(outcome, "неверное значение " + part +
                                    (outcome.value != 0 ? " (" + Number(outcome.value) + ")" : ""));
    case ReadOutcomeCode::RowsShorterThanBox:
        return Damaged(outcome, "строк " + part + " меньше, чем в рамке символа");
    case ReadOutcomeCode::GlyphTooLarge:
        return Damaged(outcome, "символ со стороной " + Number(outcome.value) + " пикс., больше " +
                                    Number(outcome.limit));
    case ReadOutcomeCode::TooManyGlyphs:
        // The count brings its own noun form: 70001 against a limit of 65536 reads "70001 символ,
        // больше 65536".
        return Damaged(outcome, Glyphs(outcome.value) + ", больше " + Number(outcome.limit));
    case ReadOutcomeCode::PixelsOverBudget:
        return Damaged(outcome, "символы занимают больше " + Number(outcome.limit) + " пикселей");
    case ReadOutcomeCode::HeightOverBudget:
        // The height breaks the import's memory budget here, not the format's rules, so Damaged is
        // not used.
        return "высота " + Number(outcome.value) +
               " пикс.: шрифт занял бы больше памяти, чем отведено импорту";
    case ReadOutcomeCode::CellSizeNeeded:
        return "это рисунок без описания шрифта: задайте размер его клеток";
    case ReadOutcomeCode::CellLargerThanPicture:
        return Place(outcome) + "клетки не помещаются в рисунок";
    case ReadOutcomeCode::OwnMapRefused:
        return "таблица символов в ZARNIK_MAP не из тех, что пишет эта программа";
    }
    return "шрифт не читается";
}

// For refusals only: Done has an empty reason and would leave nothing between the colon and the
// full stop.
std::string ImportRefusalMessage(const std::string& fileName, const ReadOutcome& outcome) {
    return "Шрифт не импортирован из " + fileName + ": " + ImportRefusalReason(outcome) +
           ". Загруженный шрифт остался без изменений.";
}

std::string ImportSummary(const formats::ImportedFont& font) {
    std::string text = Glyphs(static_cast<std::int64_t>(font.glyphs.size())) + ", высота " +
                       Number(font.header.Height) + " пикс.";
    if (font.missingCount == 0) {
        return text;
    }
    std::string names;
    for (const char32_t character : font.firstMissing) {
        names += (names.empty() ? "" : ", ") + charmap::CodePointName(character);
    }
    // firstMissing may list fewer characters than missingCount counts. With 12 missing and 5
    // listed, the text says "12 символов" and shows five names followed by an ellipsis.
    if (font.missingCount > font.firstMissing.size()) {
        names += ", …";
    }
    return text + " Нет в файле: " + Glyphs(static_cast<std::int64_t>(font.missingCount)) + " (" +
           names + "), они будут пустыми.";
}

// The document must be the one whose export was refused, since the refusal carries only a glyph
// index and the sizes are looked up here.
std::string ExportRefusalReason(const FontDocument& document, ExportFormat format,
                                const formats::ExportRefusal& refusal) {
    const std::string title = FormatTitle(format);
    switch (refusal.kind) {
    case ExportRefusalKind::GlyphTooLarge: {
        const GlyphRecord& glyph = document.Glyph(refusal.glyph);
        // Widening the first operand makes the whole sum 64-bit, so extreme spacings cannot
        // overflow. A left space of −1, a width of 8 and a right space of 1 give a step of 8.
        const std::int64_t advance =
            std::int64_t{glyph.SpaceLeft} + glyph.WidthPixels + glyph.SpaceRight;
        return "символ " + Number(refusal.glyph + 1) + " (" + Number(glyph.WidthPixels) + " × " +
               Number(document.Header().Height) + " пикс., отступ слева " +
               Number(glyph.SpaceLeft) + ", шаг " + Number(advance) + ") не помещается в формат " +
               title + ": рамки и шаг символов в нём от 0 до 255 пикселей, смещения от −128 до 127";
    }
    case ExportRefusalKind::HeightTooLarge:
        return "высота шрифта " + Number(document.Header().Height) +
               " слишком велика для формата " + title;
    case ExportRefusalKind::BitmapsTooLarge:
        // A negative index means that no single glyph is to blame; otherwise index 299 is shown as
        // 300.
        return refusal.glyph < 0 ? "шрифт слишком велик для формата " + title
                                 : "изображения символов начиная с " + Number(refusal.glyph + 1) +
                                       " выходят за смещения, которые хранит формат " + title;
    case ExportRefusalKind::OutputTooLarge:
        // The shift turns bytes into whole units of 1048576 and drops the rest: 67108864 would
        // read as 64.
        return "файл в формате " + title + " превысил бы " +
               Number(formats::LargestExport >> 20) + " МБ";
    case ExportRefusalKind::NoGlyphToExport:
        return "ни у одного символа нет кода таблицы, который может хранить формат " + title;
    case ExportRefusalKind::NameNotIdentifier:
        return "имя в C не является идентификатором C";
    case ExportRefusalKind::AscentOutOfRange:
        return "базовая линия вне высоты шрифта";
    case ExportRefusalKind::ThresholdOutOfRange:
        return "порог должен быть от " + Number(formats::MinThreshold) + " до " +
               Number(formats::MaxThreshold);
    case ExportRefusalKind::NoFont:
        return "шрифт не загружен";
    }
    return "шрифт нельзя записать в формате " + title;
}

std::string ExportRefusalMessage(const std::string& fileName, const FontDocument& document,
                                 ExportFormat format, const formats::ExportRefusal& refusal) {
    return "Шрифт не экспортирован в " + fileName + ": " +
           ExportRefusalReason(document, format, refusal) + ".";
}

std::string ExportWarnings(const formats::ExportResult& result, ExportFormat format,
                           int glyphCount) {
    std::string text;
    // The two warnings are independent, and the result stays empty when both counts are zero.
    if (result.unusedCharacters > 0) {
        text = "В таблице символов на " +
               Glyphs(static_cast<std::int64_t>(result.unusedCharacters)) +
               " больше, чем в шрифте (" + Number(glyphCount) + "); они пропущены.";
    }
    if (result.glyphsWithoutCode > 0) {
        // The line break is added only after a first warning. The std::string is needed because
        // two C strings cannot be joined with +.
        text += (text.empty() ? "" : "\n") + std::string("Без кода в таблице символов: ") +
                Glyphs(static_cast<std::int64_t>(result.glyphsWithoutCode)) + "; " +
                (result.glyphsWithoutCodeLeftOut ? "в " + FormatTitle(format) + " они не записаны."
                                                 : std::string("они записаны без кода."));
    }
    return text;
}

} // namespace zarnik::ui
