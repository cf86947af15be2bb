#pragma once

#include <QByteArray>
#include <QPoint>
#include <cstdint>
#include <memory>

class QSocketNotifier;

namespace apology {

// sway's own IPC, through which the window moves on sway: sway ignores the place of an X11
// move, answers it with no ConfigureNotify and centres the window again. Commands go out
// without waiting; the replies are read as they come, and the first failure is said once on
// stderr, after which every move fails here and goes through X11.
class SwayIpc {
 public:
  // The socket SWAYSOCK names, the variable sway gives its clients; nothing when it is unset,
  // or (said on stderr) when it cannot be reached.
  static std::unique_ptr<SwayIpc> Connect();
  ~SwayIpc();
  SwayIpc(const SwayIpc&) = delete;
  SwayIpc& operator=(const SwayIpc&) = delete;

  // Asks sway to put the X11 window `window`, floating, with its top-left corner at
  // `position` in sway's layout coordinates; false once the connection or a command failed.
  bool Move(std::uint32_t window, QPoint position);

 private:
  explicit SwayIpc(int socket);
  void ReadReplies();
  void CheckReply(const QByteArray& payload);
  void Fail(const char* what, const QByteArray& detail);

  int socket_;
  std::unique_ptr<QSocketNotifier> replies_;
  QByteArray received_;   // replies not yet read whole
  bool floated_ = false;  // the first command also makes sure the window floats
  bool failed_ = false;
};

}  // namespace apology
