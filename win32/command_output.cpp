#include "command_output.h"

#include <windows.h>

#include <cerrno>

#include "console_output.h"
#include "finish_output.h"
#include "text_output.h"
#include "wide_text.h"

namespace apology::win32 {
namespace {

constexpr std::string_view kProgram = "apology-generator";

// As apology.exe writes: a file or pipe gets UTF-8 with CR LF line ends, a console UTF-16, and
// standard output that cannot be written says so on standard error.
int WriteStandardStream(OutputStream stream, std::string_view text) {
  if (stream == OutputStream::Error) return StandardError().WriteAndFlush(text) ? 0 : 1;
  errno = 0;
  StandardOutput().Write(text);
  return FinishOutput(kProgram);
}

bool WriteToConsole(HANDLE console, std::string_view text) {
  return ConsoleOutput(console).WriteAndFlush(text);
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
