// The "设置" (Set) and "查找" (Browse) buttons.
#pragma once

namespace commands {

void ApplyAndSave();
void BrowseIcon();
// Byte-wise, unsigned; an absent text counts as empty. Gives -1, 0 or 1.
int CompareTexts(const char* first, const char* second);

}  // namespace commands
