#pragma once

#include "FontBytes.hpp"
#include "FontDocument.hpp"
#include "OutcomePrinting.hpp"

#include <fstream>
#include <string>
#include <vector>

namespace zarnik::testing {

// A document loaded from bytes written to a real file, with what the load logged and returned.
struct LoadedBytes {
    ScratchFolder folder;
    FontDocument document;
    MemoryStructureLog log;
    FileOutcome outcome;
    bool loaded = false;

    explicit LoadedBytes(const Bytes& bytes) {
        WriteFileBytes(folder / "font.fnt", bytes);
        outcome = document.LoadFont(folder / "font.fnt", log);
        loaded = outcome.Loaded();
    }
};

inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::filesystem::path FontTestData(const std::string& name) {
    return std::filesystem::path(ZARNIK_FONT_TEST_DATA) / name;
}

} // namespace zarnik::testing
