// Moving the four remembered values between the settings file and the window.
#pragma once

namespace settings {

// Answers the window's created event.
void LoadSettings();
// Answers the window's size-changed event.
void SaveOnResize();
// Writes the four edit boxes to the settings file.
void SaveSettings();

}  // namespace settings
