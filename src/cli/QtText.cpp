/*
 * Converts by the counted length, so a zero byte does not end the text.
 */
#include "QtText.hpp"

namespace zarnik::cli {

QString TextOf(const std::string& value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

} // namespace zarnik::cli
