// What an edit box shows of a long paste, and what the core keeps unseen of
// it and of a long text the program wrote.
#include "runtime/core/window/long_paste.h"

#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"
#include "runtime/headless/headless_driver.h"
#include "runtime/window_host.h"

namespace {

using runtime::kLongestShownBoxText;

TEST(LongPaste, TheBoxShowsTheStartAndTheRestFollowsInOrder) {
  const std::size_t longest = kLongestShownBoxText;
  const std::u16string paste(longest + 5, u'p');
  const struct {
    std::u16string before, pasted, after, unseen_before, shown, unseen;
  } cases[] = {
      {u"ab", paste, u"cd", u"u", u"ab" + std::u16string(longest - 2, u'p'),
       std::u16string(7, u'p') + u"cdu"},
      // A character of two units is not cut.
      {u"", std::u16string(longest - 1, u'p') + u"\U0001F600z", u"", u"",
       std::u16string(longest - 1, u'p'), u"\U0001F600z"},
      // A box already full shows what it showed.
      {std::u16string(longest, u'b'), paste, u"", u"", std::u16string(longest, u'b'), paste},
  };
  for (const auto& c : cases) {
    const runtime::LongPasteParts parts =
        runtime::SplitLongPaste(c.before, c.pasted, c.after, c.unseen_before);
    EXPECT_EQ(parts.shown, c.shown);
    EXPECT_EQ(parts.unseen, c.unseen);
  }
}

class LongBoxText : public testing_support::ProgramTest {};

// A long paste after the start of a long text the program wrote keeps that
// text's unshown rest after it; one over all the box shows replaces it all.
TEST_F(LongBoxText, APasteKeepsTheUnshownRestUnlessItReplacesAllTheBoxShows) {
  const std::size_t longest = kLongestShownBoxText;
  const std::string written = std::string(longest + 10, 'x') + "tail";
  const std::string pasted(longest + 1, 'p');
  for (const bool over_whole : {false, true}) {
    runtime::headless::Reset();
    runtime::headless::Start(ui::kMainWindowId);
    runtime::WriteProperty(ui::kMainWindowId, ui::kEditBox1Title, runtime::kPropertyText, -1,
                           runtime::TextValue(written.c_str()));
    runtime::headless::PasteLongAtEnd(ui::kEditBox1Title, pasted, over_whole);
    EXPECT_EQ(runtime::headless::ShownText(ui::kEditBox1Title).size(), longest);
    runtime::OwnedText read =
        runtime::ReadProperty(ui::kMainWindowId, ui::kEditBox1Title, runtime::kPropertyText, -1)
            .text;
    EXPECT_EQ(
        std::string(read),
        over_whole ? pasted : std::string(longest, 'x') + pasted + std::string(10, 'x') + "tail");
    runtime::ReleaseValue(read);
  }
}

}  // namespace
