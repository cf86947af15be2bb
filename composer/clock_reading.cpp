/*
 * Converts a time of day between its four fields, a count of hundredths since midnight and
 * 11-character text. Advance goes through the count, so carries and the wrap at midnight happen in
 * one place, FromHundredths.
 */
#include "clock_reading.h"

namespace apology {
namespace {

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Two digits at text[at], or -1.
int TwoDigits(std::string_view text, std::size_t at) {
  if (!IsDigit(text[at]) || !IsDigit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

void PutTwoDigits(int value, char* out) {
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

std::int32_t ToHundredths(const ClockReading& r) {
  return ((r.hour * 60 + r.minute) * 60 + r.second) * 100 + r.hundredths;
}

ClockReading FromHundredths(std::int64_t hundredths) {
  // A C++ remainder takes the sign of the dividend, so a day is added and the remainder taken
  // again: -1 becomes 8639999, which is 23:59:59.99.
  auto t =
      static_cast<int>(((hundredths % kHundredthsPerDay) + kHundredthsPerDay) % kHundredthsPerDay);
  ClockReading r;
  r.hundredths = t % 100;
  t /= 100;
  r.second = t % 60;
  t /= 60;
  r.minute = t % 60;
  r.hour = t / 60;
  return r;
}

ClockReading Advance(const ClockReading& reading, std::int64_t hundredths) {
  return FromHundredths(ToHundredths(reading) + hundredths);
}

std::optional<ClockReading> ParseClockReading(std::string_view text) {
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return {};
  const ClockReading r{TwoDigits(text, 0), TwoDigits(text, 3), TwoDigits(text, 6),
                       TwoDigits(text, 9)};
  // The -1 of TwoDigits fails the lower bounds; hundredths need no upper one, since two digits
  // stop at 99.
  if (r.hour < 0 || r.hour > 23 || r.minute < 0 || r.minute > 59 || r.second < 0 || r.second > 59 ||
      r.hundredths < 0) {
    return {};
  }
  return r;
}

std::string_view FormatClockReading(const ClockReading& r, char (&out)[11]) {
  PutTwoDigits(r.hour, out);
  out[2] = ':';
  PutTwoDigits(r.minute, out + 3);
  out[5] = ':';
  PutTwoDigits(r.second, out + 6);
  out[8] = '.';
  PutTwoDigits(r.hundredths, out + 9);
  return {out, sizeof out};
}

}  // namespace apology
