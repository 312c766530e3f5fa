/*
 * Reads and sets a window's size, frame and size hints by talking to the X server over Qt's
 * connection. An object from Of() holds just the connection and the window id, so each size or
 * frame query asks the server again and waits for the answer. A failed read comes back as a zero
 * size or nullopt. The setters queue a request and flush it without waiting, so a read straight
 * afterwards may still give the old size.
 */
#include "runtime/qt/x11_native_size.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace runtime::qt {
namespace {

// xcb allocates replies with malloc, so they need free, not delete.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// WM_SIZE_HINTS as the ICCCM lays it out: 18 32-bit fields, flags first.
constexpr std::size_t kSizeHintsFields = 18;
// Bits of the flags field: a hint counts only while its bit is set.
constexpr std::uint32_t kMinSizeFlag = 16;
constexpr std::uint32_t kResizeIncFlag = 64;
constexpr std::size_t kMinWidthField = 5;
constexpr std::size_t kMinHeightField = 6;

// The first caller's connection does the lookup; a failed one stays XCB_ATOM_NONE, and
// FrameExtents then reports no frame.
xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection) {
  static const xcb_atom_t atom = [connection] {
    constexpr std::string_view name = "_NET_FRAME_EXTENTS";
    ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }();
  return atom;
}

}  // namespace

bool X11NativeSize::OnX11() {
  return qGuiApp != nullptr &&
         qGuiApp->nativeInterface<QNativeInterface::QX11Application>() != nullptr;
}

std::optional<X11NativeSize> X11NativeSize::Of(const QWidget& window) {
  // Tested before winId() below, which would otherwise create the native window as a side effect.
  if (!OnX11() || !window.testAttribute(Qt::WA_WState_Created)) return std::nullopt;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11->connection() == nullptr) return std::nullopt;
  return X11NativeSize(x11->connection(), static_cast<std::uint32_t>(window.winId()));
}

QSize X11NativeSize::Client() const {
  ReplyPtr<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr));
  return geometry ? QSize(geometry->width, geometry->height) : QSize(0, 0);
}

std::optional<std::array<std::uint32_t, 4>> X11NativeSize::FrameExtents() const {
  const xcb_atom_t atom = FrameExtentsAtom(connection_);
  if (atom == XCB_ATOM_NONE) return std::nullopt;
  ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window_, atom, XCB_ATOM_CARDINAL, 0, 4),
      nullptr));
  // The request's length of 4 counts 32-bit units, so a full answer is 16 bytes.
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 16) {
    return std::nullopt;
  }
  std::array<std::uint32_t, 4> extents{};  // left, right, top, bottom
  std::memcpy(extents.data(), xcb_get_property_value(reply.get()), sizeof extents);
  return extents;
}

// Extents of 4, 4, 30 and 4 give 8 by 34.
QSize X11NativeSize::FrameExtra() const {
  const auto extents = FrameExtents();
  if (!extents) return QSize(0, 0);
  return QSize(static_cast<int>((*extents)[0] + (*extents)[1]),
               static_cast<int>((*extents)[2] + (*extents)[3]));
}

// Tells a frame of zero width from none announced yet; FrameExtra gives 0 by 0 for both.
bool X11NativeSize::Framed() const { return FrameExtents().has_value(); }

bool X11NativeSize::SaysFrameChanged(const QByteArray& event_type, const void* message) const {
  if (event_type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event another client sent; masked off, 0x9C and 0x1C both read as a
  // property change.
  if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
  const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
  return property->window == window_ && property->atom == FrameExtentsAtom(connection_);
}

// Reads the hints first and changes three fields, so that the others Qt set survive the
// replacement of the whole property.
void X11NativeSize::Constrain(QSize smallest_client) const {
  std::array<std::uint32_t, kSizeHintsFields> hints{};
  ReplyPtr<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection_,
                             xcb_get_property(connection_, 0, window_, XCB_ATOM_WM_NORMAL_HINTS,
                                              XCB_ATOM_WM_SIZE_HINTS, 0, kSizeHintsFields),
                             nullptr));
  if (reply && reply->format == 32) {
    const auto bytes = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
    // A shorter property leaves the remaining fields zero.
    std::memcpy(hints.data(), xcb_get_property_value(reply.get()), std::min(bytes, sizeof hints));
  }
  const auto width = static_cast<std::uint32_t>(std::max(smallest_client.width(), 1));
  const auto height = static_cast<std::uint32_t>(std::max(smallest_client.height(), 1));
  if ((hints[0] & kResizeIncFlag) == 0 && (hints[0] & kMinSizeFlag) != 0 &&
      hints[kMinWidthField] == width && hints[kMinHeightField] == height) {
    return;
  }
  // Flags of 80 (64 + 16) become 16: the step hint is off, the minimum stays on.
  hints[0] = (hints[0] & ~kResizeIncFlag) | kMinSizeFlag;
  hints[kMinWidthField] = width;
  hints[kMinHeightField] = height;
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NORMAL_HINTS,
                      XCB_ATOM_WM_SIZE_HINTS, 32, kSizeHintsFields, hints.data());
  xcb_flush(connection_);
}

// X11 refuses a width or height of zero, and a negative one would turn into a huge unsigned value,
// hence the floor of 1.
void X11NativeSize::Resize(QSize client) const {
  const std::array<std::uint32_t, 2> size = {
      static_cast<std::uint32_t>(std::max(client.width(), 1)),
      static_cast<std::uint32_t>(std::max(client.height(), 1))};
  // The values must follow the order of the mask bits, width before height.
  xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       size.data());
  xcb_flush(connection_);
}

void X11NativeSize::MoveFrame(QPoint corner) const {
  // X11 coordinates are 32-bit values of which the server reads 16.
  const std::array<std::uint32_t, 2> position = {static_cast<std::uint32_t>(corner.x()),
                                                 static_cast<std::uint32_t>(corner.y())};
  // A corner left of the screen works: -10 is sent as 0xFFFFFFF6, whose low 16 bits read as -10
  // again.
  xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                       position.data());
  xcb_flush(connection_);
}

}  // namespace runtime::qt
