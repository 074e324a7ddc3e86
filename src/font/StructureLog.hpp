#pragma once

#include "FontTypes.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace zarnik {

std::string HeaderLine(const FontHeader& header);
std::string GlyphLine(std::int32_t number, std::int64_t offset, const GlyphRecord& fields,
                      std::int32_t dataSize);

// The lines that record the layout of every file read or written. Where the lines live is up to
// the implementation: a list in memory, or the editor's hidden memo.
class StructureLog {
public:
    virtual ~StructureLog() = default;

    virtual void AppendLine(const std::string& line) = 0;
    virtual void Clear() = 0;

    void AppendHeaderLine(const FontHeader& header) { AppendLine(HeaderLine(header)); }
    void AppendGlyphLine(std::int32_t number, std::int64_t offset, const GlyphRecord& fields,
                         std::int32_t dataSize) {
        AppendLine(GlyphLine(number, offset, fields, dataSize));
    }
};

class MemoryStructureLog final : public StructureLog {
public:
    void AppendLine(const std::string& line) override { lines_.push_back(line); }
    void Clear() override { lines_.clear(); }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

} // namespace zarnik
