#pragma once

#include "FileOutcome.hpp"
#include "ForeignFormat.hpp"
#include "MessageSink.hpp"

#include <filesystem>
#include <string>

// How the editor words what became of reading or writing a font file.
namespace zarnik::ui {

inline const std::string LoadCaption = "Ошибка при чтении файла";
inline const std::string CannotOpenForReading = "Невозможно открыть файл!";
inline const std::string SaveCaption = "Ошибка при сохранении файла";
inline const std::string CannotOpenForSaving = "Невозможно открыть файл для сохранения!";

// Why a file of that type is not read as a font ("это папка, а не файл").
std::string NotRegularFileReason(FileType type);
// The system's words for errno, in the user's language.
std::string SystemReason(int error);

// The text of the box that tells the outcome of reading the file shown as fileName; empty when
// there is nothing to tell.
std::string LoadMessage(const std::string& fileName, const FileOutcome& outcome);
std::string SaveMessage(const std::string& fileName, const FileOutcome& outcome);

// The text for a file that does not look like a Zarnik font: what it plainly is (format), or
// else what reading it found.
std::string NotZarnikFontMessage(const std::string& fileName, ForeignFormat format,
                                 const FileOutcome& outcome);

// Shows the box of reading the file shown as fileName, at path, saying so when the file does not
// look like a Zarnik font. True when the document is to take the reading over.
bool ShowReadingOutcome(MessageSink& messages, const std::string& fileName,
                        const std::filesystem::path& path, const FileOutcome& outcome);

// Shows the box when there is something to tell.
void ShowLoadOutcome(MessageSink& messages, const std::string& fileName,
                     const FileOutcome& outcome);
void ShowSaveOutcome(MessageSink& messages, const std::string& fileName,
                     const FileOutcome& outcome);

} // namespace zarnik::ui
