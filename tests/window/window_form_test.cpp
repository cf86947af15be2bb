// The form as built from its stored layout, and what one tick does to it.
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "stretched_picture.h"
#include "tform1.h"

using apology::PlatformServices;
using apology::TForm1;

namespace {

// A fixed clock reading and screen; `screen` may be changed between ticks.
struct FixedPlatform {
  apology::ClockReading clock;
  apology::ScreenGeometry screen;

  // The lambdas hold a pointer to this object and read its members at each call. The platform must
  // therefore outlive the form and stay where it is, and a changed screen counts from the next
  // call.
  PlatformServices Services() {
    PlatformServices services;
    services.readClock = [this] { return clock; };
    services.primaryScreen = [this] { return screen; };
    return services;
  }
};

// The text has to be a valid reading, since value() is taken without a test.
apology::ClockReading Reading(const char* text) {
  return apology::ParseClockReading(text).value();
}

// qRgb sets full opacity, so the value can be compared directly with QImage::pixel.
constexpr QRgb kYellow = qRgb(255, 255, 0);

}  // namespace

class FormTest : public QObject {
  Q_OBJECT

 private slots:
  void window() {
    TForm1 form;
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowType(), Qt::Window);  // an ordinary top-level: it has a taskbar entry
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(form.windowTitle(), QStringLiteral("Vantrobe apology generator"));
    QVERIFY(!form.windowIcon().pixmap(32).isNull());
    QCOMPARE(form.size(), QSize(177, 248));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(form.minimumSize(), form.size());
    QCOMPARE(form.maximumSize(), form.size());
    QVERIFY(form.autoFillBackground());
    QCOMPARE(form.palette().color(QPalette::Window), QColor(255, 255, 0));
  }

  // The start place is (780, 122), pulled back so that the 177 x 248 window ends on the screen,
  // but never to a negative offset.
  void startPosition_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("place");  // from the screen's top-left corner
    QTest::newRow("screen at the origin")
        << QRect(0, 0, 1024, 768) << QSize(1024, 768) << 1.0 << QPoint(780, 122);
    QTest::newRow("primary screen right of another")
        << QRect(1920, 40, 1024, 768) << QSize(1024, 768) << 1.0 << QPoint(780, 122);
    // 640 - 177 = 463, the last column at which the whole window fits; row 122 still fits, as 122
    // + 248 = 370.
    QTest::newRow("too narrow for the start place, right of another")
        << QRect(1920, 40, 640, 480) << QSize(640, 480) << 1.0 << QPoint(463, 122);
    // 320 - 177 = 143 across; down, 240 - 248 = -8 is raised to 0, so the window's top stays
    // visible.
    QTest::newRow("lower than the window")
        << QRect(0, 0, 320, 240) << QSize(320, 240) << 1.0 << QPoint(143, 0);
    // 781 x 439 rounded, where 604 would end the window at pixel 1367.
    QTest::newRow("1366 x 768 at 175 %")
        << QRect(0, 0, 781, 439) << QSize(1366, 768) << 1.75 << QPoint(603, 122);
  }
  void startPosition() {
    QFETCH(QRect, screen);
    QFETCH(QSize, pixels);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, place);
    FixedPlatform platform{Reading("12:00:00.00"), {screen, pixels, ratio}};
    TForm1 form(platform.Services());
    // The expected place is relative to the screen, so the screen's own corner is added for
    // desktops where it is not at the origin.
    QCOMPARE(form.pos(), screen.topLeft() + place);
  }

  void components_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // Starts 16 pixels left of the window, so 193 - 16 = 177 columns show, exactly the window's
    // width.
    QTest::newRow("Image1") << "Image1" << QRect(-16, 0, 193, 193);
    // Row 192 is also the picture's last row, so the two overlap by one row; the stacking test
    // depends on that.
    QTest::newRow("spch") << "spch" << QRect(0, 192, 177, 57);
    QTest::newRow("Accept") << "Accept" << QRect(8, 152, 73, 33);
  }
  void components() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    TForm1 form;
    // The lookup goes by object name, so the names given to the components are part of what is
    // tested.
    const auto* component = form.findChild<QWidget*>(name);
    QVERIFY(component != nullptr);
    QCOMPARE(component->geometry(), geometry);
    // Only the button takes the keyboard focus.
    QCOMPARE(component->focusPolicy(), name == "Accept" ? Qt::StrongFocus : Qt::NoFocus);
  }

  void fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("resolvedFamily");  // empty: whatever the platform's sans is
    // The first family is the one asked for, the last the one the platform has to supply in its
    // place.
    QTest::newRow("spch") << "spch"
                          << "Comic Sans MS" << 12 << "Comic Neue";
    QTest::newRow("Accept") << "Accept"
                            << "System" << 13 << "";
  }
  void fonts() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(QString, resolvedFamily);
    TForm1 form;
    const QFont font = form.findChild<QWidget*>(name)->font();
    // QFont returns the requested family, whether or not it is installed; QFontInfo below tells
    // which face is really used.
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    if (!resolvedFamily.isEmpty()) QCOMPARE(QFontInfo(font).family(), resolvedFamily);
  }

  void speechLabel() {
    TForm1 form;
    // This is the caption before any tick has replaced it.
    QCOMPARE(form.spch->text(), QStringLiteral("SORRY!"));
    QCOMPARE(form.spch->textFormat(), Qt::PlainText);  // apologies are never markup
    QCOMPARE(form.spch->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(form.spch->wordWrap());
    QVERIFY(form.spch->autoFillBackground());
    QCOMPARE(form.spch->palette().color(QPalette::Window), QColor(255, 255, 0));
    QCOMPARE(form.spch->palette().color(QPalette::WindowText), QColor(0, 0, 0));
  }

  void acceptButton() {
    TForm1 form;
    QCOMPARE(form.Accept->text(), QStringLiteral("Accept"));
    QVERIFY(form.Accept->isDefault());
    form.show();
    // The application has a focus widget only while one of its windows is active, so the check has
    // to wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.Accept);
  }

  void stacking_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("topmost");
    QTest::newRow("button over the portrait") << QPoint(20, 160) << "Accept";
    // Row 192 belongs to both label and picture, so this point shows which of them lies on top.
    QTest::newRow("label over the portrait's last row") << QPoint(50, 192) << "spch";
    // One row higher the label has not begun, so the picture must be found.
    QTest::newRow("portrait above the label") << QPoint(50, 191) << "Image1";
    QTest::newRow("portrait at the window's left edge") << QPoint(0, 0) << "Image1";
  }
  void stacking() {
    QFETCH(QPoint, point);
    QFETCH(QString, topmost);
    TForm1 form;
    // childAt gives null where no child lies, so each point in the table has to hit a component.
    QCOMPARE(form.childAt(point)->objectName(), topmost);
  }

  void drawnPicture() {
    TForm1 form;
    // This is the size of the stored picture, not of the 193 x 193 area it is drawn into.
    QCOMPARE(form.Image1->picture().size(), QSize(95, 102));
    // grab renders the form into a pixmap, so the window need not be shown first.
    const QImage shown = form.grab().toImage();
    QVERIFY(shown.pixel(88, 96) != kYellow);   // the portrait
    QCOMPARE(shown.pixel(176, 247), kYellow);  // the label's empty lower right
  }

  void timer1() {
    TForm1 form;
    QCOMPARE(form.Timer1->interval(), 2500);
    QCOMPARE(form.Timer1->timerType(), Qt::PreciseTimer);
    QVERIFY(!form.Timer1->isSingleShot());
    // The timer already runs after construction, without the form being shown.
    QVERIFY(form.Timer1->isActive());
  }

  void tick_data() {
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("position");  // relative to the screen's top-left corner
    QTest::addColumn<QString>("caption");
    const QString earnestly = "I`m earnestly passionately aggrieved about my adulterous deceptions";
    const QString again = "would you like me to say sorry again?";
    // A position is column first, row second: draws of top 336 and left 714 become (714, 336).
    QTest::newRow("12:34:56.78") << "12:34:56.78" << QRect(0, 0, 1024, 768) << QPoint(714, 336)
                                 << earnestly;
    QTest::newRow("10:00:00.02") << "10:00:00.02" << QRect(0, 0, 1024, 768) << QPoint(38, 32)
                                 << again;
    QTest::newRow("primary screen not at the origin")
        << "12:34:56.78" << QRect(1920, 40, 1024, 768) << QPoint(714, 336) << earnestly;
    // 300 - 300 and 275 - 275 leave no room, so the window has to go to the screen's corner.
    QTest::newRow("screen of exactly 300 x 275")
        << "12:34:56.78" << QRect(0, 0, 300, 275) << QPoint(0, 0) << earnestly;
    QTest::newRow("screen smaller than the margins")
        << "12:34:56.78" << QRect(0, 0, 200, 100) << QPoint(0, 0) << earnestly;
  }
  void tick() {
    QFETCH(QString, clock);
    QFETCH(QRect, screen);
    QFETCH(QPoint, position);
    QFETCH(QString, caption);
    FixedPlatform platform{Reading(qPrintable(clock)), screen};
    TForm1 form(platform.Services());
    form.show();
    // Calling the slot directly gives a tick at once, without waiting for the 2.5 s interval.
    form.Timer1Timer();
    QCOMPARE(form.pos() - screen.topLeft(), position);
    QCOMPARE(form.spch->text(), caption);
    // The move and the longer caption must not change the window's size.
    QCOMPARE(form.size(), QSize(177, 248));
  }

  void screenIsReadAtEveryTick() {
    FixedPlatform platform{Reading("12:34:56.78"), QRect(0, 0, 1024, 768)};
    TForm1 form(platform.Services());
    form.Timer1Timer();
    QCOMPARE(form.pos(), QPoint(714, 336));
    // The clock stays the same, so the new position can come only from the screen. Both 299 and
    // 200 lie below the margins, which leaves (0, 0).
    platform.screen = QRect(0, 0, 299, 200);
    form.Timer1Timer();
    QCOMPARE(form.pos(), QPoint(0, 0));
  }
};

QTEST_MAIN(FormTest)
#include "window_form_test.moc"
