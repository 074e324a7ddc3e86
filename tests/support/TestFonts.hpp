#pragma once

#include <QString>

namespace zarnik::testing {

// Makes the tests' font configuration the one of this process and of the programs it starts,
// for a test program whose Qt application is not yet made.
void UseTestFontConfiguration();

// Registers every font file the tests ship with Qt's font database. Call it once a Qt
// application exists. Returns what is wrong, empty when all is well: a file that cannot be
// loaded, or a family in sight that is not one of the shipped ones (the tests' font
// configuration was not used, so the machine's fonts could change what is drawn).
QString RegisterTestFonts();

} // namespace zarnik::testing
