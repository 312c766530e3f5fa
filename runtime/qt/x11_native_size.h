// A top-level window's size in device pixels on an X11 display. At a
// fractional scale factor Qt's logical sizes cannot name every device pixel,
// and Qt asks the window manager to resize in steps of the scaled pixel (two
// device pixels at 1.5), so a size in 96-DPI units would not come back as it
// was written. Here the client area and the frame are read and set in device
// pixels, and the window manager is asked for steps of one.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <array>
#include <cstdint>
#include <optional>

class QWidget;
struct xcb_connection_t;

namespace runtime::qt {

class X11NativeSize {
 public:
  // Nothing when the window is not (yet) an X11 window.
  static std::optional<X11NativeSize> Of(const QWidget& window);
  // Whether windows of this process are X11 windows once shown.
  static bool OnX11();

  QSize Client() const;
  // What the window manager's frame adds to the client area; nothing
  // before it has framed the window.
  QSize FrameExtra() const;
  // Whether the window manager has framed the window (and said so).
  bool Framed() const;
  // Whether a native event Qt was given says the window manager set this
  // window's frame anew.
  bool SaysFrameChanged(const QByteArray& event_type, const void* message) const;
  // Asks the window manager for this smallest client area and for resize
  // steps of one device pixel. Sends nothing when that is already asked.
  void Constrain(QSize smallest_client) const;
  void Resize(QSize client) const;
  // Moves the window's frame to this corner, in device pixels, leaving its
  // size alone: the window was placed by its frame (north-west gravity).
  void MoveFrame(QPoint corner) const;

 private:
  // _NET_FRAME_EXTENTS: left, right, top, bottom; nullopt while it is unset.
  std::optional<std::array<std::uint32_t, 4>> FrameExtents() const;
  X11NativeSize(xcb_connection_t* connection, std::uint32_t window)
      : connection_(connection), window_(window) {}

  xcb_connection_t* connection_;
  std::uint32_t window_;
};

}  // namespace runtime::qt
