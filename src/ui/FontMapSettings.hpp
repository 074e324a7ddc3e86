#pragma once

#include <QString>

#include <optional>
#include <string>

namespace zarnik::ui {

// The character map of each font file, kept in the editor's settings from run to run, since the
// file itself has no character codes. A file is known by its canonical path, so that a link or
// another spelling of its name finds the same map.
class FontMapSettings {
public:
    // How many files are remembered; storing one more forgets the one stored longest ago.
    static constexpr qsizetype Capacity = 256;

    // The map text stored for the file, if any.
    std::optional<std::string> Map(const QString& path) const;
    void Store(const QString& path, const std::string& text);
};

} // namespace zarnik::ui
