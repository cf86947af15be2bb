/*
 * Converts text between UTF-8, UTF-16 and one-byte characters. The two UTF conversions call
 * Windows twice, first for the size and then to fill a string of that size; the one-byte widening
 * needs no system call.
 */
#include "wide_text.h"

#include <windows.h>

namespace apology::win32 {

std::wstring WidenUtf8(std::string_view text) {
  // Windows fails on a source length of 0, so an empty text returns before the call.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string NarrowToUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string narrow(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size,
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), static_cast<int>(narrow.size()),
                      nullptr, nullptr);
  return narrow;
}

std::vector<std::string> Utf8Arguments(int argc, const wchar_t* const* argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.push_back(NarrowToUtf8(argv[i]));
  return words;
}

std::wstring WidenLatin1(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  // Through unsigned char first: where char is signed, byte 0xE9 would otherwise widen to 0xFFE9,
  // not 0x00E9.
  for (const char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wide;
}

}  // namespace apology::win32
