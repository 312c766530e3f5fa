// The window's outer size while the window manager changes its frame, on X11.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTest>
#include <array>
#include <cstdlib>
#include <cstring>

#include "app/main_window.h"
#include "runtime/qt/qt_host.h"
#include "runtime/qt/x11_native_size.h"
#include "runtime/support/device_pixels.h"
#include "ui/units.h"

namespace {

using runtime::qt::TheQtHost;
using runtime::qt::X11NativeSize;

// Sets _NET_FRAME_EXTENTS as a window manager does when it draws a frame.
void SetFrameExtents(const QWidget& window, std::array<std::uint32_t, 4> extents) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  constexpr char kName[] = "_NET_FRAME_EXTENTS";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(kName), kName), nullptr);
  ASSERT_NE(atom, nullptr);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atom->atom, XCB_ATOM_CARDINAL, 32, 4, extents.data());
  std::free(atom);
  xcb_flush(connection);
}

// The outer size as the program reads it.
runtime::OuterSize ProgramReads() {
  return {runtime::ReadProperty(ui::kMainWindowId, ui::kMainWindow, runtime::kPropertyWidth, -1)
              .integer,
          runtime::ReadProperty(ui::kMainWindowId, ui::kMainWindow, runtime::kPropertyHeight, -1)
              .integer};
}

// Whether the window has this outer size with its client area fitted into
// the window manager's frame as it is now, nothing on its way.
bool FittedAt(const QWidget& window, runtime::OuterSize outer) {
  const auto native = X11NativeSize::Of(window);
  const double scale = window.devicePixelRatioF();
  const QSize device(runtime::ToDevicePixels(outer.width, scale),
                     runtime::ToDevicePixels(outer.height, scale));
  return native && !TheQtHost().SizeOnItsWay() && native->Client() + native->FrameExtra() == device;
}

TEST(QtWindowFrame, AFrameDrawnAfterTheSizeWasSetIsNoChangeOfTheOuterSize) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs X11";
  runtime::RegisterLayout(app::MainWindow());
  ASSERT_TRUE(runtime::LoadWindow(ui::kMainWindowId));
  QWidget& window = *TheQtHost().Window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const runtime::OuterSize before{262, 239};  // the layout's size
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return !X11NativeSize::Of(window)->FrameExtra().isEmpty() && FittedAt(window, before);
  })) << "the window manager's own frame, fitted";
  EXPECT_EQ(ProgramReads(), before);
  const QSize frame_before = X11NativeSize::Of(window)->FrameExtra();

  // A frame 40 device pixels wider and taller than the one the client area
  // fits: the outer size the program reads stays what it was, before the
  // client area is fitted into the new frame, meanwhile and after.
  SetFrameExtents(window, {static_cast<std::uint32_t>(frame_before.width()) + 20, 20,
                           static_cast<std::uint32_t>(frame_before.height()) + 30, 10});
  EXPECT_EQ(ProgramReads(), before);
  bool read_otherwise = false;
  EXPECT_TRUE(QTest::qWaitFor([&] {
    read_otherwise = read_otherwise || ProgramReads() != before;
    return X11NativeSize::Of(window)->FrameExtra() != frame_before && FittedAt(window, before);
  })) << "the client area fitted into the new frame";
  EXPECT_FALSE(read_otherwise);
  EXPECT_EQ(ProgramReads(), before);
  EXPECT_EQ(TheQtHost().Size(), before);
}

}  // namespace
