#pragma once

#include <QPoint>
#include <memory>

class QWidget;

namespace apology {

// Moves a top-level window without the X11 traffic of Qt's own move(), which rewrites the
// size hints at every move (the window manager then reads them back) and asks the server for
// the frame extents after each move the window manager confirms: each round trip wakes the
// program twice. On X11 the move goes straight to the window, and the confirmations of our
// own moves are kept from Qt; on sway, whose X server moves only where sway says, it moves
// through sway; elsewhere, or before the window exists, it moves through Qt.
class SwayIpc;

class WindowMover {
 public:
  explicit WindowMover(QWidget& window);
  ~WindowMover();
  WindowMover(const WindowMover&) = delete;
  WindowMover& operator=(const WindowMover&) = delete;

  // Puts the window's top-left corner at `topLeft`, in device-independent pixels.
  void MoveTo(QPoint topLeft);
  // Where the window was last put; Qt's own idea when it has moved otherwise since.
  QPoint Position() const;

 private:
  class Confirmations;

  bool MoveOnX11(QPoint topLeft);

  QWidget& window_;
  std::unique_ptr<Confirmations> confirmations_;  // installed at the first move on X11
  std::unique_ptr<SwayIpc> sway_;                 // connected then, where sway runs
};

}  // namespace apology
