// Start-up and end of the program as the application object runs them: the timer failure,
// and Accept with every way of closing the credit box.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "application.h"
#include "form_layout.h"
#include "tform1.h"

using apology::PlatformServices;
using apology::TForm1;

namespace {

// Returns null when no form exists, which the tests also use to show that it was not yet built or
// is already released.
TForm1* FindForm1() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* form = qobject_cast<TForm1*>(widget)) return form;
  }
  return nullptr;
}

// While it lives, hands the first modal box that opens to `act`; should none open in time,
// ends every event loop, so that a broken flow fails instead of hanging.
class ModalBoxHandler {
 public:
  // Polling works because a modal box runs an event loop of its own, in which these timers still
  // fire. Both slots use a member timer as context, so the connections end with the handler.
  explicit ModalBoxHandler(std::function<void(QMessageBox&)> act) : act_(std::move(act)) {
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      // Stopped before act_ runs, since act_ may spin the event loop itself and would otherwise be
      // entered again for the same box.
      poll_.stop();
      act_(*box);
    });
    poll_.start(10);
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, &watchdog_, [] { QApplication::exit(-1); });
    // The watchdog is not stopped once a box is found, so the whole flow has to end within 10 s of
    // construction.
    watchdog_.start(10000);
  }

 private:
  std::function<void(QMessageBox&)> act_;
  QTimer poll_;
  QTimer watchdog_;
};

// This clock and screen give a known tick: column 714, row 336.
PlatformServices FixedClockAndScreen() {
  PlatformServices services;
  services.readClock = [] { return apology::ParseClockReading("12:34:56.78").value(); };
  services.primaryScreen = [] { return QRect(0, 0, 1024, 768); };
  return services;
}

// The credit box as the test found it.
struct CreditBoxSeen {
  // Most starting values differ from what the test expects, such as Critical against NoIcon, so a
  // box that was never recorded fails. The empty title would pass, which is why seen is checked as
  // well.
  bool seen = false;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::Critical;
  QMessageBox::StandardButtons buttons;
  bool okIsDefault = false;
  Qt::WindowModality modality = Qt::NonModal;
  bool timerRunning = false;

  // Copies the values out, because the test compares them after RunApplication has returned.
  void Record(QMessageBox& box, const TForm1& form) {
    seen = true;
    title = box.windowTitle();
    text = box.text();
    icon = box.icon();
    buttons = box.standardButtons();
    okIsDefault = box.defaultButton() == box.button(QMessageBox::Ok);
    modality = box.windowModality();
    timerRunning = form.Timer1->isActive();
  }
};

using CloseBox = std::function<void(QMessageBox&)>;

}  // namespace

// Lets QTest carry the function type in a data column; it must stand at global scope and ahead of
// the first use.
Q_DECLARE_METATYPE(CloseBox)

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void timerFailureEndsBeforeTheWindowShows() {
    PlatformServices services;
    services.startTimer = [](QTimer&) { return false; };
    // formExisted starts as true, so the last check passes only if the handler ran and found no
    // form.
    bool seen = false, formExisted = true;
    QString title, text;
    const ModalBoxHandler handler([&](QMessageBox& box) {
      seen = true;
      formExisted = FindForm1() != nullptr;
      title = box.windowTitle();
      text = box.text();
      box.button(QMessageBox::Ok)->click();
    });
    QCOMPARE(apology::RunApplication(services), 1);
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Application Error"));
    QCOMPARE(text, QStringLiteral("Not enough timers available"));
    QVERIFY(!formExisted);
  }

  // Each row closes the box in another way, and all of them must lead to the same exit code 0.
  void acceptEndsTheProgram_data() {
    QTest::addColumn<CloseBox>("close");
    QTest::newRow("OK") << CloseBox([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    QTest::newRow("Cancel") << CloseBox(
        [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
    QTest::newRow("Return") << CloseBox(
        [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    QTest::newRow("Escape") << CloseBox(
        [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    QTest::newRow("closed") << CloseBox([](QMessageBox& box) { box.close(); });
  }
  void acceptEndsTheProgram() {
    QFETCH(CloseBox, close);
    CreditBoxSeen box;
    const ModalBoxHandler handler([&](QMessageBox& shown) {
      // The box is opened from the form, so the lookup is dereferenced without a test. Recording
      // comes first, as close ends the box.
      box.Record(shown, *FindForm1());
      close(shown);
    });
    // Queued beforehand, because RunApplication blocks until the program ends.
    ClickAcceptOnceTheFormIsUp();
    QCOMPARE(apology::RunApplication(FixedClockAndScreen()), 0);
    QVERIFY(box.seen);
    QCOMPARE(box.title, QString());
    QCOMPARE(box.text, QString::fromUtf8(apology::layout::kCreditText));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QVERIFY(box.okIsDefault);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QVERIFY(box.timerRunning);
    QVERIFY(FindForm1() == nullptr);  // released when the loop ended
  }

  void ticksGoOnWhileTheCreditBoxIsOpen() {
    bool jumped = false;
    QString caption;
    const ModalBoxHandler handler([&](QMessageBox& box) {
      const TForm1& form = *FindForm1();
      // The first tick comes 2.5 s after the form was built, with the box open since.
      jumped = QTest::qWaitFor([&] { return form.pos() == QPoint(714, 336); }, 5000);
      caption = form.spch->text();
      // Sent even when the jump never came, so that RunApplication can return and the checks below
      // report it.
      QTest::keyClick(&box, Qt::Key_Escape);
    });
    ClickAcceptOnceTheFormIsUp();
    QCOMPARE(apology::RunApplication(FixedClockAndScreen()), 0);
    QVERIFY(jumped);
    QCOMPARE(caption,
             QStringLiteral("I`m earnestly passionately aggrieved about my adulterous deceptions"));
  }

  void creditTextHasItsForm() {
    // Tests the shape and not the wording: "by ", a part of at least two characters that starts
    // and ends without a blank, two blanks, then one unbroken word around an @.
    const QRegularExpression form(QStringLiteral("^by \\S.*\\S  \\S+@\\S+$"));
    QVERIFY(form.match(QString::fromUtf8(apology::layout::kCreditText)).hasMatch());
  }

 private:
  void ClickAcceptOnceTheFormIsUp() {
    // The zero timer fires once the event loop runs. A failed QVERIFY leaves just this lambda; no
    // box opens then, and the watchdog ends the loop.
    QTimer::singleShot(0, this, [] {
      TForm1* form = FindForm1();
      QVERIFY(form != nullptr);
      QTest::mouseClick(form->Accept, Qt::LeftButton);
    });
  }
};

QTEST_MAIN(ApplicationTest)
#include "window_application_test.moc"
