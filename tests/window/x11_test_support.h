// What the X11 tests of the form share: the core's place for a tick, conversions between
// Qt's pixels and the server's, and whether Qt's idea of the window matches the server's.
#pragma once

#include <QDebug>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QWindow>
#include <QtMath>
#include <optional>

#include "tform1.h"
#include "tick.h"
#include "x11_connection.h"

namespace apology::test {

// How long a shown window may take to be mapped and painted: a CI machine under load takes
// more than Qt Test's 5 s default.
constexpr int kExposeTimeoutMs = 30000;

inline ClockReading Reading(const char* text) {
  return ParseClockReading(text).value();
}

// Where the tick read at `reading` puts the window's top-left corner: the core's place on the
// primary screen, in device-independent pixels.
inline QPoint PlaceOfTick(const ClockReading& reading) {
  const QRect primary = QGuiApplication::primaryScreen()->geometry();
  ApologyState state;  // the place depends on the clock and the screen alone
  const Tick tick = RunTick(state, reading, {primary.width(), primary.height()});
  return primary.topLeft() + QPoint(tick.left, tick.top);
}

// `position` in the server's pixels, for a point on `screen`. Qt scales a screen's pixels
// about its top-left corner, where both kinds coincide.
inline QPoint Native(QPoint position, const QScreen& screen = *QGuiApplication::primaryScreen()) {
  const QPoint origin = screen.geometry().topLeft();
  return origin + (position - origin) * screen.devicePixelRatio();
}

// The screen whose pixels hold `native`, a point in the server's pixels.
inline QScreen* ScreenAtNative(QPoint native) {
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect logical = screen->geometry();
    if (QRect(logical.topLeft(), logical.size() * screen->devicePixelRatio()).contains(native)) {
      return screen;
    }
  }
  return nullptr;
}

// Empty when Qt's idea of the form's place agrees with the server's: pos(), geometry(),
// mapToGlobal() of the form and of a control, its screen and that screen's pixel ratio;
// otherwise what disagrees.
inline QString HowQtDisagrees(const TForm1& form) {
  const std::optional<QPoint> native = ServerPosition(form);
  if (!native) return QStringLiteral("the server does not say where the window is");
  const QScreen* screen = ScreenAtNative(*native);
  if (screen == nullptr) return QStringLiteral("the window is on no screen");
  const qreal ratio = screen->devicePixelRatio();
  const QPoint origin = screen->geometry().topLeft();
  const QPoint place(origin.x() + qRound((native->x() - origin.x()) / ratio),
                     origin.y() + qRound((native->y() - origin.y()) / ratio));
  QString disagreement;
  const auto check = [&](const char* what, auto qt, auto server) {
    if (qt != server) {
      QDebug(&disagreement).nospace()
          << what << " is " << qt << " where the server has " << server << "; ";
    }
  };
  check("pos()", form.pos(), place);
  check("geometry()", form.geometry(), QRect(place, form.size()));
  check("mapToGlobal()", form.mapToGlobal(QPoint(0, 0)), place);
  check("the button's mapToGlobal()", form.Accept->mapToGlobal(QPoint(0, 0)),
        place + form.Accept->pos());
  check("the window's screen", form.windowHandle()->screen()->name(), screen->name());
  check("its pixel ratio", form.windowHandle()->devicePixelRatio(), ratio);
  return disagreement;
}

}  // namespace apology::test
