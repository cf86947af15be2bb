#pragma once

#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

// sway's IPC messages, either way: the magic, then the payload's length and the message's type,
// each a 32-bit number in the machine's own byte order, then the payload. No socket here.
namespace apology::sway {

inline constexpr std::uint32_t kRunCommand = 0;

// A message of `type` carrying `payload`.
QByteArray Message(std::uint32_t type, const QByteArray& payload);

// What went wrong, for one line: what, and the detail that says how.
struct Failure {
  const char* what;
  std::string detail;
};

// The replies to the commands sent, read as they come: each must be a run_command reply to a
// command still unanswered, a list of results, one a command, each a success.
class Replies {
 public:
  // A message of `commands` commands went out; the next reply unanswered answers it.
  void Sent(int commands) { expected_.push_back(commands); }
  bool Waiting() const { return !expected_.empty(); }
  // Whether a reply is begun and not whole.
  bool Partway() const { return held_ != 0; }

  // Where the next bytes read go: no more than the message begun can still be, so that a read
  // takes at most one reply's worth.
  std::span<char> Room() { return std::span(received_).subspan(held_); }
  // Checks each whole reply, `count` more bytes having been read into Room(), and keeps the
  // start of the next; the first failure ends the reading.
  std::optional<Failure> Take(std::size_t count);

 private:
  static constexpr std::size_t kHeaderSize = 6 + 2 * sizeof(std::uint32_t);
  // The reply to one move is a few dozen bytes: anything much longer is not sway answering.
  static constexpr std::size_t kLongestReply = 4096;

  std::array<char, kHeaderSize + kLongestReply> received_{};  // at most one message
  std::size_t held_ = 0;                                      // of it, read so far
  std::deque<int> expected_;  // each message unanswered, its number of commands
};

}  // namespace apology::sway
