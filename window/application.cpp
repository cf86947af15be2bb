#include "application.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

#include "tform1.h"

namespace apology {

int RunApplication(const PlatformServices& services, const std::function<void()>& shown) {
  std::unique_ptr<TForm1> Form1;
  try {
    Form1 = std::make_unique<TForm1>(services);
  } catch (const OutOfResources& error) {
    // Nothing else catches it: the run time's box, and the window is never shown.
    QMessageBox::critical(nullptr, QStringLiteral("Application Error"),
                          QString::fromUtf8(error.what()));
    return 1;
  }
  Form1->show();
  if (shown) shown();
  return QApplication::exec();
}

}  // namespace apology
