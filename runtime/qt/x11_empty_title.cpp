/*
 * Writes zero-length values over a window's four X11 title properties, two with predefined atoms
 * and two looked up by name, through Qt's own xcb connection, and sends nothing without that
 * connection or a window handle.
 */
#include "runtime/qt/x11_empty_title.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <string_view>

namespace runtime::qt {
namespace {

// Blocks for a round trip to the server, which creates the atom if it does not exist yet; a failed
// request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
      nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace

void ClearX11Title(const QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr || window.windowHandle() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  // Looked up once per process: an atom keeps its number as long as the server runs.
  static const xcb_atom_t utf8_string = Atom(connection, "UTF8_STRING");
  static const xcb_atom_t net_wm_name = Atom(connection, "_NET_WM_NAME");
  static const xcb_atom_t net_wm_icon_name = Atom(connection, "_NET_WM_ICON_NAME");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      0, "");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING,
                      8, 0, "");
  for (const xcb_atom_t atom : {net_wm_name, net_wm_icon_name}) {
    if (atom != XCB_ATOM_NONE && utf8_string != XCB_ATOM_NONE) {
      xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, utf8_string, 8, 0, "");
    }
  }
  // xcb only queues the changes, so without this the old title could stay up until something else
  // flushes.
  xcb_flush(connection);
}

}  // namespace runtime::qt
