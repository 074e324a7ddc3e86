#pragma once

#include "ExportOptions.hpp"
#include "FontDocument.hpp"

namespace zarnik::formats {

// The font in the format; the document is not changed. Options that CheckOptions refuses are
// refused before any writer runs.
ExportResult ExportFont(const FontDocument& document, ExportFormat format,
                        const ExportOptions& options);

} // namespace zarnik::formats
