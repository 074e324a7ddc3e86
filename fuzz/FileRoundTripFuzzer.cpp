// Loads arbitrary bytes from a real file, saves the document to another file and loads that
// again: the save succeeds and leaves nothing beside its target, the second load gives the same
// document without loss and logs the same layout, and a file read without loss is written back
// byte for byte. The files live on a tmpfs when one can be mounted, else in a temporary folder.
#include "FuzzSupport.hpp"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/mount.h>
#include <vector>

using namespace zarnik;
using zarnik::fuzz::Require;

namespace {

std::filesystem::path folder;
bool mounted = false;

void RemoveFolder() {
    if (mounted) {
        ::umount(folder.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void WriteInput(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Require(static_cast<bool>(out));
}

std::vector<std::uint8_t> ReadBack(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The line without its glyph number, which a load counts from 1 and a save from 0.
std::string WithoutNumber(const std::string& line) {
    const std::size_t end = line.find("]: ");
    return end == std::string::npos ? line : line.substr(end);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarnik-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr);
    folder = pattern;
    // Without the right to mount, the temporary folder itself serves.
    mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64m") == 0;
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path input = folder / "input.fnt";
    const std::filesystem::path saved = folder / "saved.fnt";
    WriteInput(input, data, size);

    FontDocument document;
    MemoryStructureLog loadLog;
    const FileOutcome loaded = document.LoadFont(input, loadLog);
    if (loaded.Loaded()) {
        MemoryStructureLog saveLog;
        Require(document.SaveFont(saved, saveLog).Done());
        Require(saveLog.Lines().size() == loadLog.Lines().size());
        for (std::size_t i = 0; i < saveLog.Lines().size(); ++i) {
            Require(WithoutNumber(saveLog.Lines()[i]) == WithoutNumber(loadLog.Lines()[i]));
        }
        if (loaded.Done()) {
            Require(ReadBack(saved) == std::vector<std::uint8_t>(data, data + size));
        }
        FontDocument again;
        MemoryStructureLog againLog;
        Require(again.LoadFont(saved, againLog).Done());
        Require(again.Header() == document.Header() && again.Glyphs() == document.Glyphs());
        Require(againLog.Lines() == loadLog.Lines());
    } else {
        Require(!document.HasHeader() && loadLog.Lines().empty());
    }

    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++entries;
    }
    Require(entries == (loaded.Loaded() ? 2U : 1U));
    std::filesystem::remove(saved);
    return 0;
}
