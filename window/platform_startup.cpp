#include "platform_startup.h"

#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>

namespace apology::startup {
namespace {

constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";

QtMessageHandler qtHandler = nullptr;

QByteArray Shown(const char* variable) {
  return qEnvironmentVariableIsEmpty(variable) ? QByteArray("unset") : qgetenv(variable);
}

void OnStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr,
                 "apology-generator: cannot connect to a display (DISPLAY=%s, "
                 "WAYLAND_DISPLAY=%s, %s=%s)\n",
                 Shown("DISPLAY").constData(), Shown("WAYLAND_DISPLAY").constData(),
                 kPlatformVariable, Shown(kPlatformVariable).constData());
    _exit(1);  // Qt would abort and dump core
  }
  // The platforms tried on the way to the one that works complain, as warnings and as notes
  // of their own category; none of it is the user's concern. Other debug output still shows.
  const bool platformNote =
      context.category != nullptr && qstrncmp(context.category, "qt.qpa.", 7) == 0;
  if (type == QtWarningMsg || type == QtCriticalMsg || platformNote) return;
  qtHandler(type, context, text);
}

}  // namespace

bool HaveDisplayToTry() {
  if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
      !qEnvironmentVariableIsEmpty(kPlatformVariable)) {
    return true;
  }
  std::fputs("apology-generator: no display: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)\n",
             stderr);
  return false;
}

void ChoosePlatform() {
  if (!qEnvironmentVariableIsEmpty(kPlatformVariable)) return;
  // XWayland first: there the window can place itself. Native Wayland only where its socket
  // can be found at all; without a runtime directory its client library prints an error of
  // its own, past any message handler.
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  const bool waylandReachable =
      !wayland.isEmpty() &&
      (wayland.startsWith('/') || !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
  qputenv(kPlatformVariable, waylandReachable ? "xcb;wayland" : "xcb");
}

void LeaveOutUnusedParts() {
  QGuiApplication::setDesktopSettingsAware(false);
  for (const char* variable : {"QT_NO_GLIB", "QT_XCB_NO_MITSHM", "QT_XCB_NO_XI2"}) {
    if (!qEnvironmentVariableIsSet(variable)) qputenv(variable, "1");
  }
}

void CatchPlatformFailure() {
  qtHandler = qInstallMessageHandler(OnStartupMessage);
}

void PlatformIsUp() {
  qInstallMessageHandler(qtHandler);
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    std::fputs(
        "apology-generator: on native Wayland the compositor places windows, so this one "
        "will not jump; run with QT_QPA_PLATFORM=xcb to use XWayland\n",
        stderr);
  }
}

}  // namespace apology::startup
