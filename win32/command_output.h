#pragma once

#include <string_view>

namespace apology::win32 {

enum class OutputStream { Output, Error };

// Writes `text` (UTF-8) where a console program's would go, as a program without a console
// window of its own can: to the standard handle where one was handed over (a file, a pipe, a
// console), as apology.exe writes there, else to the console it was started from, else, with
// neither, into a message box. Returns 0, or 1 when the writing failed; standard output that
// failed says why in a line on standard error, as apology.exe's does.
int WriteCommandOutput(OutputStream stream, std::string_view text);

}  // namespace apology::win32
