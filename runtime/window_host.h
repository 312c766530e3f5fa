// What a backend supplies to the core: a real (or simulated) window built from
// a layout, its properties and its modal dialog. The core does every check and
// all event ordering; a backend only applies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/layout.h"

namespace runtime {

struct OuterSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const OuterSize&) const = default;
};

// The outer sizes a real window is given, in 96-DPI units: a backend with a
// window system clamps what the program writes into this range, and may find
// the system giving less still (a frame wider than the window, a desktop
// smaller than the largest size). The headless window takes any size, so
// that tests see the sizes the program wrote.
inline constexpr std::int32_t kSmallestOuterSize = 1;
inline constexpr std::int32_t kLargestOuterSize = 16384;

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // Builds the window with its controls and shows it.
  virtual void Build(const WindowLayout& layout) = 0;
  virtual OuterSize Size() = 0;
  virtual void SetWidth(std::int32_t width) = 0;
  virtual void SetHeight(std::int32_t height) = 0;
  // Text properties as bytes in the run time's code page; nullopt if the unit
  // has no such text.
  virtual std::optional<std::string> ReadText(UnitId unit, PropertyId property) = 0;
  // A null text is absent; backends treat it as the empty text.
  virtual void WriteText(UnitId unit, PropertyId property, const char* text) = 0;
  // Null or empty bytes, or bytes that are no picture, restore the default icon.
  virtual void WriteIcon(const unsigned char* bytes, std::size_t count) = 0;
  // Runs until the window is closed. The events raised before it starts,
  // the created event among them, are delivered (DeliverPendingEvents) once
  // the window has been painted for the first time.
  virtual void RunEventLoop() = 0;
  // Modal; returns when the dialog has closed, after updating the dialog's
  // file name property.
  virtual void OpenDialog(UnitId dialog) = 0;
};

// The backend linked into this executable.
WindowHost& Host();

}  // namespace runtime
