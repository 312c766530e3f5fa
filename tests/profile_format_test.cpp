#include "runtime/core/settings/profile_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "code_page_text.h"
#include "tests/profile_items.h"

namespace {

using testing_support::ProfileUpdate;
using testing_support::ReadProfileItem;
using testing_support::UpdateProfileItem;
using namespace std::string_literals;

// A value of nullopt means that the section or key is missing; the empty text means that the key
// is there with nothing to read.
struct ReadCase {
  const char* why;
  // Raw bytes with their length, since a UTF-16 file has zero bytes inside. Such literals need the
  // s suffix: without it the text would end at its first zero.
  std::string file;
  std::string section, key;
  std::optional<std::string> value;
};

// Values lose control characters and spaces at both ends, then one pair of matching quotes, so
// spaces inside the quotes survive. A section header ends at its last bracket, or at the line's
// end if it has none. In the GBK rows 0x81 takes the next byte into one character, so \x81a and
// \x81A are different keys although their second bytes differ only in ASCII case.
TEST(ProfileFormat, ReadsItemsAsTheClassicProfileFunctionsDo) {
  const ReadCase cases[] = {
      {"plain", "[Start]\r\nName=Demo\r\n", "Start", "Name", "Demo"},
      {"LF lines", "[Start]\nName=Demo\nICO=x\n", "Start", "ICO", "x"},
      {"CR lines", "[Start]\rName=Demo\rICO=x", "Start", "ICO", "x"},
      {"names fold ASCII case", "[sTaRt]\r\nnAmE=Demo\r\n", "Start", "Name", "Demo"},
      {"trimmed around", " [ Start ] \r\n \t Name \t= \x1A Demo \x0B\r\n", "Start", "Name", "Demo"},
      {"double quotes", "[Start]\r\nName=\" Demo \"\r\n", "Start", "Name", " Demo "},
      {"single quotes", "[Start]\r\nName=' Demo '\r\n", "Start", "Name", " Demo "},
      {"unmatched quotes stay", "[Start]\r\nName=\"Demo'\r\n", "Start", "Name", "\"Demo'"},
      {"a lone quote stays", "[Start]\r\nName=\"\r\n", "Start", "Name", "\""},
      {"backslash is no escape", "[Start]\r\nICO=D:\\icons\\app.ico\r\n", "Start", "ICO",
       "D:\\icons\\app.ico"},
      {"first duplicate key wins", "[Start]\r\nName=one\r\nName=two\r\n", "Start", "Name", "one"},
      {"only the first section counts", "[Start]\r\nA=1\r\n[Start]\r\nName=two\r\n", "Start",
       "Name", std::nullopt},
      {"comment is no item", "[Start]\r\n;Name=hidden\r\n", "Start", "Name", std::nullopt},
      {"key without equals", "[Start]\r\nName\r\n", "Start", "Name", ""},
      {"empty value", "[Start]\r\nName=\r\n", "Start", "Name", ""},
      {"value keeps later equals", "[Start]\r\nName=a=b\r\n", "Start", "Name", "a=b"},
      {"other section", "[Other]\r\nName=x\r\n", "Start", "Name", std::nullopt},
      {"item before any section", "Name=x\r\n[Start]\r\n", "Start", "Name", std::nullopt},
      {"empty file", "", "Start", "Name", std::nullopt},
      {"UTF-8 byte order mark", "\xEF\xBB\xBF[Start]\r\nName=Demo\r\n", "Start", "Name", "Demo"},
      {"height key", "[Start]\r\n-=300\r\n|=200\r\n", "Start", "|", "200"},
      {"UTF-8 value", "[Start]\r\nName=标题\r\n", "Start", "Name", "标题"},
      // GBK bytes: 0x5C, 0x7C, 0x5D and letters as trail bytes are never syntax or folded.
      {"GBK trail backslash", "[Start]\r\nName=\x95\x5C\r\n", "Start", "Name", "\x95\x5C"},
      {"GBK trail bracket in section",
       "[\x81\x5D"
       "Start]\r\nName=x\r\n[Start]\r\nName=y\r\n",
       "Start", "Name", "y"},
      {"GBK trail letter not folded",
       "[Start]\r\n\x81"
       "a=lower\r\n\x81"
       "A=upper\r\n",
       "Start",
       "\x81"
       "A",
       "upper"},
      {"invalid bytes returned as they are", "[Start]\r\nName=\xFF\xFE\x80\r\n", "Start", "Name",
       "\xFF\xFE\x80"},
      // A UTF-16 file's texts reach the program as UTF-8, which carries them all.
      {"UTF-16LE", "\xFF\xFE[\0S\0t\0a\0r\0t\0]\0\r\0\n\0N\0a\0m\0e\0=\0\x07\x68"s, "Start", "Name",
       "标"},
      {"UTF-16BE", "\xFE\xFF\0[\0S\0t\0a\0r\0t\0]\0\n\0N\0a\0m\0e\0=\0x"s, "Start", "Name", "x"},
      {"header runs to the last bracket", "[St]art]\r\nName=x\r\n", "St]art", "Name", "x"},
      {"header without a bracket", "[Start\r\nName=x\r\n", "Start", "Name", "x"},
      {"section and key asked for are trimmed", "[Start]\r\nName=x\r\n", " Start\t", "\tName ",
       "x"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(ReadProfileItem(c.file, c.section, c.key), c.value);
  }
}

// The section written to is "Start" in every case.
struct WriteCase {
  const char* why;
  std::string before;
  std::string key, value;
  std::optional<std::string> after;  // nullopt: the file is left untouched
};

// A replaced line keeps its own line end, while added lines end in CR LF. A new item goes before
// the blank lines that close its section. Each CR or LF in a value becomes one space, so "a\r\nb"
// gets two; left alone, the "[x]" after a break would start a section. In the last row the GBK
// value \xB1\xEA is stored as the UTF-16 unit 0x6807.
TEST(ProfileFormat, WritesChangeOnlyTheLineTheyMust) {
  const WriteCase cases[] = {
      {"new file", "", "Name", "Demo", "[Start]\r\nName=Demo\r\n"},
      {"empty value", "", "Name", "", "[Start]\r\nName=\r\n"},
      {"update in place", "[Start]\r\nName=old\r\nICO=x\r\n", "Name", "new",
       "[Start]\r\nName=new\r\nICO=x\r\n"},
      {"update keeps odd spacing and line ends elsewhere",
       "; comment\n[Other]\r\n  a = 1 \r\n\r\n[Start]\nName = old\nICO=x\n", "Name", "new",
       "; comment\n[Other]\r\n  a = 1 \r\n\r\n[Start]\nName=new\nICO=x\n"},
      {"an existing key keeps its spelling", "[start]\r\nname=old\r\n", "Name", "new",
       "[start]\r\nname=new\r\n"},
      {"same value writes nothing", "[Start]\nName = Demo \n", "Name", "Demo", std::nullopt},
      {"new item after the section's last line", "[Start]\r\nName=a\r\n\r\n\r\n[Next]\r\nk=v\r\n",
       "ICO", "p", "[Start]\r\nName=a\r\nICO=p\r\n\r\n\r\n[Next]\r\nk=v\r\n"},
      {"new item into a section without a final line end", "[Start]\r\nName=a", "ICO", "p",
       "[Start]\r\nName=a\r\nICO=p\r\n"},
      {"new section at the end", "[Other]\r\nk=v", "Name", "x",
       "[Other]\r\nk=v\r\n[Start]\r\nName=x\r\n"},
      {"first duplicate updated", "[Start]\r\nName=1\r\nName=2\r\n", "Name", "3",
       "[Start]\r\nName=3\r\nName=2\r\n"},
      {"line breaks become spaces", "", "Name", "a\r\nb\rc\n[x]", "[Start]\r\nName=a  b c [x]\r\n"},
      {"edge spaces are quoted", "", "Name", " a ", "[Start]\r\nName=\" a \"\r\n"},
      {"enclosing quotes are quoted", "", "Name", "'a'", "[Start]\r\nName=\"'a'\"\r\n"},
      {"inner quotes stay", "", "Name", "a\"b", "[Start]\r\nName=a\"b\r\n"},
      {"invalid bytes kept", "[Start]\r\nName=\xFF\r\nICO=\x81\x5C\r\n", "Name", "\xFE\x80",
       "[Start]\r\nName=\xFE\x80\r\nICO=\x81\x5C\r\n"},
      {"byte order mark kept", "\xEF\xBB\xBF[Start]\r\nName=a\r\n", "Name", "b",
       "\xEF\xBB\xBF[Start]\r\nName=b\r\n"},
      {"UTF-16 stays UTF-16", "\xFF\xFE[\0S\0t\0a\0r\0t\0]\0\r\0\n\0"s, "Name", "\xB1\xEA",
       "\xFF\xFE[\0S\0t\0a\0r\0t\0]\0\r\0\n\0N\0a\0m\0e\0=\0\x07\x68\r\0\n\0"s},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.why);
    const ProfileUpdate update = UpdateProfileItem(c.before, "Start", c.key, c.value);
    // The comparison is on the value as read, so "Name = Demo " already holds "Demo" and its odd
    // spacing is no reason to write.
    if (!c.after) {
      EXPECT_EQ(update.outcome, runtime::ProfileDocument::WriteOutcome::kUnchanged);
      continue;
    }
    ASSERT_EQ(update.outcome, runtime::ProfileDocument::WriteOutcome::kChanged);
    EXPECT_EQ(update.file, *c.after);
  }
}

TEST(ProfileFormat, WrittenValuesReadBackExactly) {
  // Several of these would change if written bare: edge spaces would be trimmed, and "''" would
  // read as empty. Each value replaces the one before it in the same file, so the very long one is
  // also cut back to a short one.
  const std::string values[] = {
      "",     " ",        "  lead", "trail\t",      "\"q\"",
      "'",    "''",       "a=b",    "D:\\x\\y.ico", std::string(100000, 'v'),
      "标题", "\x81\x5C|"};
  std::string file = "[Start]\r\n;keep\r\n";
  for (const std::string& value : values) {
    const ProfileUpdate update = UpdateProfileItem(file, "Start", "Name", value);
    // An unchanged outcome carries no file bytes, so the old ones stay. A refused write also
    // leaves them, and then the read below fails.
    if (update.outcome == runtime::ProfileDocument::WriteOutcome::kChanged) file = update.file;
    EXPECT_EQ(ReadProfileItem(file, "Start", "Name"), value);
    EXPECT_EQ(file.substr(0, 16), "[Start]\r\n;keep\r\n");
  }
}

// Written as they are, "a=b" would read back as key "a", ";Name" as a comment and "[X]" as a
// header, and a line break would split the line. A plain ']' in a section name is refused too,
// although reading accepts the header "[St]art]".
TEST(ProfileFormat, NamesThatWouldNotReadBackAreRefused) {
  const std::string file = "[Start]\r\nName=x\r\n";
  const struct {
    const char* section;
    const char* key;
  } refused[] = {
      {"Start", "a=b"},   {"Start", "Na\r\nme"}, {"Start", "a\nb"},
      {"Start", ";Name"}, {"Start", "[X]"},      {"St]\r\n[X", "k"},
      {"St]art", "k"},    {"Sta\rrt", "k"},      {"Start", " ;Name"},  // refused after trimming too
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.section) + " / " + c.key);
    EXPECT_EQ(UpdateProfileItem(file, c.section, c.key, "v").outcome,
              runtime::ProfileDocument::WriteOutcome::kImpossible);
  }
  // A GBK name whose trail byte is ']' reads back, so it is written.
  const ProfileUpdate gbk = UpdateProfileItem("", "\x81\x5D", "k", "v");
  ASSERT_EQ(gbk.outcome, runtime::ProfileDocument::WriteOutcome::kChanged);
  EXPECT_EQ(ReadProfileItem(gbk.file, "\x81\x5D", "k"), "v");
  // Trimmed names are written as they will be looked up.
  EXPECT_EQ(UpdateProfileItem("", " Start ", " Name\t", "v").file, "[Start]\r\nName=v\r\n");
}

