// An empty caption shown as an empty title bar. Qt gives a window whose
// title is empty its application's name instead; Windows shows nothing, and
// so does this, by clearing the X11 title properties Qt set.
#pragma once

class QWidget;

namespace runtime::qt {

// Call after every empty title Qt was given, once the window exists on the
// display; nothing off X11.
void ClearX11Title(const QWidget& window);

}  // namespace runtime::qt
