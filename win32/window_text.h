#pragma once

#include <windows.h>

#include <string>

namespace apology::win32 {

// The text of `window` (a control's caption, a label's words).
std::wstring WindowText(HWND window);

}  // namespace apology::win32
