#include "lost_display.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>

#include "x11_connection.h"

namespace apology {
namespace {

xcb_connection_t* watched = nullptr;
QtMessageHandler qtHandler = nullptr;

// Qt tells of the broken connection with a warning before it exits: the first message while
// the connection has failed is the moment to end.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (xcb_connection_has_error(watched) != 0) {
    std::fprintf(stderr, "apology-generator: lost the connection to the display (DISPLAY=%s)\n",
                 qgetenv("DISPLAY").constData());
    _exit(1);
  }
  qtHandler(type, context, text);
}

}  // namespace

EndOnLostDisplay::EndOnLostDisplay() {
  watched = X11Connection();
  if (watched != nullptr) qtHandler = qInstallMessageHandler(OnMessage);
}

// Before the application object closes the connection.
EndOnLostDisplay::~EndOnLostDisplay() {
  if (watched != nullptr) qInstallMessageHandler(qtHandler);
  watched = nullptr;
}

}  // namespace apology
