#pragma once

namespace zarnik::ui {

// Makes every block of a glyph's size or more go back to the system when it is freed. The C
// library would otherwise raise its threshold for such blocks after the first was freed, and an
// edit that builds every glyph anew (a change of height, undone and done again) would leave the
// freed bytes of a whole font in its heap for good. Called once, before the first font is read.
void ReturnLargeBlocksToSystem();

} // namespace zarnik::ui
