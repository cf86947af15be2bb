// The form's moves under a window manager that changes them. The test plays the manager, on a
// server with no other: it maps a window where the window asks to be and keeps each move it
// carries out wholly on the screen, as many managers do. The test puts the window partly off the
// screen before it is shown, so the first tick's row move comes back changed and its column move
// does not.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "tform1.h"
#include "x11_test_support.h"

using apology::ServerPosition;
using apology::TForm1;
using namespace apology::test;

namespace {

class OnScreenWindowManager {
 public:
  OnScreenWindowManager() : connection_(xcb_connect(nullptr, nullptr)) {
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const std::uint32_t events =
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error =
        xcb_request_check(connection_, xcb_change_window_attributes_checked(
                                           connection_, screen_->root, XCB_CW_EVENT_MASK, &events));
    managing_ = error == nullptr;  // only one client at a time may manage the windows
    std::free(error);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                  QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { HandleEvents(); });
  }
  ~OnScreenWindowManager() {
    notifier_.reset();
    xcb_disconnect(connection_);
  }
  OnScreenWindowManager(const OnScreenWindowManager&) = delete;
  OnScreenWindowManager& operator=(const OnScreenWindowManager&) = delete;

  bool Managing() const { return managing_; }
  QSize ScreenSize() const { return {screen_->width_in_pixels, screen_->height_in_pixels}; }

  // Every place the manager has put a window at, in order.
  std::vector<QPoint> places;

 private:
  void HandleEvents() {
    // Waiting for a reply may queue events the socket no longer signals: take them all.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      const int type = event->response_type & ~0x80;
      if (type == XCB_MAP_REQUEST) {
        xcb_map_window(connection_, reinterpret_cast<xcb_map_request_event_t*>(event)->window);
      } else if (type == XCB_CONFIGURE_REQUEST) {
        Configure(*reinterpret_cast<xcb_configure_request_event_t*>(event));
      }
      std::free(event);
    }
    xcb_flush(connection_);
  }

  void Configure(const xcb_configure_request_event_t& request) {
    xcb_get_geometry_reply_t* now =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, request.window), nullptr);
    if (now == nullptr) return;  // the window is gone
    // What the request does not name stays as the window has it.
    QRect place(now->x, now->y, now->width, now->height);
    std::free(now);
    if (request.value_mask & XCB_CONFIG_WINDOW_X) place.moveLeft(request.x);
    if (request.value_mask & XCB_CONFIG_WINDOW_Y) place.moveTop(request.y);
    if (request.value_mask & XCB_CONFIG_WINDOW_WIDTH) place.setWidth(request.width);
    if (request.value_mask & XCB_CONFIG_WINDOW_HEIGHT) place.setHeight(request.height);
    place.moveTo(std::clamp(place.x(), 0, std::max(0, ScreenSize().width() - place.width())),
                 std::clamp(place.y(), 0, std::max(0, ScreenSize().height() - place.height())));
    const std::array<std::uint32_t, 4> values{
        static_cast<std::uint32_t>(place.x()), static_cast<std::uint32_t>(place.y()),
        static_cast<std::uint32_t>(place.width()), static_cast<std::uint32_t>(place.height())};
    xcb_configure_window(connection_, request.window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values.data());
    places.push_back(place.topLeft());
  }

  xcb_connection_t* connection_;
  xcb_screen_t* screen_;
  bool managing_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace

class WindowManagerMovesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs Qt's X11 platform");
    manager_ = std::make_unique<OnScreenWindowManager>();
    QVERIFY2(manager_->Managing(), "another window manager runs on this display");
  }

  void aChangedMoveIsTakenAsTheWindowsPlace() {
    const std::array readings{Reading("12:34:56.78"), Reading("10:00:00.02")};
    std::size_t next = 0;
    apology::PlatformServices services;
    services.readClock = [&] { return readings.at(next); };
    TForm1 form(services);
    form.Timer1->stop();  // the ticks come from the test
    // The window starts wholly on the screen by itself; half of it off the right edge instead.
    const QRect logicalScreen = form.screen()->geometry();
    form.move(logicalScreen.right() - form.width() / 2, logicalScreen.top());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, kExposeTimeoutMs));
    const int width = form.width() * form.devicePixelRatio();
    const int screenWidth = manager_->ScreenSize().width();
    const std::optional<QPoint> start = ServerPosition(form);
    QVERIFY(start);
    QVERIFY2(start->x() + width > screenWidth, "the window should start partly off the screen");

    int column = start->x();
    for (; next < readings.size(); ++next) {
      manager_->places.clear();
      form.Timer1Timer();
      const QPoint wanted = Native(PlaceOfTick(readings.at(next)));
      QTRY_COMPARE(ServerPosition(form), std::optional(wanted));
      // The row move keeps the column the window has, pulled back onto the screen or not;
      // the column move keeps the row.
      const QPoint rowMoved(std::min(column, screenWidth - width), wanted.y());
      QCOMPARE(manager_->places, (std::vector<QPoint>{rowMoved, wanted}));
      QTRY_COMPARE(HowQtDisagrees(form), QString());
      column = wanted.x();
    }
  }

 private:
  std::unique_ptr<OnScreenWindowManager> manager_;
};

QTEST_MAIN(WindowManagerMovesTest)
#include "window_wm_test.moc"
