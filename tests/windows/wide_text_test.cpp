/*
 * Checks the conversions between UTF-16 and UTF-8 in both directions, through tables of inputs and
 * expected results. Each argument goes through Utf8Arguments and NarrowToUtf8, which must agree on
 * it, while WidenUtf8 has a table of its own. Malformed input is expected to become U+FFFD, not to
 * fail or vanish.
 */
#include "wide_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using apology::win32::NarrowToUtf8;
using apology::win32::Utf8Arguments;
using apology::win32::WidenUtf8;

namespace {

// A std::string rather than a bare literal, so that the tables can join it to literals with +.
const std::string kReplacement = "\xef\xbf\xbd";  // U+FFFD, for what is no character

}  // namespace

// Arguments as Windows hands them over: UTF-16 that need not be well formed.
TEST(wide_text, ArgumentsReachTheProgramAsUtf8) {
  struct Case {
    const char* what;
    std::wstring argument;
    std::string utf8;
  };
  // Some literals are split after a hex escape because it takes in every hex digit that follows:
  // unsplit, the "b" would join \xd83d. The pair d83d de00 is 0x10000 + 0x3d * 0x400 + 0x200 =
  // U+1F600.
  const Case cases[] = {
      {"empty", L"", ""},
      {"ASCII", L"--screen=640x480", "--screen=640x480"},
      {"beyond ASCII", L"caf\u00e9 \u65e5\u672c \uff0d\uff0djson",
       "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xef\xbc\x8d\xef\xbc\x8djson"},
      {"a pair", L"\xd83d\xde00", "\xf0\x9f\x98\x80"},
      {"the last pair", L"\xdbff\xdfff", "\xf4\x8f\xbf\xbf"},
      {"a lone high surrogate",
       L"a\xd83d"
       L"b",
       "a" + kReplacement + "b"},
      {"a lone high surrogate at the end", L"a\xd83d", "a" + kReplacement},
      {"a lone low surrogate", L"\xde00x", kReplacement + "x"},
      {"a pair the wrong way round", L"\xde00\xd83d", kReplacement + kReplacement},
      {"two high surrogates, then a low one", L"\xd83d\xd83d\xde00",
       kReplacement + "\xf0\x9f\x98\x80"},
      // Kept as the character it is: the error line shows it escaped.
      {"a byte order mark", L"\xfeff-n", "\xef\xbb\xbf-n"},
      {"a right-to-left override",
       L"a\x202e"
       L"b",
       "a\xe2\x80\xae"
       "b"},
      {"a noncharacter", L"\xffff", "\xef\xbf\xbf"},
      {"long, two bytes each", std::wstring(40000, L'\u00e9'),
       [] {
         // 40000 UTF-16 units become 80000 bytes, so the result outgrows the input's own count.
         std::string text;
         for (int i = 0; i < 40000; ++i) text += "\xc3\xa9";
         return text;
       }()},
  };
  for (const Case& c : cases) {
    // The program's name comes first and is not expected back.
    const wchar_t* argv[] = {L"apology.exe", c.argument.c_str(), nullptr};
    EXPECT_EQ(Utf8Arguments(2, argv), std::vector<std::string>{c.utf8}) << c.what;
    EXPECT_EQ(NarrowToUtf8(c.argument), c.utf8) << c.what;
  }
}

TEST(wide_text, AnArgumentEndsAtItsFirstNul) {
  const wchar_t with_nul[] = L"a\0b";
  const wchar_t* argv[] = {L"apology.exe", with_nul, L"", L"--json", nullptr};
  EXPECT_EQ(Utf8Arguments(4, argv), (std::vector<std::string>{"a", "", "--json"}));
  // The count decides, not the closing null pointer: with 1, the entries after the name are left
  // unread.
  EXPECT_TRUE(Utf8Arguments(1, argv).empty());
  // A text of a given length keeps its NULs.
  EXPECT_EQ(NarrowToUtf8(std::wstring_view(with_nul, 3)), std::string("a\0b", 3));
}

TEST(wide_text, Utf8WidensToWhatItSays) {
  struct Case {
    const char* what;
    std::string utf8;
    std::wstring wide;
  };
  // The text with a NUL is given its length, as a bare literal would end at "a".
  const Case cases[] = {
      {"empty", "", L""},
      {"beyond ASCII", "caf\xc3\xa9 \xe6\x97\xa5", L"caf\u00e9 \u65e5"},
      {"beyond the first plane", "\xf0\x9f\x98\x80", L"\xd83d\xde00"},
      {"a NUL inside", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
      {"a stray byte",
       "a\xff"
       "b",
       L"a\xfffd"
       L"b"},
      {"long", std::string(70000, 'x'), std::wstring(70000, L'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(WidenUtf8(c.utf8), c.wide) << c.what;
}
