/*
 * Unpacks a gzip stream in memory with zlib, growing the output step by step until the stream
 * ends, fails or passes the limit. Each failure returns an outcome without bytes.
 */
#include "Gunzip.hpp"

#include <zlib.h>

#include <algorithm>
#include <memory>

namespace zarnik::formats {

namespace {

struct InflateEnder {
    void operator()(z_stream* stream) const { inflateEnd(stream); }
};

ReadOutcome Refused(ReadOutcomeCode code, std::int64_t value = 0, std::int64_t limit = 0) {
    return ReadOutcome::Damage(code, "gzip", "stream", value, limit);
}

} // namespace

Gunzipped Gunzip(std::span<const std::uint8_t> compressed, std::size_t limit) {
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip wrapper, not a raw zlib one.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return {Refused(ReadOutcomeCode::GzipDamaged), {}};
    }
    // Set up only after inflateInit2 has succeeded; from here on every return releases zlib's
    // state.
    const std::unique_ptr<z_stream, InflateEnder> ender(&stream);
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(compressed.size(), UINT32_MAX));

    std::vector<std::uint8_t> out;
    constexpr std::size_t Step = 256u << 10;
    // One byte past the limit tells a stream that holds more from one that holds exactly it.
    const std::size_t room = limit + 1;
    for (;;) {
        const std::size_t before = out.size();
        // Cannot underflow: a round that leaves more than limit bytes returns below, so before is
        // at most limit and grow at least 1.
        const std::size_t grow = std::min(Step, room - before);
        out.resize(before + grow);
        stream.next_out = out.data() + before;
        stream.avail_out = static_cast<uInt>(grow);
        const int status = inflate(&stream, Z_NO_FLUSH);
        // Cuts off the part inflate left unwritten, so size() counts real output.
        out.resize(before + grow - stream.avail_out);
        // Comes before the end test, so a stream that ends one byte over the limit is still
        // refused.
        if (out.size() > limit) {
            return {Refused(ReadOutcomeCode::GzipTooLarge, static_cast<std::int64_t>(out.size()),
                            static_cast<std::int64_t>(limit)),
                    {}};
        }
        if (status == Z_STREAM_END) {
            return {ReadOutcome{}, std::move(out)};
        }
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            return {Refused(ReadOutcomeCode::GzipNotEnded), {}};
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            return {Refused(ReadOutcomeCode::GzipDamaged), {}};
        }
        // Spare output room with no input left means inflate was waiting for more data. With the
        // room full it may still hold output, so the loop goes round again.
        if (stream.avail_in == 0 && stream.avail_out != 0) {
            return {Refused(ReadOutcomeCode::GzipNotEnded), {}};
        }
    }
}

} // namespace zarnik::formats
