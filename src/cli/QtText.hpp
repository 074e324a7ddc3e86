#pragma once

#include <QString>

#include <string>

namespace zarnik::cli {

// A UTF-8 value as Qt text.
QString TextOf(const std::string& value);

} // namespace zarnik::cli
