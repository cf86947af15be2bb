// sway's replies, framed and in JSON, as the window reads them off its socket. The first byte
// says how many moves went out before (its low three bits, the first of them floating the
// window too), the second how many bytes each read takes at most; the rest is what sway sent.
// A failure is one readable line, and a reader that has not failed always has room to read on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "properties.h"
#include "sway_messages.h"

using apology::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  apology::sway::Replies replies;
  const int sent = data[0] & 7;
  for (int i = 0; i < sent; ++i) replies.Sent(i == 0 ? 2 : 1);
  const std::size_t most = data[1] + 1u;
  data += 2, size -= 2;
  while (size > 0) {
    const std::span<char> room = replies.Room();
    Require(!room.empty(), "room for the next read");
    const std::size_t count = std::min({room.size(), most, size});
    std::copy_n(data, count, room.begin());
    data += count, size -= count;
    if (const auto failure = replies.Take(count)) {
      Require(failure->what[0] != '\0', "a failure says what");
      apology::fuzz::RequireReadableLine(std::string(failure->what) + " (" + failure->detail + ")",
                                         "a failure is one readable line");
      return 0;
    }
  }
  return 0;
}
