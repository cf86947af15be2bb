#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <optional>

class QWidget;

namespace apology {

// Longer than any window manager takes to answer a move, shorter than a tick: the moves of one
// jump follow each other at once, and the next jump comes 2.5 s later.
inline constexpr qint64 kAnswerWithinMs = 1000;

// Notices a window manager that neither carries out the window's moves nor answers them (sway
// does so, reached through X11 alone, or a peer on sway's socket that says it moved the window),
// and says on stderr that the window does not jump; should the window manager move it as asked
// later (one that was held up), it says that too, and so on at each change. Where the window
// manager answers each move, as all others do, it costs nothing: the server is asked where the
// window stands only when a move has gone unanswered until the next tick.
class KeptInPlaceCheck {
 public:
  // Before a move of `window`: when the last one, made a while ago, is still unanswered, asks
  // the server whether the window got there.
  void BeforeMove(const QWidget& window);
  // After it: the place asked for, in the server's pixels.
  void Moved(QPoint native);
  // A ConfigureNotify put the window at `native`: the window manager answers its moves.
  void Answered(QPoint native);
  // The last move may never have been made: it is not held against the window manager.
  void Forget() { unanswered_.reset(); }

 private:
  struct Move {
    QPoint place;
    QElapsedTimer age;
  };

  // Says so where the window manager's moving (or not) is news.
  void Seen(bool moved);

  std::optional<Move> unanswered_;  // the last move, while nothing has answered it
  std::optional<QPoint> lastAsked_;
  bool kept_ = false;  // what was said last: the window does not jump
};

}  // namespace apology
