// Starts the form as the program does, with Qt shown only the faces the window draws with
// ("shown") or every installed face ("all"), and writes what the X server shows of the form
// after one tick (form.png), after a tick at each CLOCK reading given (sentence-1.png, ...) and
// of the credit box (box.png) into DIR. Prints how many font families Qt lists and the family
// the label, the button and the box draw with. With FONTS_PROBE_PAUSE=PATH, a start that chose
// its faces from a scan of the installed fonts makes PATH.scanned and waits for PATH.go (at most
// a minute) before it keeps its choice, so that a test can change the fonts in between.
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform_startup.h"
#include "shown_faces.h"
#include "tform1.h"

namespace {

// Says why when it cannot.
bool Save(QWidget& widget, const QString& path) {
  if (!QTest::qWaitForWindowExposed(&widget, 20000)) {
    std::fprintf(stderr, "fonts_probe: %s was never shown\n", qPrintable(path));
    return false;
  }
  QTest::qWait(200);  // the paint has reached the server
  if (widget.screen()->grabWindow(widget.winId()).save(path, "PNG")) return true;
  std::fprintf(stderr, "fonts_probe: cannot write %s\n", qPrintable(path));
  return false;
}

QString pausePath;

void PauseBeforeKeeping() {
  QFile(pausePath + QStringLiteral(".scanned")).open(QIODevice::WriteOnly);
  for (int i = 0; i < 6000 && !QFile::exists(pausePath + QStringLiteral(".go")); ++i) {
    QThread::msleep(10);
  }
}

void Print(const char* what, const QString& value) {
  std::printf("%s=%s\n", what, qPrintable(value));
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string_view mode = argc >= 3 ? argv[1] : "";
  std::vector<apology::ClockReading> readings{apology::ParseClockReading("12:34:56.78").value()};
  for (int i = 3; i < argc; ++i) {
    if (const auto reading = apology::ParseClockReading(argv[i])) readings.push_back(*reading);
  }
  if ((mode != "shown" && mode != "all") || readings.size() != static_cast<std::size_t>(argc - 2)) {
    std::fputs("usage: fonts_probe shown|all DIR [CLOCK...]\n", stderr);
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[2]);
  pausePath = qEnvironmentVariable("FONTS_PROBE_PAUSE");
  if (!pausePath.isEmpty()) apology::SetPauseBeforeKeeping(PauseBeforeKeeping);
  apology::startup::LeaveOutUnusedParts();
  QApplication app(argc, argv);

  apology::PlatformServices services;
  std::size_t tick = 0;
  services.readClock = [&] { return readings[tick]; };
  services.startTimer = [](QTimer&) { return true; };  // the ticks come from here
  apology::TForm1 form(services);
  form.show();
  if (mode == "shown") apology::startup::LeaveOutUnusedFonts();  // as the program does
  for (; tick < readings.size(); ++tick) {
    form.Timer1Timer();
    const QString name =
        tick == 0 ? QStringLiteral("form") : QStringLiteral("sentence-%1").arg(tick);
    if (!Save(form, dir + QStringLiteral("/%1.png").arg(name))) return 1;
  }

  bool boxSaved = false;
  QTimer boxWatch;
  QObject::connect(&boxWatch, &QTimer::timeout, &form, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    boxWatch.stop();
    boxSaved = Save(*box, dir + QStringLiteral("/box.png"));
    Print("box", QFontInfo(box->font()).family());
    box->accept();
  });
  boxWatch.start(50);
  QTimer::singleShot(0, &form, [&form] { form.AcceptClick(); });
  QApplication::exec();

  std::printf("families=%lld\n", static_cast<long long>(QFontDatabase::families().size()));
  Print("label", QFontInfo(form.spch->font()).family());
  Print("button", QFontInfo(form.Accept->font()).family());
  return boxSaved ? 0 : 1;
}
