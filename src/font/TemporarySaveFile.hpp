#pragma once

#include <filesystem>

namespace zarnik {

// The hidden temporary file a save writes before it renames it over its target. While one
// exists, SIGTERM, SIGINT and SIGHUP, where they would end the process, first remove it and then
// end the process as they would have without it, and SIGXFSZ is ignored, so that a write beyond
// the file size limit fails with EFBIG and is reported instead of killing the process. A signal
// the process ignores stays ignored, and one it handles itself goes to its handler while the save
// goes on to its end. The file is removed on destruction unless it was renamed.
class TemporarySaveFile {
public:
    TemporarySaveFile();
    ~TemporarySaveFile();
    TemporarySaveFile(const TemporarySaveFile&) = delete;
    TemporarySaveFile& operator=(const TemporarySaveFile&) = delete;

    // Creates the file beside target, with O_EXCL under the process umask like a new file of an
    // ordinary save. The open descriptor, or -1 with errno set.
    int CreateBeside(const std::filesystem::path& target);

    // 0 when the file now stands under target's name, else the errno of the rename.
    int RenameOver(const std::filesystem::path& target);

private:
    void Remove();

    std::filesystem::path path_;
    int slot_ = -1;
};

} // namespace zarnik
