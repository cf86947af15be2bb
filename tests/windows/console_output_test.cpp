#include "console_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using apology::win32::ConsoleOutput;

namespace {

// A console of the test's own, as a user's is: what the buffer wrote is read back off its screen.
class Console : public testing::Test {
 protected:
  void SetUp() override {
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << "no console: error " << GetLastError();
    screen_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(screen_, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetConsoleScreenBufferSize(screen_, {80, 100}));
  }

  void TearDown() override {
    if (screen_ != INVALID_HANDLE_VALUE) CloseHandle(screen_);
    FreeConsole();
  }

  // Blanks the screen and puts the cursor at its top left.
  void Clear() {
    DWORD filled = 0;
    FillConsoleOutputCharacterW(screen_, L' ', 80 * 100, {0, 0}, &filled);
    SetConsoleCursorPosition(screen_, {0, 0});
  }

  std::wstring Shown(std::size_t length) {
    std::wstring text(length, L'\0');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen_, text.data(), static_cast<DWORD>(length), {0, 0}, &read);
    text.resize(read);
    return text;
  }

  HANDLE screen_ = INVALID_HANDLE_VALUE;
};

}  // namespace

// Whatever the console's code page; also where a character's bytes straddle the end of the
// buffer (4096 bytes), in each of the places it can be cut.
TEST_F(Console, ShowsUtf8AsItsCharacters) {
  struct Case {
    std::size_t before;  // ASCII bytes ahead of the text
    std::string text;
    std::wstring shown;
  };
  const Case cases[] = {
      {0, "caf\u00e9 \u20ac", L"caf\u00e9 \u20ac"},
      {4095, "\u00e9", L"\u00e9"},
      {4095, "\u20ac", L"\u20ac"},
      {4094, "\u20ac", L"\u20ac"},
      {4093, "\U0001f600", L"\U0001f600"},
  };
  for (const unsigned page : {437u, 1252u, 65001u}) {
    ASSERT_TRUE(SetConsoleOutputCP(page));
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "code page " << page << ", " << c.before << " bytes before");
      Clear();
      {
        ConsoleOutput out(screen_);
        out.Write(std::string(c.before, 'a'));
        EXPECT_TRUE(out.WriteAndFlush(c.text));
      }
      const std::wstring shown = Shown(c.before + c.shown.size() + 1);
      EXPECT_TRUE(shown.starts_with(std::wstring(c.before, L'a')));
      EXPECT_EQ(shown.substr(std::min(c.before, shown.size())), c.shown + L' ');
    }
  }
}
