#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "sway_messages.h"

class QSocketNotifier;

namespace apology {

// sway's own IPC, through which the window moves on sway: sway ignores the place of an X11
// move, answers it with no ConfigureNotify and centres the window again. Commands go out
// without waiting, each for this process's own window alone; each wake-up reads at most one
// reply's worth, and each reply must answer a command sent, with one result for each of its
// commands. The first failure (sway refusing, a reply that answers nothing, too little or too
// much, is not sway's or is still missing by the next tick, a peer that does not read or hangs
// up) is said once on stderr, and the channel is closed.
class SwayIpc {
 public:
  // The socket SWAYSOCK names, the variable sway gives its clients, where this X server is
  // sway's XWayland; nothing elsewhere, or (said on stderr) when it cannot be reached.
  static std::unique_ptr<SwayIpc> Connect();
  ~SwayIpc();
  SwayIpc(const SwayIpc&) = delete;
  SwayIpc& operator=(const SwayIpc&) = delete;

  // False once the channel failed; a reply still missing a while after its command fails it
  // here.
  bool Working();

  // Asks sway to put this process's X11 window `window`, floating, with its top-left corner at
  // `position` in sway's layout coordinates; false when the command cannot go out.
  bool Move(std::uint32_t window, QPoint position);

 private:
  explicit SwayIpc(int socket);
  void ReadReplies();
  void Fail(const char* what, const std::string& detail);

  const int socket_;
  const qint64 pid_;
  std::unique_ptr<QSocketNotifier> replies_;
  sway::Replies reader_;
  QElapsedTimer lastSent_;
  bool floated_ = false;  // the first command also makes sure the window floats
  bool failed_ = false;
};

}  // namespace apology
