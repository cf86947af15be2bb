#include "window_mover.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "kept_in_place.h"
#include "sway_ipc.h"
#include "x11_connection.h"

namespace apology {

// Keeps from Qt the ConfigureNotify events that only confirm a move made here: Qt would take
// each for news and ask the server for the window's frame extents. Any other change of the
// window's place or size still reaches Qt, and Qt's idea of the position is the one to trust
// from then on.
class WindowMover::Confirmations : public QAbstractNativeEventFilter {
 public:
  Confirmations(xcb_connection_t* connection, xcb_window_t window)
      : connection(connection), window(window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~Confirmations() override {
    if (QCoreApplication* application = QCoreApplication::instance()) {
      application->removeNativeEventFilter(this);
    }
  }
  Confirmations(const Confirmations&) = delete;
  Confirmations& operator=(const Confirmations&) = delete;

  // A move made here, through X11 (with its request number) or through the window manager.
  void Expect(QRect nativeGeometry, QPoint position, std::optional<unsigned int> request) {
    expected_[next_] = nativeGeometry;
    next_ = (next_ + 1) % expected_.size();
    if (request) lastMove_ = static_cast<std::uint16_t>(*request);
    placed = position;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_CONFIGURE_NOTIFY) return false;
    const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
    if (configure->window != window) return false;
    keptInPlace.Answered();
    const QRect reported(configure->x, configure->y, configure->width, configure->height);
    if (reported == expected_[0] || reported == expected_[1]) return true;
    // An event carries the number of our last request the server had seen: one from before
    // the last move (the window manager placing the window as it mapped it) is stale news.
    if (static_cast<std::int16_t>(configure->sequence - lastMove_) < 0) return true;
    placed.reset();
    return false;
  }

  xcb_connection_t* const connection;
  const xcb_window_t window;
  std::optional<QPoint> placed;  // where the last move here put the window, in Qt's pixels
  KeptInPlaceCheck keptInPlace;

 private:
  std::array<QRect, 2> expected_{};  // a tick moves twice before the confirmations come back
  std::size_t next_ = 0;
  std::uint16_t lastMove_ = 0;  // the request number of the last move, as events carry it
};

WindowMover::WindowMover(QWidget& window) : window_(window) {}

WindowMover::~WindowMover() = default;

void WindowMover::MoveTo(QPoint topLeft) {
  if (MoveOnX11(topLeft)) return;
  if (confirmations_) confirmations_->placed.reset();
  window_.move(topLeft);
}

QPoint WindowMover::Position() const {
  return confirmations_ && confirmations_->placed ? *confirmations_->placed : window_.pos();
}

bool WindowMover::MoveOnX11(QPoint topLeft) {
  const QWindow* handle = window_.windowHandle();
  if (handle == nullptr || handle->screen() == nullptr) return false;
  if (!confirmations_) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || !window_.testAttribute(Qt::WA_WState_Created)) return false;
    confirmations_ =
        std::make_unique<Confirmations>(connection, static_cast<xcb_window_t>(window_.winId()));
    sway_ = SwayIpc::Connect();
  }

  // Qt scales its pixels about the screen's top-left corner, where both kinds coincide.
  const qreal ratio = handle->devicePixelRatio();
  const QPoint origin = handle->screen()->geometry().topLeft();
  const QPoint native = origin + (topLeft - origin) * ratio;
  const QRect nativeGeometry(native, window_.size() * ratio);
  // sway's layout coordinates are those of its X server's screen.
  if (sway_ && sway_->Move(confirmations_->window, native)) {
    confirmations_->Expect(nativeGeometry, topLeft, std::nullopt);
    return true;
  }
  confirmations_->keptInPlace.BeforeMove(window_);
  const std::array<std::uint32_t, 2> place{static_cast<std::uint32_t>(native.x()),
                                           static_cast<std::uint32_t>(native.y())};
  const xcb_void_cookie_t request =
      xcb_configure_window(confirmations_->connection, confirmations_->window,
                           XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place.data());
  confirmations_->Expect(nativeGeometry, topLeft, request.sequence);
  confirmations_->keptInPlace.Moved(native);
  // No flush: Qt flushes before its loop waits, so both moves and the label's repaint that
  // follows leave in one write.
  return true;
}

}  // namespace apology
