// The form's moves on a real X server and window manager: each tick puts the window where the
// core's tick says, in the server's own pixels at any scale factor, and a move that someone
// else makes still reaches Qt.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <array>
#include <cstdint>
#include <optional>

#include "tform1.h"
#include "tick.h"
#include "x11_connection.h"

using apology::ServerPosition;
using apology::TForm1;

namespace {

QPoint Native(QPoint position) {
  return position * QGuiApplication::primaryScreen()->devicePixelRatio();
}

apology::PlatformServices FixedClock() {
  apology::PlatformServices services;
  services.readClock = [] { return apology::ParseClockReading("12:34:56.78").value(); };
  return services;
}

}  // namespace

class X11MovesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs Qt's X11 platform");
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().topLeft(), QPoint(0, 0));
  }

  void ticksPlaceTheWindowInTheServersPixels() {
    TForm1 form(FixedClock());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    apology::ApologyState state;
    const apology::Tick tick =
        apology::RunTick(state, FixedClock().readClock(), {screen.width(), screen.height()});
    const QPoint wanted(tick.left, tick.top);

    form.Timer1Timer();
    QCOMPARE(form.PlacedAt(), wanted);
    QTRY_COMPARE(ServerPosition(form), std::optional(Native(wanted)));
    // The next tick reads the same clock: its first move keeps the column it was left at.
    form.Timer1Timer();
    QTest::qWait(200);
    QCOMPARE(ServerPosition(form), std::optional(Native(wanted)));
  }

  void aMoveByAnotherClientReachesQt() {
    TForm1 form(FixedClock());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Timer1Timer();
    QTRY_COMPARE(ServerPosition(form), std::optional(Native(form.PlacedAt())));

    // As a window manager's keyboard move would: the request goes to the window manager,
    // which moves the window and tells the program.
    const QPoint elsewhere(40, 30);
    const std::array<std::uint32_t, 2> place{static_cast<std::uint32_t>(Native(elsewhere).x()),
                                             static_cast<std::uint32_t>(Native(elsewhere).y())};
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    QVERIFY(xcb_connection_has_error(other) == 0);
    xcb_configure_window(other, static_cast<xcb_window_t>(form.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place.data());
    xcb_flush(other);
    QTRY_COMPARE(form.pos(), elsewhere);
    QCOMPARE(form.PlacedAt(), elsewhere);
    xcb_disconnect(other);
  }
};

QTEST_MAIN(X11MovesTest)
#include "window_x11_test.moc"
