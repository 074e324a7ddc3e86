#pragma once

namespace zarnik::cli {

// Makes, on the first call, the Qt application that drawing text needs. It runs off screen
// unless QT_QPA_PLATFORM names a platform, so that no display is needed. It lives until the
// process ends, which leaves by quick_exit: taking Qt and fontconfig down again only to exit costs
// more than drawing a font.
void StartGuiSession();

} // namespace zarnik::cli
