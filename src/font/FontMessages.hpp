/*
 * Offers the fixed messages as constants and those that carry a size, symbol number or errno value
 * as functions returning a finished sentence.
 */
#pragma once

#include <cstdint>
#include <string>

// Every text the font document shows to the user.
namespace zarnik::texts {

// inline gives the whole program one copy of each constant, however many source files include the
// header.
inline const std::string LoadCaption = "Ошибка при чтении файла";
inline const std::string CannotOpenForReading = "Невозможно открыть файл!";
inline const std::string SaveCaption = "Ошибка при сохранении файла";
inline const std::string CannotOpenForSaving = "Невозможно открыть файл для сохранения!";

std::string FileShorterThanHeader();
std::string NegativeHeight(std::int32_t height);
std::string NegativeWidthBytes(int symbolNumber, std::int32_t widthBytes);
std::string DataSizeTooLarge(int symbolNumber);
std::string ReadError(int error);
std::string EndsInsideGlyph(int symbolNumber);
std::string MoreGlyphsThanSlots();
std::string NotSaved(int error);

} // namespace zarnik::texts
