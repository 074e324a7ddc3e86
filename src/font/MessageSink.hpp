#pragma once

#include <string>

namespace zarnik {

// Where the font document sends the messages a user must see. The editor shows a modal box;
// the command-line tool prints to standard error; tests record them.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
};

} // namespace zarnik
