#include "platform_services.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace apology {

QRect PrimaryScreenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry() : QRect();
}

bool StartTimer(QTimer& timer) {
  timer.start();
  return timer.isActive();
}

}  // namespace apology
