#pragma once

#include <windows.h>

#include <string>

namespace apology::win32 {

// What the system says of error `code`, in the user's language, on one line; a plain
// "error N" where it has no words for it.
std::wstring SystemErrorText(DWORD code);

}  // namespace apology::win32
