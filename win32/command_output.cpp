/*
 * Sends a text to the first place that can take it: a standard handle, the parent's console, or a
 * message box. The choice is made once, so a write that fails on a handle or console returns 1 and
 * does not go on to the next place.
 */
#include "command_output.h"

#include <windows.h>

#include <cerrno>
#include <iostream>

#include "console_streams.h"
#include "finish_output.h"
#include "wide_text.h"

namespace apology::win32 {
namespace {

constexpr std::string_view kProgram = "apology-generator";

// As apology.exe writes: a file or pipe gets UTF-8 with CR LF line ends, a console UTF-16, and
// standard output that cannot be written says so on standard error.
int WriteStandardStream(OutputStream stream, std::string_view text) {
  const ConsoleStreams consoles;
  if (stream == OutputStream::Error) {
    std::cerr << text << std::flush;
    return std::cerr ? 0 : 1;
  }
  // Cleared first, so that an error number left by an earlier call is not mistaken for this
  // write's.
  errno = 0;
  std::cout << text;
  return FinishOutput(kProgram);
}

bool WriteToConsole(HANDLE console, std::string_view text) {
  ConsoleBuffer buffer(console);
  std::ostream out(&buffer);
  // The flush comes before the stream's state is read, so that a failure on the way to the console
  // counts.
  return static_cast<bool>(out << text << std::flush);
}

}  // namespace

int WriteCommandOutput(OutputStream stream, std::string_view text) {
  const HANDLE handed =
      GetStdHandle(stream == OutputStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (handed != nullptr && handed != INVALID_HANDLE_VALUE) return WriteStandardStream(stream, text);
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    // Opened by name, because no standard handle was usable; it is closed before the process lets
    // go of the console.
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    const bool written = console != INVALID_HANDLE_VALUE && WriteToConsole(console, text);
    if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    FreeConsole();
    return written ? 0 : 1;
  }
  MessageBoxW(nullptr, WidenUtf8(text).c_str(), L"apology-generator",
              MB_OK | (stream == OutputStream::Error ? MB_ICONERROR : MB_ICONINFORMATION));
  return 0;
}

}  // namespace apology::win32
