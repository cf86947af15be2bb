#pragma once

#include <QWidget>
#include <stdexcept>

#include "apology_state.h"
#include "platform_services.h"
#include "window_mover.h"

class QLabel;
class QPushButton;
class QTimer;

namespace apology {

class Announcement;
class StretchedPicture;
struct Tick;

// What the form raises when the platform cannot give it what it needs.
struct OutOfResources : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The one window: the portrait, the speech label and the Accept button on a yellow,
// borderless, topmost panel that jumps to a new place at every tick of Timer1.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds the form from its stored layout and starts Timer1; throws OutOfResources when
  // no timer can be had.
  explicit TForm1(PlatformServices services = {});

  StretchedPicture* Image1;
  QPushButton* Accept;
  QLabel* spch;
  QTimer* Timer1;

  void AcceptClick();
  void Timer1Timer();

 private:
  void JumpWindow(const Tick& tick, QPoint screenOrigin);

  PlatformServices services_;
  WindowMover mover_;
  Announcement* announcement_;  // speaks each new apology to assistive technologies
  ApologyState state_;          // the composer's working texts, kept from tick to tick
};

}  // namespace apology
