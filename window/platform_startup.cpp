#include "platform_startup.h"

#include <unistd.h>

#include <QtGui/private/qfontdatabase_p.h>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "form_layout.h"
#include "shown_faces.h"
#include "x11_connection.h"

namespace apology::startup {
namespace {

constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";

QtMessageHandler qtHandler = nullptr;

// Qt's interface font where no platform theme gives one: Sans Serif, 9 pt, 12 px at 96 dpi.
constexpr layout::FontSpec kQtInterfaceFont{"Sans Serif", 12};

// The core's sentences and every caption are ASCII; the credit is a build setting.
std::string AsciiText() {
  std::string text;
  for (char character = ' '; character <= '~'; ++character) text += character;
  return text;
}

std::string InterfaceText() {
  return AsciiText() + layout::kCreditText;
}

FontUse UseOf(const layout::FontSpec& font, std::string text) {
  return {font.family, static_cast<double>(font.pixelSize), std::move(text)};
}

// Where the choice of faces is kept between starts: the user's cache directory, XDG_CACHE_HOME
// or else ~/.cache, which must be named by an absolute path; nowhere without one, or where the
// folder it is in (XDG_CACHE_HOME itself, or the home folder) is not there: a user without a
// home, such as a system user's /nonexistent, keeps nothing.
std::filesystem::path FaceCacheFile() {
  const std::filesystem::path cache = qEnvironmentVariable("XDG_CACHE_HOME").toStdString();
  const std::filesystem::path home = qEnvironmentVariable("HOME").toStdString();
  const std::filesystem::path base = cache.is_absolute() ? cache : home.is_absolute() ? home : "";
  std::error_code error;
  if (base.empty() || !std::filesystem::is_directory(base, error)) return {};
  return (base == cache ? base : base / ".cache") / "apology-generator" / "faces";
}

// The line printed when no platform connects, worded before Qt starts.
std::string failureLine;

// "NAME='value'", on one line whatever the value holds.
std::string Setting(std::string_view name, std::string_view value) {
  return std::string(name) + Quoted(value);
}

// Qt's Wayland plugins all go by names that start so: "wayland", "wayland-egl", ...
bool IsWayland(QByteArrayView platform) {
  return platform.startsWith("wayland");
}

std::string Setting(const char* variable) {
  return Setting(std::string(variable) + "=", qgetenv(variable).toStdString());
}

// How one platform of a QT_QPA_PLATFORM list ("xcb:args;wayland") finds its display, as the
// user set it.
std::string DisplayTried(const QByteArray& platform, const CommandLine& line) {
  const QByteArray name = platform.split(':').constFirst();
  if (name == "xcb") {
    if (!line.display && qEnvironmentVariableIsEmpty("DISPLAY")) return "X11 with no DISPLAY set";
    return "X11 at " + X11DisplayNamed(line);
  }
  if (IsWayland(name)) {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      return "Wayland with no WAYLAND_DISPLAY set";
    return "Wayland at " + Setting("WAYLAND_DISPLAY");
  }
  return Setting("platform ", name.toStdString());
}

// "apology-generator: cannot connect to a display (tried X11 at DISPLAY=':9', Wayland at
// WAYLAND_DISPLAY='wayland-0')", and the platform the user chose, should they have.
std::string FailureLine(const QByteArray& platforms, const std::string& chosenBy,
                        const CommandLine& line) {
  std::string tried;
  for (const QByteArray& platform : platforms.split(';')) {
    if (platform.isEmpty()) continue;
    tried += (tried.empty() ? "" : ", ") + DisplayTried(platform, line);
  }
  std::string text = "apology-generator: cannot connect to a display (tried " + tried;
  if (!chosenBy.empty()) text += ", as " + chosenBy + " asks";
  return text + ")\n";
}

void OnStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs(failureLine.c_str(), stderr);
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

std::string X11DisplayNamed(const CommandLine& line) {
  return line.display ? Setting("-display ", *line.display) : Setting("DISPLAY");
}

bool HaveDisplayToTry(const CommandLine& line) {
  if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
      !qEnvironmentVariableIsEmpty(kPlatformVariable) || line.display || line.platform) {
    return true;
  }
  std::fputs("apology-generator: no display: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)\n",
             stderr);
  return false;
}

void ChoosePlatform(const CommandLine& line) {
  // Qt reads -platform over the variable.
  if (line.platform) {
    failureLine = FailureLine(QByteArray::fromStdString(*line.platform),
                              Setting("-platform ", *line.platform), line);
    return;
  }
  if (!qEnvironmentVariableIsEmpty(kPlatformVariable)) {
    failureLine = FailureLine(qgetenv(kPlatformVariable), Setting(kPlatformVariable), line);
    return;
  }
  // XWayland first: there the window can place itself. Native Wayland only where its socket
  // can be found at all; without a runtime directory its client library prints an error of
  // its own, past any message handler.
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  const bool waylandReachable =
      !wayland.isEmpty() &&
      (wayland.startsWith('/') || !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
  const QByteArray platforms = waylandReachable ? "xcb;wayland" : "xcb";
  qputenv(kPlatformVariable, platforms);
  failureLine = FailureLine(platforms, {}, line);
}

void LeaveOutUnusedParts() {
  QGuiApplication::setDesktopSettingsAware(false);
  for (const char* variable : {"QT_NO_GLIB", "QT_XCB_NO_MITSHM", "QT_XCB_NO_XI2"}) {
    if (!qEnvironmentVariableIsSet(variable)) qputenv(variable, "1");
  }
}

void LeaveOutUnusedFonts() {
  // Once Qt has listed the faces, its database and fontconfig would no longer agree.
  if (QFontDatabasePrivate::instance()->populated) return;
  // The window is on its way to the screen meanwhile.
  if (xcb_connection_t* connection = X11Connection()) xcb_flush(connection);
  const QFont interface = QGuiApplication::font();
  const double pixels =
      interface.pixelSize() > 0
          ? interface.pixelSize()
          : interface.pointSizeF() * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72;
  std::vector<FontUse> uses{UseOf(layout::kSpchFont, AsciiText()),
                            UseOf(layout::kFormFont, AsciiText()),
                            UseOf(kQtInterfaceFont, InterfaceText())};
  // The interface font Qt took from the desktop, where it is another.
  const FontUse interfaceUse{interface.family().toStdString(), pixels, InterfaceText()};
  if (std::find(uses.begin(), uses.end(), interfaceUse) == uses.end()) uses.push_back(interfaceUse);
  ShowOnlyFacesFor(uses, FaceCacheFile(), std::string("Qt ") + qVersion());
}

void CatchPlatformFailure() {
  qtHandler = qInstallMessageHandler(OnStartupMessage);
}

bool PlatformIsUp() {
  // A platform that came up without a screen (linuxfb without a framebuffer) has nowhere to
  // show the window: as if it had not come up.
  if (QGuiApplication::primaryScreen() == nullptr) {
    std::fputs(failureLine.c_str(), stderr);
    return false;
  }
  qInstallMessageHandler(qtHandler);
  if (IsWayland(QGuiApplication::platformName().toLatin1())) {
    std::fputs(
        "apology-generator: on native Wayland the compositor places windows, so this one "
        "will not jump; run with QT_QPA_PLATFORM=xcb to use XWayland\n",
        stderr);
  }
  return true;
}

}  // namespace apology::startup
