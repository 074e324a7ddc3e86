/*
 * A message sink that displays nothing: calls append their text and caption to a public list,
 * which a test compares and may clear between cases.
 */
#pragma once

#include "MessageSink.hpp"

#include <string>
#include <vector>

namespace zarnik::testing {

struct ShownMessage {
    std::string text;
    std::string caption;
    friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

class RecordingMessages final : public MessageSink {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        shown.push_back({text, caption});
    }
    std::vector<ShownMessage> shown;
};

} // namespace zarnik::testing
