#pragma once

#include "ExportOptions.hpp"
#include "FontDocument.hpp"
#include "FontImport.hpp"
#include "ReadOutcome.hpp"

#include <string>

// How the editor words what became of an import from, or an export to, a font of another format.
namespace zarnik::ui {

inline const std::string ImportCaption = "Ошибка при импорте шрифта";
inline const std::string ExportCaption = "Ошибка при экспорте шрифта";
inline const std::string ExportWarningCaption = "Экспорт шрифта";

// Why the file could not be imported.
std::string ImportRefusalReason(const formats::ReadOutcome& outcome);
// The box of a refused import: the file, the reason and that the loaded font stays.
std::string ImportRefusalMessage(const std::string& fileName, const formats::ReadOutcome& outcome);
// What the import read, with the characters the file lacks: the line under the import dialog.
std::string ImportSummary(const formats::ImportedFont& font);

// Why the font could not be written in the format.
std::string ExportRefusalReason(const FontDocument& document, formats::ExportFormat format,
                                const formats::ExportRefusal& refusal);
std::string ExportRefusalMessage(const std::string& fileName, const FontDocument& document,
                                 formats::ExportFormat format,
                                 const formats::ExportRefusal& refusal);
// What the user should know of a written export: the characters of the map without a glyph and
// the glyphs without a character; empty when there is nothing.
std::string ExportWarnings(const formats::ExportResult& result, formats::ExportFormat format,
                           int glyphCount);

} // namespace zarnik::ui
