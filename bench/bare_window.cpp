// bare_window: the floor under the window's figures, what any Qt 6 Widgets window like it
// costs. The same frameless, stay-on-top form of the same size and colour, with the label and
// the button in their places and fonts, started the same way; no portrait, no icon, no ticks.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "platform_startup.h"
#include "qt_layout.h"

int main(int argc, char* argv[]) {
  namespace layout = apology::layout;
  namespace startup = apology::startup;
  startup::ChoosePlatform({});
  startup::LeaveOutUnusedParts();
  QApplication app(argc, argv);

  QWidget form(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  form.setWindowTitle(QStringLiteral("bare window"));
  form.setFixedSize(layout::ToQSize(layout::kFormClientSize));
  form.move(layout::ToQPoint(layout::kFormStart));
  QPalette colours = form.palette();
  colours.setColor(QPalette::Window, layout::ToQRgb(layout::kFormColour));
  form.setPalette(colours);
  form.setAutoFillBackground(true);
  form.setFont(layout::FontOf(layout::kFormFont));

  QLabel label(QString::fromLatin1(layout::kSpchCaption), &form);
  label.setGeometry(layout::ToQRect(layout::kSpchBox));
  label.setWordWrap(true);
  label.setFont(layout::FontOf(layout::kSpchFont));
  QPushButton button(QString::fromLatin1(layout::kAcceptCaption), &form);
  button.setGeometry(layout::ToQRect(layout::kAcceptBox));

  form.show();
  return app.exec();
}
