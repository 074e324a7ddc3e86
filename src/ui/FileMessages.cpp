/*
 * Turns the outcome of reading or writing a font file into Russian text and shows it through a
 * MessageSink. LoadMessage and SaveMessage build the text and return an empty string when there is
 * nothing to tell, which the Show functions take as a sign to show no box. ShowReadingOutcome
 * first asks whether the file is of another format, and only otherwise falls back to
 * ShowLoadOutcome.
 */
#include "FileMessages.hpp"

#include "FontTypes.hpp"

#include <cstring>

namespace zarnik::ui {

namespace {

// Starts with a space, as it is appended directly after a full stop.
const std::string NotLoaded = " Шрифт не загружен.";

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

} // namespace

// In the user's language: the application has set the locale from the environment.
std::string SystemReason(int error) {
    // Copied into a std::string at once, since a later strerror call may overwrite the text.
    return std::strerror(error);
}

std::string NotRegularFileReason(FileType type) {
    switch (type) {
    case FileType::Directory:
        return "это папка, а не файл";
    case FileType::Fifo:
        return "это именованный канал, а не файл";
    case FileType::Socket:
        return "это сокет, а не файл";
    case FileType::CharacterDevice:
    case FileType::BlockDevice:
        return "это устройство, а не файл";
    case FileType::SymbolicLink:
        return "это символическая ссылка, а не файл";
    case FileType::Regular:
    case FileType::Other:
        break;
    }
    // Regular and Other leave the switch and get this general wording.
    return "это не обычный файл";
}

namespace {

// The fixed text, and below it the file and why it could not be opened.
std::string CannotOpen(const std::string& text, const std::string& fileName,
                       const FileOutcome& outcome) {
    // Any code other than the two tested counts as a missing name, so callers must pass only
    // NotRegularFile, CannotOpen or NoFileName. outcome.fileType and outcome.error are each read
    // only under their own code.
    const std::string reason =
        outcome.code == FileOutcomeCode::NotRegularFile ? NotRegularFileReason(outcome.fileType)
        : outcome.code == FileOutcomeCode::CannotOpen   ? SystemReason(outcome.error)
                                                        : "имя файла не задано";
    return text + "\n" + fileName + ": " + reason;
}

} // namespace

std::string LoadMessage(const std::string& fileName, const FileOutcome& outcome) {
    switch (outcome.code) {
    case FileOutcomeCode::Done:
        return {};
    case FileOutcomeCode::NoFont:
        return {};
    case FileOutcomeCode::NoFileName:
    case FileOutcomeCode::CannotOpen:
    case FileOutcomeCode::NotRegularFile:
        return CannotOpen(CannotOpenForReading, fileName, outcome);
    case FileOutcomeCode::EndsInsideGlyph:
        // symbolNumber counts from 1 and names the glyph that is cut: at 5, the 4 before it are
        // whole and loaded. The font is kept, so NotLoaded is not added here.
        return "Файл обрывается внутри символа " + Number(outcome.symbolNumber) +
               ". Загружены только целые символы (" + Number(outcome.symbolNumber - 1) +
               "); при сохранении будут записаны только они.";
    case FileOutcomeCode::MoreGlyphsThanSlots:
        return "В файле больше " + Number(GlyphTableSlots) + " символов. Загружены первые " +
               Number(GlyphTableSlots) + "; при сохранении будут записаны только они.";
    case FileOutcomeCode::ShorterThanHeader:
        return "Файл повреждён: он короче заголовка шрифта (" + Number(HeaderSize) + " байт)." +
               NotLoaded;
    case FileOutcomeCode::NegativeHeight:
        return "Файл повреждён: высота шрифта в заголовке отрицательна (" + Number(outcome.value) +
               ")." + NotLoaded;
    case FileOutcomeCode::NegativeWidthBytes:
        return "Файл повреждён: у символа " + Number(outcome.symbolNumber) +
               " отрицательная ширина в байтах (" + Number(outcome.value) + ")." + NotLoaded;
    case FileOutcomeCode::DataSizeTooLarge:
        return "Файл повреждён: размер данных символа " + Number(outcome.symbolNumber) +
               " (ширина в байтах × высота) не помещается в 32 бита." + NotLoaded;
    case FileOutcomeCode::ReadFailed:
    case FileOutcomeCode::WriteFailed:
        return "Ошибка чтения файла " + fileName + ": " + SystemReason(outcome.error) + "." +
               NotLoaded;
    case FileOutcomeCode::OutOfMemory:
        return "Не хватает памяти, чтобы прочитать файл " + fileName + "." + NotLoaded;
    }
    // A code without a case above gives an empty text, so ShowLoadOutcome shows nothing for it.
    return {};
}

std::string SaveMessage(const std::string& fileName, const FileOutcome& outcome) {
    switch (outcome.code) {
    case FileOutcomeCode::Done:
    case FileOutcomeCode::NoFileName:
    case FileOutcomeCode::NoFont:
        // Unlike in loading, a missing file name brings no message here.
        return {};
    case FileOutcomeCode::CannotOpen:
    case FileOutcomeCode::NotRegularFile:
        return CannotOpen(CannotOpenForSaving, fileName, outcome);
    default:
        break;
    }
    // The remaining codes are explained by outcome.error, except OutOfMemory, which has its own
    // wording.
    const std::string reason = outcome.code == FileOutcomeCode::OutOfMemory
                                   ? "не хватает памяти"
                                   : SystemReason(outcome.error);
    // The text promises that the former file is untouched, so the code that writes must not alter
    // that file before the new contents are complete.
    return "Шрифт не сохранён в " + fileName + ": " + reason +
           ". Прежний файл с этим именем, если он был, остался без изменений.";
}

void ShowLoadOutcome(MessageSink& messages, const std::string& fileName,
                     const FileOutcome& outcome) {
    if (const std::string text = LoadMessage(fileName, outcome); !text.empty()) {
        messages.ShowMessage(text, LoadCaption);
    }
}

void ShowSaveOutcome(MessageSink& messages, const std::string& fileName,
                     const FileOutcome& outcome) {
    if (const std::string text = SaveMessage(fileName, outcome); !text.empty()) {
        messages.ShowMessage(text, SaveCaption);
    }
}

namespace {

std::string FormatName(ForeignFormat format) {
    switch (format) {
    case ForeignFormat::Png:
        return "изображение PNG";
    case ForeignFormat::Bdf:
        return "шрифт BDF";
    case ForeignFormat::Pcf:
        return "шрифт PCF";
    case ForeignFormat::Psf1:
    case ForeignFormat::Psf2:
        return "шрифт PSF";
    case ForeignFormat::Gzip:
        return "файл, сжатый gzip";
    case ForeignFormat::Program:
        return "программа";
    case ForeignFormat::Unknown:
        break;
    }
    // Empty for Unknown; NotZarnikFontMessage returns before it would ask for that name.
    return {};
}

} // namespace

std::string NotZarnikFontMessage(const std::string& fileName, ForeignFormat format,
                                 const FileOutcome& outcome) {
    std::string text = "Файл не похож на шрифт Zarnik";
    if (format == ForeignFormat::Unknown) {
        // The reason comes from LoadMessage, whose texts for damaged files already end with
        // NotLoaded.
        return text + ". " + LoadMessage(fileName, outcome);
    }
    text += ": это " + FormatName(format) + ".";
    if (IsImportableFormat(format)) {
        text += " Его можно открыть командой «Импорт...».";
    }
    return text + NotLoaded;
}

bool ShowReadingOutcome(MessageSink& messages, const std::string& fileName,
                        const std::filesystem::path& path, const FileOutcome& outcome) {
    const ForeignFormat format = RecogniseAfterReading(path, outcome);
    if (format != ForeignFormat::Unknown || NoZarnikGlyphFound(outcome)) {
        messages.ShowMessage(NotZarnikFontMessage(fileName, format, outcome), LoadCaption);
        // False whatever outcome.Loaded() says: a file recognised as another format is not to be
        // taken over as a font, even if some of its bytes were read as glyphs.
        return false;
    }
    ShowLoadOutcome(messages, fileName, outcome);
    // The result is about the font, not the message: a file that ends inside a glyph brings a
    // message though its whole glyphs are loaded.
    return outcome.Loaded();
}

} // namespace zarnik::ui
