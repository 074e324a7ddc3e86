/*
 * Loads a whole file into memory in steps of at most 1 MiB, until a short read shows its end. A
 * failure leaves the bytes empty and its reason in the outcome.
 */
#include "SourceFile.hpp"

#include "BitmapFont.hpp"
#include "RegularFile.hpp"

#include <cerrno>

namespace zarnik::formats {

SourceBytes ReadSourceFile(const std::filesystem::path& path) {
    SourceBytes source;
    OpenedFile opened = OpenRegularFileForReading(path);
    if (!opened.outcome.Done()) {
        // Any other failure to open is reported as CannotOpen.
        source.outcome.code = opened.outcome.code == FileOutcomeCode::NotRegularFile
                                  ? ReadOutcomeCode::NotRegularFile
                                  : ReadOutcomeCode::CannotOpen;
        source.outcome.error = opened.outcome.error;
        source.outcome.fileType = opened.outcome.fileType;
        return source;
    }
    // One byte past the limit tells a file that is too large from one that just fits.
    constexpr std::size_t Step = 1u << 20;
    for (;;) {
        const std::size_t before = source.bytes.size();
        // Larger sizes have already returned, so before is at most MaxInputBytes here and at least
        // one byte is asked for.
        const std::size_t grow = std::min(Step, MaxInputBytes + 1 - before);
        source.bytes.resize(before + grow);
        const std::size_t got =
            std::fread(source.bytes.data() + before, 1, grow, opened.stream.get());
        // Drops the part that fread did not fill.
        source.bytes.resize(before + got);
        if (source.bytes.size() > MaxInputBytes) {
            source.outcome = ReadOutcome::Damage(ReadOutcomeCode::FileTooLarge, "", "file",
                                                 static_cast<std::int64_t>(source.bytes.size()),
                                                 static_cast<std::int64_t>(MaxInputBytes));
            source.bytes.clear();
            return source;
        }
        // A short count means the end or an error, which ferror tells apart. A file of exactly 1
        // MiB takes a second pass that reads 0 bytes.
        if (got < grow) {
            if (std::ferror(opened.stream.get()) != 0) {
                source.outcome.code = ReadOutcomeCode::ReadFailed;
                source.outcome.error = errno;
                source.bytes.clear();
            }
            return source;
        }
    }
}

} // namespace zarnik::formats
