#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts between the core's and the system's encodings: the core's phrases are one byte a
// character, the layout's and the command line's UTF-8, the system's UTF-16.
namespace apology::win32 {

std::wstring WidenUtf8(std::string_view text);
std::string NarrowToUtf8(std::wstring_view text);

// The words after the program's name, as Windows hands them over (UTF-16), in UTF-8: what a
// Linux program gets in a UTF-8 locale.
std::vector<std::string> Utf8Arguments(int argc, const wchar_t* const* argv);

// A phrase of the core's: each byte is the character of that number (ISO 8859-1), as the Qt
// window reads it too.
std::wstring WidenLatin1(std::string_view text);

}  // namespace apology::win32