// The value reads as empty before and after, yet the line is rewritten, unlike a line that differs
// only in spacing.
TEST(ProfileFormat, AKeyWithoutEqualsIsReplacedByAnEmptyValue) {
  // It reads as a key with no value; writing the empty text makes it one.
  EXPECT_EQ(UpdateProfileItem("[Start]\r\nName\r\n", "Start", "Name", "").file,
            "[Start]\r\nName=\r\n");
}

// Lines are scanned several bytes at a time: a break is found wherever it
// falls in a long line, and a GBK value there still reads byte for byte.
TEST(ProfileFormat, ABreakIsFoundWhereverItFallsInALine) {
  for (const char* line_break : {"\r\n", "\n", "\r"}) {
    // These 25 lengths in a row put the break at every offset within a block of 8 or 16 bytes.
    for (std::size_t length = 0; length <= 24; ++length) {
      for (const char* value : {"x", "\xD6\xD0\xCE\xC4"}) {  // GBK 中文 is not UTF-8
        SCOPED_TRACE(testing::Message()
                     << length << " bytes before a break of " << std::strlen(line_break));
        const std::string name(length, 'n');
        const std::string file =
            "[Start]"s + line_break + "A=" + name + value + line_break + "B=" + value + line_break;
        EXPECT_EQ(ReadProfileItem(file, "Start", "A"), name + value);
        // The second item shows that the scan goes on exactly after the break, with both bytes of
        // a CR LF passed over.
        EXPECT_EQ(ReadProfileItem(file, "Start", "B"), value);
      }
    }
  }
}

