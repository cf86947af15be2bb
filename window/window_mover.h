#pragma once

#include <memory>

class QWidget;

namespace apology {

// Moves a top-level window one edge at a time, without the X11 traffic of Qt's own move(),
// which rewrites the size hints at every move (the window manager then reads them back). On
// X11 each move goes straight to the window; a row move names only the row, so the column stays
// where the window really is, whatever the window manager made of an earlier move, and a column
// move names the row as well, where the row move put the window. When the window manager confirms
// where the window landed, Qt is told, so its geometry and screen follow every jump, without the
// frame-extents round trip Qt makes for each move it hears of itself; a confirmation of a place the
// window is already leaving is dropped, and any other change reaches Qt as it is. On sway's
// XWayland, which moves a window only where sway says, each move goes through sway's IPC instead,
// until that fails. Elsewhere, or before the window exists, the window moves through Qt.
class SwayIpc;

class WindowMover {
 public:
  explicit WindowMover(QWidget& window);
  ~WindowMover();
  WindowMover(const WindowMover&) = delete;
  WindowMover& operator=(const WindowMover&) = delete;

  // Puts the window's top edge at row `top`, or its left edge at column `left`, of the primary
  // screen's device-independent pixels (the place a tick targets), keeping the other edge. A
  // tick moves the row first.
  void MoveTopTo(int top);
  void MoveLeftTo(int left);

 private:
  class Confirmations;
  enum class Edge { kTop, kLeft };

  void MoveEdgeTo(Edge edge, int coordinate);
  bool MoveOnX11(Edge edge, int coordinate);

  QWidget& window_;
  std::unique_ptr<Confirmations> confirmations_;  // installed at the first move on X11
  std::unique_ptr<SwayIpc> sway_;                 // on sway's XWayland, until it fails
};

}  // namespace apology
