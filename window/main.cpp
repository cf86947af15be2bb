#include <QApplication>

#include "application.h"
#include "lost_display.h"
#include "platform_startup.h"

int main(int argc, char* argv[]) {
  namespace startup = apology::startup;
  if (!startup::HaveDisplayToTry()) return 1;
  startup::ChoosePlatform();
  startup::LeaveOutUnusedParts();
  QApplication::setApplicationName(QStringLiteral("apology-generator"));
  QApplication::setApplicationVersion(QStringLiteral(APOLOGY_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("apology-generator"));

  startup::CatchPlatformFailure();
  QApplication app(argc, argv);
  startup::PlatformIsUp();
  const apology::EndOnLostDisplay endOnLostDisplay;
  return apology::RunApplication();
}
