// The run time's contract: everything the program's handlers may call.
//
// Texts are zero-terminated byte strings, passed on as bytes: what the
// program writes reads back byte for byte, and a settings value reads as the
// file stores it. The bytes are GBK (the settings format's code page, and on
// Windows the ANSI code page) or UTF-8, as each text came: the layout's
// captions are GBK; what the user types into a box reads in the code page of
// the settings file it will be saved to (GBK where that carries it, else
// UTF-8); paths the run time opens are tried as they are, then as GBK and
// as UTF-8 read them. A null pointer is an absent value. Every text or block
// a call returns belongs to the caller, who hands it back with ReleaseValue
// after its last use.
#pragma once

#include <cstddef>
#include <cstdint>

namespace runtime {

using UnitId = std::uint32_t;
using WindowId = std::uint32_t;
using PropertyId = std::int32_t;
// A text a call hands over: the receiver gives it back with ReleaseValue
// after its last use, and never writes into it (a long text shares its
// bytes with the run time's). Texts merely passed in are const char*.
using OwnedText = char*;

// A block of bytes as the run time hands it over: the word 1, the byte count,
// then the bytes themselves directly behind this header.
struct ByteBlock {
  std::uint32_t marker;
  std::uint32_t count;
};

// An absent text counts as the empty text wherever a text is taken.
inline const char* OrEmpty(const char* text) { return text == nullptr ? "" : text; }

const unsigned char* BlockBytes(const ByteBlock* block);
unsigned char* BlockBytes(ByteBlock* block);
// An absent block counts as empty.
std::uint32_t BlockCount(const ByteBlock* block);

// What a property read gives or a property write takes. Integer properties
// use `integer`; text properties `text`; the icon `block`.
struct PropertyValue {
  std::int32_t integer = 0;
  const char* text = nullptr;
  const ByteBlock* block = nullptr;
};
PropertyValue IntegerValue(std::int32_t integer);
PropertyValue TextValue(const char* text);
PropertyValue BlockValue(const ByteBlock* block);

struct ReadResult {
  std::int32_t integer = 0;
  OwnedText text = nullptr;  // a text handed over for text properties, else null
};

// Property access names the window, then the unit, then the property; the
// fourth argument is the element index, -1 for properties without elements.
ReadResult ReadProperty(WindowId window, UnitId unit, PropertyId property, std::int32_t index);
void WriteProperty(WindowId window, UnitId unit, PropertyId property, std::int32_t index,
                   PropertyValue value);

// Value memory. AllocateValue never returns null: it ends the process when
// memory runs out, so callers may write into the block without a test.
void* AllocateValue(std::size_t byte_count);
void ReleaseValue(void* value);
// How many values are live; tests use it to prove handlers release all.
std::size_t LiveValueCount();

OwnedText RunDirectory();
double TextToNumber(const char* text);
// Whether a text is a number, as TextToNumber reads one, with nothing but
// spaces around it: false for an empty text, spaces, letters, "12abc" or
// "0x1F4", which TextToNumber reads as 0 or as the number they start with.
bool TextHoldsNumber(const char* text);
OwnedText NumberToText(double number);
OwnedText NumberToText(std::int32_t number);
ByteBlock* ReadWholeFile(const char* path);
void OpenDialog(WindowId window, UnitId dialog);
// A null default means the default argument is omitted.
OwnedText ReadConfigItem(const char* file, const char* section, const char* key,
                         const char* default_value);
bool WriteConfigItem(const char* file, const char* section, const char* key, const char* value);
bool LoadWindow(WindowId window);
void RunEventLoop();
[[noreturn]] void ExitProgram(int exit_code);

// Property numbers.
inline constexpr PropertyId kPropertyWidth = 2;
inline constexpr PropertyId kPropertyHeight = 3;
inline constexpr PropertyId kPropertyText = 8;  // caption of a window, button or label
inline constexpr PropertyId kPropertyFileName = 10;
inline constexpr PropertyId kPropertyIcon = 20;

// Event indexes.
inline constexpr int kEventCreated = 0;
inline constexpr int kEventClicked = 0;
inline constexpr int kEventSizeChanged = 4;

}  // namespace runtime
