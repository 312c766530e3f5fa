#include "runtime/core/settings/stored_path.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "runtime/core/text/code_page.h"
#include "runtime/core/text/stored_text.h"
#include "runtime/core/text/unicode.h"

namespace runtime {

std::vector<std::string> PathReadings(std::string_view text, const SettingsSession& session) {
  std::vector<std::string> readings = {std::string(text)};
  const auto add = [&](std::optional<std::u16string> wide) {
    if (!wide) return;
    std::optional<std::string> path = Utf16ToCodePage(*wide);
    if (path && std::find(readings.begin(), readings.end(), *path) == readings.end()) {
      readings.push_back(*std::move(path));
    }
  };
  const bool utf8_first = CodePageOf(text, session.EvidenceToShow(text)) == StoredCodePage::kUtf8;
  const std::optional<std::u16string> as_utf8 =
      IsValidUtf8(text) ? std::optional(Utf8ToUtf16Lenient(text)) : std::nullopt;
  const std::optional<std::u16string> as_legacy = LegacyToUtf16(text);
  add(utf8_first ? as_utf8 : as_legacy);
  add(utf8_first ? as_legacy : as_utf8);
  return readings;
}

std::u16string PathCharacters(std::string_view text, const SettingsSession& session) {
  return DecodeStored(text, session.EvidenceToShow(text));
}

std::string StoredPathText(std::u16string_view path, SettingsSession& session) {
  return session.Remembered(EncodeForStore(path, session.FileEvidence()));
}

}  // namespace runtime
