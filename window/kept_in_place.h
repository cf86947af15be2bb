#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <optional>

class QWidget;

namespace apology {

// Notices a window manager that neither carries out the window's X11 moves nor answers them
// (sway does so, reached through X11 alone), and says once on stderr that the window will not
// jump. Where the window manager answers each move, as all others do, it costs nothing: the
// server is asked where the window stands only when a move has gone unanswered until the next
// tick.
class KeptInPlaceCheck {
 public:
  // Before an X11 move of `window`: when the last one, made a while ago, is still unanswered,
  // asks the server whether the window got there.
  void BeforeMove(const QWidget& window);
  // After it: the place asked for, in the server's pixels.
  void Moved(QPoint native);
  // A ConfigureNotify of the window arrived: the window manager answers its moves.
  void Answered() { unanswered_.reset(); }

 private:
  struct Move {
    QPoint place;
    QElapsedTimer age;
  };

  std::optional<Move> unanswered_;  // the last move, while nothing has answered it
  bool said_ = false;
};

}  // namespace apology
