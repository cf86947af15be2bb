#include "tform1.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "accessibility.h"
#include "empty_title.h"
#include "qt_layout.h"
#include "start_place.h"
#include "stretched_picture.h"
#include "tick.h"

// Resources linked from a static library are kept only when registered by name (at global
// scope: the macro declares the registration function where it stands).
static void RegisterAssets() {
  Q_INIT_RESOURCE(assets);
}

namespace {

QPixmap PixmapOf(const apology::layout::ImageResource& image) {
  QImageReader reader(QString::fromLatin1(image.path), image.format);
  reader.setAutoDetectImageFormat(false);  // else Qt loads every image plugin to ask it
  return QPixmap::fromImage(reader.read());
}

}  // namespace

namespace apology {

TForm1::TForm1(PlatformServices services)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      services_(std::move(services)),
      mover_(*this) {
  RegisterAssets();
  InstallAccessibleRoles();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromLatin1(layout::kFormCaption));
  setWindowIcon(QIcon(PixmapOf(layout::kIconResource)));
  setFixedSize(layout::ToQSize(layout::kFormClientSize));
  const ScreenGeometry screen = services_.primaryScreen();
  const layout::Size room = layout::RoomOnScreen(
      layout::kFormClientSize, {screen.pixels.width(), screen.pixels.height()}, screen.ratio);
  move(screen.geometry.topLeft() +
       layout::ToQPoint(layout::StartPlace(layout::kFormStart, layout::kFormClientSize, room)));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, layout::ToQRgb(layout::kFormColour));
  setPalette(colours);
  setAutoFillBackground(true);
  setFont(layout::FontOf(layout::kFormFont));

  // Created bottom to top: the label covers the portrait's last row, the button both.
  Image1 = new StretchedPicture(PixmapOf(layout::kPortraitResource), this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(layout::ToQRect(layout::kImage1Box));
  Image1->setAccessibleName(QString::fromLatin1(layout::kImage1AccessibleName));
  Image1->setAccessibleDescription(QString::fromLatin1(layout::kImage1AccessibleDescription));

  spch = new QLabel(QString::fromLatin1(layout::kSpchCaption), this);
  spch->setObjectName(QStringLiteral("spch"));
  spch->setGeometry(layout::ToQRect(layout::kSpchBox));
  spch->setTextFormat(Qt::PlainText);
  spch->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  spch->setWordWrap(true);
  spch->setAutoFillBackground(true);
  colours.setColor(QPalette::WindowText, layout::ToQRgb(layout::kSpchTextColour));
  spch->setPalette(colours);
  spch->setFont(layout::FontOf(layout::kSpchFont));
  announcement_ = new Announcement(spch->text(), this);

  Accept = new QPushButton(QString::fromLatin1(layout::kAcceptCaption), this);
  Accept->setObjectName(QStringLiteral("Accept"));
  Accept->setGeometry(layout::ToQRect(layout::kAcceptBox));
  Accept->setDefault(true);  // Return presses it, as it would the focused button on Windows
  Accept->setFocus();
  connect(Accept, &QPushButton::clicked, this, &TForm1::AcceptClick);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setTimerType(Qt::PreciseTimer);
  Timer1->setInterval(layout::kTimer1Interval);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  if (!services_.startTimer(*Timer1)) throw OutOfResources("Not enough timers available");
}

void TForm1::AcceptClick() {
  // The form's own: transient for it, so that window managers keep it above the form, which
  // stays on top and goes on jumping.
  QMessageBox box(QMessageBox::NoIcon, QString(), QString::fromUtf8(layout::kCreditText),
                  QMessageBox::Ok | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Ok);
  CreateWithEmptyTitle(box);
  box.exec();  // whichever button closed it, the apology is accepted
  QCoreApplication::exit(0);
}

void TForm1::Timer1Timer() {
  const QRect screen = services_.primaryScreen().geometry;
  const Tick tick = RunTick(state_, services_.readClock(), {screen.width(), screen.height()});
  JumpWindow(tick, screen.topLeft());
  const QString sentence =
      QString::fromLatin1(tick.sentence.data(), static_cast<qsizetype>(tick.sentence.size()));
  spch->setText(sentence);
  announcement_->Announce(sentence);
}

void TForm1::JumpWindow(const Tick& tick, QPoint screenOrigin) {
  // Row first, then column: two moves, each keeping the window's size and the other edge.
  mover_.MoveTopTo(screenOrigin.y() + tick.top);
  mover_.MoveLeftTo(screenOrigin.x() + tick.left);
}

}  // namespace apology
