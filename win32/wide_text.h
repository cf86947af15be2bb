#pragma once

#include <string>
#include <string_view>

// Texts between the core's and the system's encodings: the core's phrases are one byte a
// character, the layout's and the command line's UTF-8, the system's UTF-16.
namespace apology::win32 {

std::wstring WidenUtf8(std::string_view text);
std::string NarrowToUtf8(std::wstring_view text);

// A phrase of the core's: each byte is the character of that number (ISO 8859-1), as the Qt
// window reads it too.
std::wstring WidenLatin1(std::string_view text);

}  // namespace apology::win32
