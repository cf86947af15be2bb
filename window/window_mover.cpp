#include "window_mover.h"

#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <optional>

#include "kept_in_place.h"
#include "sway_ipc.h"
#include "x11_connection.h"

namespace apology {

namespace {

// Qt scales a screen's pixels about the screen's top-left corner, where both kinds coincide.
int ToNative(int coordinate, int screenOrigin, qreal ratio) {
  return screenOrigin + qRound((coordinate - screenOrigin) * ratio);
}

// Tells Qt that `window` stands at `nativeGeometry`, as its X11 platform does for a
// ConfigureNotify, but without asking the server for the frame extents again: a move leaves
// them as they were, and Qt still hears of any change to them.
void TellQtOfPlace(QWindow& window, QRect nativeGeometry) {
  window.handle()->QPlatformWindow::setGeometry(nativeGeometry);
  QWindowSystemInterface::handleGeometryChange(&window, nativeGeometry);
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->handle()->geometry().contains(nativeGeometry.center())) {
      QWindowSystemInterface::handleWindowScreenChanged(&window, screen);
      break;
    }
  }
}

}  // namespace

// Follows the ConfigureNotify events of the window. The one that confirms a move while a later
// move is already on its way is dropped; the one that confirms the last move is told to Qt
// here, without the frame-extents round trip Qt's own handling of it would make. Every other
// event reaches Qt as it is. So Qt learns each place the window comes to rest at.
class WindowMover::Confirmations : public QAbstractNativeEventFilter {
 public:
  Confirmations(xcb_connection_t* connection, const QWidget& window)
      : connection(connection), window(static_cast<xcb_window_t>(window.winId())), widget_(window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~Confirmations() override {
    if (QCoreApplication* application = QCoreApplication::instance()) {
      application->removeNativeEventFilter(this);
    }
  }
  Confirmations(const Confirmations&) = delete;
  Confirmations& operator=(const Confirmations&) = delete;

  // Notes a move of one edge to `native`, made after this call: where the window will stand,
  // counted from where it stands now.
  void Expect(Edge edge, int native, QSize nativeSize) {
    // Asked before the move: the server answers in the order it is asked.
    if (!place_) place_ = ServerPosition(widget_);
    leaving_ = arriving_;
    arriving_.reset();
    if (!place_) return;
    (edge == Edge::kTop ? place_->ry() : place_->rx()) = native;
    arriving_ = QRect(*place_, nativeSize);
  }

  // Where the moves noted so far put the window, in the server's pixels; nothing when the
  // server could not be asked.
  std::optional<QPoint> Place() const { return place_; }

  // The window moved through Qt: nothing is known of its place until the server is asked.
  void Forget() {
    place_.reset();
    leaving_.reset();
    arriving_.reset();
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_CONFIGURE_NOTIFY) return false;
    const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
    if (configure->window != window) return false;
    const QRect reported(configure->x, configure->y, configure->width, configure->height);
    keptInPlace.Answered(reported.topLeft());
    if (reported == arriving_) {
      if (QWindow* handle = widget_.windowHandle();
          handle != nullptr && handle->handle() != nullptr) {
        TellQtOfPlace(*handle, reported);
        return true;
      }
      return false;
    }
    if (reported == leaving_) {
      leaving_.reset();
      return true;
    }
    // The window manager (or someone) put the window elsewhere: the next move asks the server.
    place_.reset();
    return false;
  }

  xcb_connection_t* const connection;
  const xcb_window_t window;
  KeptInPlaceCheck keptInPlace;

 private:
  const QWidget& widget_;
  std::optional<QPoint> place_;    // the window's top-left corner in the server's pixels
  std::optional<QRect> arriving_;  // where the last move puts the window
  std::optional<QRect> leaving_;   // where the move before it put the window
};

// sway's channel is looked for at once: the few round trips of the look, made at the first
// move instead, cost about one wakeup more at every tick after (sway's XWayland then tells the
// window of a tick's two moves apart more often).
WindowMover::WindowMover(QWidget& window) : window_(window), sway_(SwayIpc::Connect()) {}

WindowMover::~WindowMover() = default;

void WindowMover::MoveTopTo(int top) {
  MoveEdgeTo(Edge::kTop, top);
}

void WindowMover::MoveLeftTo(int left) {
  MoveEdgeTo(Edge::kLeft, left);
}

void WindowMover::MoveEdgeTo(Edge edge, int coordinate) {
  if (MoveOnX11(edge, coordinate)) return;
  if (confirmations_) confirmations_->Forget();
  window_.move(edge == Edge::kTop ? QPoint(window_.x(), coordinate)
                                  : QPoint(coordinate, window_.y()));
}

bool WindowMover::MoveOnX11(Edge edge, int coordinate) {
  const QWindow* handle = window_.windowHandle();
  const QScreen* target = QGuiApplication::primaryScreen();
  if (handle == nullptr || target == nullptr) return false;
  if (!confirmations_) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || !window_.testAttribute(Qt::WA_WState_Created)) return false;
    confirmations_ = std::make_unique<Confirmations>(connection, window_);
  }

  // Converted for the screen the move targets, whichever screen the window is on now.
  const qreal ratio = target->devicePixelRatio();
  const QPoint origin = target->geometry().topLeft();
  const int native = edge == Edge::kTop ? ToNative(coordinate, origin.y(), ratio)
                                        : ToNative(coordinate, origin.x(), ratio);
  if (sway_ && !sway_->Working()) {
    // Moves sway was asked for may not have been made: X11 moves from a fresh look.
    sway_.reset();
    confirmations_->Forget();
    confirmations_->keptInPlace.Forget();
  }
  confirmations_->keptInPlace.BeforeMove(window_);
  confirmations_->Expect(edge, native, window_.size() * handle->devicePixelRatio());
  const std::optional<QPoint> place = confirmations_->Place();
  // sway's layout coordinates are those of its XWayland's screen. Its command names both
  // coordinates: the other one is where the window stands.
  const bool movedBySway = sway_ && place && sway_->Move(confirmations_->window, *place);
  if (!movedBySway) {
    // The column move, a tick's second, names the row too, where the row move put the window
    // as far as known: some window managers fill a coordinate a move leaves out with the
    // window's offset inside their frame.
    if (edge == Edge::kLeft && place) {
      const std::uint32_t values[] = {static_cast<std::uint32_t>(place->x()),
                                      static_cast<std::uint32_t>(place->y())};
      xcb_configure_window(confirmations_->connection, confirmations_->window,
                           XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    } else {
      const std::uint32_t value = static_cast<std::uint32_t>(native);
      xcb_configure_window(confirmations_->connection, confirmations_->window,
                           edge == Edge::kTop ? XCB_CONFIG_WINDOW_Y : XCB_CONFIG_WINDOW_X, &value);
    }
  }
  // Each move, sway's or X11's, is watched for a window manager that keeps the window put.
  if (place) confirmations_->keptInPlace.Moved(*place);
  // No flush: Qt flushes before its loop waits, so a tick's two moves leave in one write.
  return true;
}

}  // namespace apology
