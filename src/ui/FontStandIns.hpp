#pragma once

namespace zarnik::ui {

// The window is designed in Tahoma and Arial, which a Debian machine does not have; Liberation
// Sans has Arial's metrics and stands in for both, so that the texts fit their boxes.
void InstallFontStandIns();

} // namespace zarnik::ui