// scanned() is a running total over the document's life, so each step is judged by the total
// itself or by a difference.
TEST(ProfileFormat, LookupsStopAtTheItemAndRememberTheSection) {
  std::string file = "[Start]\r\nName=a\r\n";
  for (int i = 0; i < 10000; ++i) file += "k" + std::to_string(i) + "=v\r\n";
  file += "[Other]\r\nx=1\r\n";
  runtime::ProfileDocument document(file);
  ASSERT_TRUE(document.Find("Start", "Name"));
  // The header and the item take 17 bytes, against about 89,000 in the whole file.
  EXPECT_LT(document.scanned(), 30u) << "read past the item";
  ASSERT_TRUE(document.Find("Other", "x"));
  const auto one_pass = document.scanned();
  // The extra 30 bytes allow for the first lookup; a second pass over the long section would go
  // far beyond them.
  EXPECT_LE(one_pass, file.size() + 30);
  // Edits before a remembered section move it along.
  ASSERT_EQ(document.Write("Start", "Name", std::string(50, 'b')),
            runtime::ProfileDocument::WriteOutcome::kChanged);
  ASSERT_EQ(document.Write("Start", "New", "n"), runtime::ProfileDocument::WriteOutcome::kChanged);
  // Taken after the writes, so that what they scan is not counted against the lookup.
  const auto before = document.scanned();
  EXPECT_EQ(document.Find("Other", "x")->value, "1");
  EXPECT_LT(document.scanned() - before, 30u) << "the section was looked for again";
  EXPECT_EQ(document.Find("Start", "New")->value, "n");
  // A section the document adds itself must be found as well as one met while scanning.
  ASSERT_EQ(document.Write("Third", "t", "3"), runtime::ProfileDocument::WriteOutcome::kChanged);
  EXPECT_EQ(document.Find("Third", "t")->value, "3");
  // Fresh documents read the final bytes, so a wrong edit cannot hide behind positions the old
  // document remembers.
  const std::string bytes = document.TakeBytes();
  EXPECT_EQ(ReadProfileItem(bytes, "Start", "Name"), std::string(50, 'b'));
  EXPECT_EQ(ReadProfileItem(bytes, "Other", "x"), "1");
  EXPECT_EQ(ReadProfileItem(bytes, "Third", "t"), "3");
}

