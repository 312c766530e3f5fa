/*
 * Checks when and in what order a window's event handlers run, using a small layout on the
 * headless backend. The handlers raise further events and resize the window while they run, and
 * each adds a line to the shared list of calls, marked as nested if another handler was still
 * running. Comparing that list therefore checks order, count and nesting at once. The fixture
 * loads the window, and a test then delivers the created event before it raises its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/run_time/run_time.h"
#include "runtime/headless/headless_driver.h"
#include "runtime/window_host.h"

namespace {

using runtime::EventBinding;

constexpr runtime::UnitId kWindowUnit = 1;
constexpr runtime::UnitId kButton = 2;
constexpr runtime::UnitId kOtherButton = 3;

std::vector<std::string> calls;

// Looked up at each use, since a test may load another window after the fixture's.
runtime::EventDispatch& Events() { return runtime::LoadedWindow()->events(); }
int depth = 0;

// Each handler notes its name and whether it ran inside another handler.
void Note(const std::string& name) { calls.push_back(depth == 1 ? name : name + " nested"); }

// Asks for two sizes, first 300 wide at the present height and then 300x200. Neither may be
// reported until this handler has returned, and then only the second is left to report.
void OnCreated() {
  ++depth;
  Note("created");
  // As loading settings resizes the window.
  runtime::Host().SetOuterSize({300, runtime::Host().Size().height});
  Events().RaiseSizeChanged();
  runtime::headless::ResizeByUser(300, 200);
  --depth;
}
// Notes the size at the time it runs, not at the time the event was raised, so merged changes show
// the last size.
void OnSizeChanged() {
  ++depth;
  Note("size " + std::to_string(runtime::headless::ShownWidth()) + "x" +
       std::to_string(runtime::headless::ShownHeight()));
  --depth;
}
// Raises the click before it resizes, and the expected order follows that. The width is kept, so
// after the created handler's 300x200 the result is 300x111.
void OnButton() {
  ++depth;
  Note("button");
  Events().RaiseEvent(kOtherButton, runtime::kEventClicked);
  runtime::Host().SetOuterSize({runtime::Host().Size().width, 111});
  --depth;
}
void OnOtherButton() {
  ++depth;
  Note("other");
  --depth;
}

const EventBinding window_events[] = {{runtime::kEventCreated, OnCreated},
                                      {runtime::kEventSizeChanged, OnSizeChanged}};
const EventBinding button_events[] = {{runtime::kEventClicked, OnButton}};
const EventBinding other_events[] = {{runtime::kEventClicked, OnOtherButton}};
const runtime::UnitRecord units[] = {
    {runtime::UnitClass::kWindow, kWindowUnit, "", {0, 0, 100, 100}, 1, window_events, "", nullptr},
    {runtime::UnitClass::kButton, kButton, "", {0, 0, 10, 10}, 5, button_events, "", nullptr},
    {runtime::UnitClass::kButton, kOtherButton, "", {0, 0, 10, 10}, 5, other_events, "", nullptr},
};
const runtime::WindowLayout layout{7, units};

class EventDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::headless::Reset();
    calls.clear();
    runtime::RegisterLayout(layout);
    ASSERT_TRUE(runtime::LoadWindow(layout.window));
  }
};

TEST_F(EventDispatch, SizeChangesWaitForTheCreatedHandlerAndAreCoalesced) {
  runtime::DeliverPendingEvents();
  // Two size changes raised inside the created handler arrive once, after it.
  EXPECT_EQ(calls, (std::vector<std::string>{"created", "size 300x200"}));
}

TEST_F(EventDispatch, EventsRaisedInsideAHandlerRunAfterItInOrder) {
  runtime::DeliverPendingEvents();
  calls.clear();
  Events().RaiseEvent(kButton, runtime::kEventClicked);
  // The click raised inside, then the handler's own resize, each once.
  EXPECT_EQ(calls, (std::vector<std::string>{"button", "other", "size 300x111"}));
}

TEST_F(EventDispatch, OnlyARealSizeChangeIsReported) {
  runtime::DeliverPendingEvents();
  calls.clear();
  runtime::headless::ResizeByUser(300, 200);  // the size already reported
  // The click also gives a wrongly queued size change its chance to run: it would appear in the
  // list after "other".
  Events().RaiseEvent(kOtherButton, runtime::kEventClicked);
  EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
  runtime::headless::ResizeByUser(301, 200);
  EXPECT_EQ(calls, (std::vector<std::string>{"other", "size 301x200"}));
}

// The size the window is first shown at reaches the program once, after the
// created handler, even when it is the layout's own size.
const EventBinding quiet_events[] = {{runtime::kEventCreated, OnOtherButton},
                                     {runtime::kEventSizeChanged, OnSizeChanged}};
const runtime::UnitRecord quiet_units[] = {
    {runtime::UnitClass::kWindow, kWindowUnit, "", {0, 0, 100, 100}, 1, quiet_events, "", nullptr}};
// Has its own id, 8, because the fixture has already registered the layout with id 7.
const runtime::WindowLayout quiet{8, quiet_units};

TEST_F(EventDispatch, TheFirstShowingIsReportedOnceAfterTheCreatedHandler) {
  runtime::RegisterLayout(quiet);
  ASSERT_TRUE(runtime::LoadWindow(quiet.window));
  calls.clear();
  // The load left the created event waiting. Raising the size change delivers that first, here
  // through OnOtherButton, which notes "other", and then the size.
  Events().RaiseSizeChanged();
  EXPECT_EQ(calls, (std::vector<std::string>{"other", "size 100x100"}));
  // 100x100 has been reported by now, so raising it again adds nothing.
  Events().RaiseSizeChanged();
  EXPECT_EQ(calls, (std::vector<std::string>{"other", "size 100x100"}));
}

}  // namespace
