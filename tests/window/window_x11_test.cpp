// The form's moves on a real X server and window manager: each tick puts the window where the
// core's tick says, in the server's own pixels at any scale factor; Qt follows every jump, and
// a move that someone else makes still reaches Qt.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <array>
#include <cstdint>
#include <optional>

#include "tform1.h"
#include "x11_test_support.h"

using apology::ServerPosition;
using apology::TForm1;
using namespace apology::test;

namespace {

apology::PlatformServices FixedClock() {
  apology::PlatformServices services;
  services.readClock = [] { return Reading("12:34:56.78"); };
  return services;
}

}  // namespace

class X11MovesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs Qt's X11 platform");
  }

  void ticksPlaceTheWindowInTheServersPixels() {
    TForm1 form(FixedClock());
    form.Timer1->stop();  // the ticks come from the test
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, kExposeTimeoutMs));
    const QPoint wanted = PlaceOfTick(Reading("12:34:56.78"));

    form.Timer1Timer();
    QTRY_COMPARE(ServerPosition(form), std::optional(Native(wanted)));
    QTRY_COMPARE(form.pos(), wanted);
    // The next tick reads the same clock: its first move keeps the column it was left at.
    form.Timer1Timer();
    QTest::qWait(200);
    QCOMPARE(ServerPosition(form), std::optional(Native(wanted)));
    QCOMPARE(form.pos(), wanted);
  }

  void qtFollowsEveryTick() {
    // One tick's interval apart, as the timer reads the clock.
    apology::ClockReading reading = Reading("23:59:57.50");
    apology::PlatformServices services;
    services.readClock = [&reading] {
      reading = apology::Advance(reading, apology::kTickInterval.count() / 10);
      return reading;
    };
    TForm1 form(services);
    form.Timer1->stop();  // the ticks come from the test
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, kExposeTimeoutMs));
    for (int tick = 1; tick <= 4; ++tick) {
      form.Timer1Timer();
      QTRY_COMPARE(ServerPosition(form), std::optional(Native(PlaceOfTick(reading))));
      QTRY_COMPARE(HowQtDisagrees(form), QString());
    }
  }

  void aMoveByAnotherClientReachesQt() {
    TForm1 form(FixedClock());
    form.Timer1->stop();  // the ticks come from the test
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, kExposeTimeoutMs));
    form.Timer1Timer();
    QTRY_COMPARE(ServerPosition(form), std::optional(Native(PlaceOfTick(Reading("12:34:56.78")))));
    QTRY_COMPARE(HowQtDisagrees(form), QString());

    // As a window manager's keyboard move would: the request goes to the window manager,
    // which moves the window and tells the program.
    const QPoint elsewhere =
        QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(40, 30);
    const std::array<std::uint32_t, 2> place{static_cast<std::uint32_t>(Native(elsewhere).x()),
                                             static_cast<std::uint32_t>(Native(elsewhere).y())};
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    QVERIFY(xcb_connection_has_error(other) == 0);
    xcb_configure_window(other, static_cast<xcb_window_t>(form.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place.data());
    xcb_flush(other);
    QTRY_COMPARE(form.pos(), elsewhere);
    QCOMPARE(HowQtDisagrees(form), QString());
    xcb_disconnect(other);
  }
};

QTEST_MAIN(X11MovesTest)
#include "window_x11_test.moc"
