/*
 * Answers for the screen and the timer from Qt itself, as the defaults of PlatformServices.
 */
#include "platform_services.h"

#include <qpa/qplatformscreen.h>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace apology {

ScreenGeometry PrimaryScreenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  return {screen->geometry(), screen->handle()->geometry().size(), screen->devicePixelRatio()};
}

bool StartTimer(QTimer& timer) {
  timer.start();
  // start() returns nothing, so a refusal shows only in the timer staying inactive.
  return timer.isActive();
}

}  // namespace apology