// Whether an item holds a value, asked as a read would give it, in files of
// bytes and of UTF-16 alike.
TEST(ProfileFormat, HoldsAValueAsAReadGivesIt) {
  struct HoldsCase {
    const char* why;
    std::string file, value;
    bool holds;
  };
  const std::string utf16 = "\xFF\xFE[\0S\0]\0\r\0\n\0N\0=\0-\x4e\r\0\n\0"s;  // N=中
  const HoldsCase cases[] = {
      {"the same bytes", "[S]\r\nN=Demo\r\n", "Demo", true},
      {"other bytes", "[S]\r\nN=Demo\r\n", "Dem", false},
      {"out of its quotes", "[S]\r\nN=\" a \"\r\n", " a ", true},
      {"trimmed", "[S]\r\nN=  Demo \t\r\n", "Demo", true},
      {"a key without '='", "[S]\r\nN\r\n", "", false},
      {"no such key", "[S]\r\nM=Demo\r\n", "Demo", false},
      {"no such section", "[T]\r\nN=Demo\r\n", "Demo", false},
      {"a UTF-16 file, in UTF-8", utf16, "\xE4\xB8\xAD", true},
      {"a UTF-16 file, other text", utf16, "x", false},
  };
  for (const HoldsCase& c : cases) {
    runtime::ProfileDocument document(c.file);
    EXPECT_EQ(document.Holds("S", "N", c.value), c.holds) << c.why;
  }
}

// A file of bytes keeps invalid bytes as they are, but a UTF-16 file needs characters, and a lone
// 0xFF gives none. The write is refused rather than storing something else.
TEST(ProfileFormat, UnconvertibleValueIsNotWrittenToUtf16File) {
  const std::string file = "\xFF\xFE[\0S\0t\0a\0r\0t\0]\0"s;
  EXPECT_EQ(UpdateProfileItem(file, "Start", "Name", "\xFF").outcome,
            runtime::ProfileDocument::WriteOutcome::kImpossible);
}

}  // namespace
