/*
 * Builds the Russian messages about loading and saving a font from the numbers passed in. Errors
 * from the system go through one table that turns an errno value into a reason, which the read and
 * save messages place inside their own sentence. Messages about a refused load share one closing
 * sentence, while those about a partial load say how much was kept.
 */
#include "FontMessages.hpp"

#include "FontTypes.hpp"

#include <cerrno>

namespace zarnik::texts {

namespace {

// Starts with a space because it is appended straight after a full stop. It is built at program
// start, so no other source file's static initialisation may call the functions that use it.
const std::string NotLoaded = " Шрифт не загружен.";

// Returns a fragment in lower case without a full stop, as callers put it after a colon and end
// the sentence. An unlisted errno shows its number: 2 gives "(код 2)".
std::string SystemReason(int error) {
    switch (error) {
    case ENOSPC:
        return "на диске нет места";
    case EDQUOT:
        return "исчерпана дисковая квота";
    case EFBIG:
        return "файл превышает допустимый размер";
    case EIO:
        return "ошибка ввода-вывода";
    case EACCES:
    case EPERM:
        return "нет доступа";
    case EROFS:
        return "файловая система доступна только для чтения";
    case EISDIR:
        return "это папка, а не файл";
    default:
        return "ошибка ввода-вывода (код " + std::to_string(error) + ")";
    }
}

} // namespace

std::string FileShorterThanHeader() {
    return "Файл повреждён: он короче заголовка шрифта (" + std::to_string(HeaderSize) +
           " байт)." + NotLoaded;
}

std::string NegativeHeight(std::int32_t height) {
    return "Файл повреждён: высота шрифта в заголовке отрицательна (" + std::to_string(height) +
           ")." + NotLoaded;
}

std::string NegativeWidthBytes(int symbolNumber, std::int32_t widthBytes) {
    return "Файл повреждён: у символа " + std::to_string(symbolNumber) +
           " отрицательная ширина в байтах (" + std::to_string(widthBytes) + ")." + NotLoaded;
}

std::string DataSizeTooLarge(int symbolNumber) {
    return "Файл повреждён: размер данных символа " + std::to_string(symbolNumber) +
           " (ширина в байтах × высота) не помещается в 32 бита." + NotLoaded;
}

std::string ReadError(int error) {
    return "Ошибка чтения файла: " + SystemReason(error) + "." + NotLoaded;
}

// Symbols count from 1, so a file that ends inside symbol 5 has 4 whole ones, and one that ends
// inside symbol 1 has 0.
std::string EndsInsideGlyph(int symbolNumber) {
    return "Файл обрывается внутри символа " + std::to_string(symbolNumber) +
           ". Загружены только целые символы (" + std::to_string(symbolNumber - 1) +
           "); при сохранении будут записаны только они.";
}

std::string MoreGlyphsThanSlots() {
    return "В файле больше " + std::to_string(GlyphTableSlots) +
           " символов. Загружены первые " + std::to_string(GlyphTableSlots) +
           "; при сохранении будут записаны только они.";
}

std::string NotSaved(int error) {
    return "Шрифт не сохранён: " + SystemReason(error) +
           ". Прежний файл с этим именем, если он был, остался без изменений.";
}

} // namespace zarnik::texts
