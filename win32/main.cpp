/*
 * Reads the command line before any window exists: help, version and usage errors are written out
 * and end the program, and otherwise the window's message loop decides the exit code.
 */
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "application.h"
#include "command_output.h"
#include "version.h"
#include "wide_text.h"
#include "window_command_line.h"
#include "window_usage.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  namespace startup = apology::startup;
  namespace win32 = apology::win32;
  // The words after the program's name, as the C run time split them.
  const std::vector<std::string> words = win32::Utf8Arguments(__argc, __wargv);
  // These views point into `words`, which must stay alive and unchanged while they are used.
  const std::vector<std::string_view> args(words.begin(), words.end());

  // No toolkit beneath this window, so no toolkit options.
  const auto parsed = startup::ParseCommandLine(args, {});
  if (const auto* error = std::get_if<apology::UsageError>(&parsed)) {
    win32::WriteCommandOutput(win32::OutputStream::Error,
                              apology::UsageErrorLine("apology-generator", *error));
    // A usage error ends with 2 whether or not its line could be written, while help and version
    // return the result of their writing.
    return 2;
  }
  switch (std::get<startup::CommandLine>(parsed).action) {
    case startup::CommandLine::Action::ShowHelp:
      return win32::WriteCommandOutput(win32::OutputStream::Output, startup::kWin32WindowUsage);
    case startup::CommandLine::Action::ShowVersion:
      return win32::WriteCommandOutput(
          win32::OutputStream::Output,
          std::string("apology-generator ") + apology::kVersion + "\n");
    case startup::CommandLine::Action::ShowWindow:
      break;
  }
  return win32::RunApplication(instance);
}
