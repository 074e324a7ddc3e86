#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace zarnik {

// A glyph's pixel bytes, with the interface of a byte vector. After a load they are a part of one
// block that all the glyphs read share; the first change through any non-const member gives the
// glyph bytes of its own, so no glyph ever sees another's edit. A copy shares the block too.
class PixelBytes {
public:
    using value_type = std::uint8_t;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = std::uint8_t&;
    using const_reference = const std::uint8_t&;
    using iterator = std::uint8_t*;
    using const_iterator = const std::uint8_t*;

    PixelBytes() = default;
    PixelBytes(std::initializer_list<std::uint8_t> bytes) : own_(bytes) {}
    PixelBytes(std::vector<std::uint8_t> bytes) : own_(std::move(bytes)) {}
    // size bytes from bytes on, which keeps the block they lie in alive.
    PixelBytes(std::shared_ptr<const std::uint8_t> bytes, std::size_t size)
        : shared_(size > 0 ? std::move(bytes) : nullptr), sharedSize_(size) {}

    operator std::vector<std::uint8_t>() const { return {begin(), end()}; }

    std::size_t size() const { return shared_ ? sharedSize_ : own_.size(); }
    bool empty() const { return size() == 0; }
    const std::uint8_t* data() const { return shared_ ? shared_.get() : own_.data(); }
    std::uint8_t* data() { return Own().data(); }
    const std::uint8_t& operator[](std::size_t i) const { return data()[i]; }
    std::uint8_t& operator[](std::size_t i) { return Own()[i]; }
    const std::uint8_t* begin() const { return data(); }
    const std::uint8_t* end() const { return data() + size(); }
    std::uint8_t* begin() { return data(); }
    std::uint8_t* end() { return data() + size(); }

    template <typename... Arguments> void resize(Arguments&&... arguments) {
        Own().resize(std::forward<Arguments>(arguments)...);
    }
    template <typename... Arguments> void assign(Arguments&&... arguments) {
        Own().assign(std::forward<Arguments>(arguments)...);
    }
    void push_back(std::uint8_t byte) { Own().push_back(byte); }
    void clear() {
        shared_.reset();
        own_.clear();
    }

    friend bool operator==(const PixelBytes& a, const PixelBytes& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const PixelBytes& a, const std::vector<std::uint8_t>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    std::vector<std::uint8_t>& Own() {
        if (shared_) {
            own_.assign(shared_.get(), shared_.get() + sharedSize_);
            shared_.reset();
        }
        return own_;
    }

    std::vector<std::uint8_t> own_;
    // Set while the bytes are still those of the shared block.
    std::shared_ptr<const std::uint8_t> shared_;
    std::size_t sharedSize_ = 0;
};

} // namespace zarnik
