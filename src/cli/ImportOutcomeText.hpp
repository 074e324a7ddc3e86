#pragma once

#include "ReadOutcome.hpp"

#include <string>

namespace zarnik::cli {

// Why a font of another format could not be imported, in English, without the file's name:
// "is not a BDF, PCF, PSF or PNG font", "damaged PCF: the BITMAPS table lies outside the file".
std::string ImportOutcomeText(const formats::ReadOutcome& outcome);

} // namespace zarnik::cli
