/*
 * Keeps a list of path and map text pairs in the settings, ordered by when each was last stored.
 * Both methods find a file through KeyOf and ReadMaps; a lookup only reads, while storing rewrites
 * the whole list. The class holds nothing in memory between calls.
 */
#include "FontMapSettings.hpp"

#include "EditorSettings.hpp"

#include <QFileInfo>

#include <utility>
#include <vector>

namespace zarnik::ui {

namespace {

const QString MapsKey = QStringLiteral("fontMaps");
const QString PathKey = QStringLiteral("path");
const QString MapKey = QStringLiteral("map");

// A file not yet on disk has no canonical path; its absolute one stands for it.
QString KeyOf(const QString& path) {
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

using StoredMaps = std::vector<std::pair<QString, QString>>;

// Stored longest ago first.
StoredMaps ReadMaps(EditorSettings& settings) {
    StoredMaps maps;
    const int count = settings.beginReadArray(MapsKey);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        maps.emplace_back(settings.value(PathKey).toString(), settings.value(MapKey).toString());
    }
    settings.endArray();
    return maps;
}

} // namespace

std::optional<std::string> FontMapSettings::Map(const QString& path) const {
    EditorSettings settings;
    const QString key = KeyOf(path);
    for (const auto& [stored, map] : ReadMaps(settings)) {
        if (stored == key) {
            return map.toStdString();
        }
    }
    return std::nullopt;
}

void FontMapSettings::Store(const QString& path, const std::string& text) {
    EditorSettings settings;
    const QString key = KeyOf(path);
    StoredMaps maps = ReadMaps(settings);
    // Dropping the file's earlier entry first keeps one entry per path, and the append below makes
    // the file the newest, so storing it again puts off its being forgotten.
    std::erase_if(maps, [&key](const auto& entry) { return entry.first == key; });
    maps.emplace_back(key, QString::fromStdString(text));
    if (static_cast<qsizetype>(maps.size()) > Capacity) {
        // With 257 entries and a Capacity of 256, this drops one from the front, where the oldest
        // stands.
        maps.erase(maps.begin(), maps.end() - Capacity);
    }
    // A shorter list written over a longer one would leave the old tail behind, so the array is
    // first removed whole.
    settings.remove(MapsKey);
    settings.beginWriteArray(MapsKey, static_cast<int>(maps.size()));
    for (int i = 0; i < static_cast<int>(maps.size()); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(PathKey, maps[static_cast<std::size_t>(i)].first);
        settings.setValue(MapKey, maps[static_cast<std::size_t>(i)].second);
    }
    settings.endArray();
}

} // namespace zarnik::ui
