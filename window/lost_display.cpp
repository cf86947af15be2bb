#include "lost_display.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <QtGlobal>
#include <cstdio>

#include "x11_connection.h"

namespace apology {
namespace {

xcb_connection_t* watched = nullptr;
QtMessageHandler qtHandler = nullptr;
std::string lostLine;  // worded before there is anything to lose

// Qt tells of the broken connection with a warning before it exits: the first message while
// the connection has failed is the moment to end.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (xcb_connection_has_error(watched) != 0) {
    std::fputs(lostLine.c_str(), stderr);
    _exit(1);
  }
  qtHandler(type, context, text);
}

}  // namespace

EndOnLostDisplay::EndOnLostDisplay(const std::string& display) {
  lostLine = "apology-generator: lost the connection to the display (" + display + ")\n";
  watched = X11Connection();
  if (watched != nullptr) qtHandler = qInstallMessageHandler(OnMessage);
}

// Before the application object closes the connection.
EndOnLostDisplay::~EndOnLostDisplay() {
  if (watched != nullptr) qInstallMessageHandler(qtHandler);
  watched = nullptr;
}

}  // namespace apology
