#include "kept_in_place.h"

#include <cstdio>

#include "x11_connection.h"

namespace apology {

void KeptInPlaceCheck::BeforeMove(const QWidget& window) {
  if (!unanswered_ || !unanswered_->age.hasExpired(kAnswerWithinMs)) return;
  const QPoint asked = unanswered_->place;
  unanswered_.reset();
  if (const std::optional<QPoint> where = ServerPosition(window)) Seen(*where == asked);
}

void KeptInPlaceCheck::Moved(QPoint native) {
  unanswered_ = Move{native, {}};
  unanswered_->age.start();
  lastAsked_ = native;
}

void KeptInPlaceCheck::Answered(QPoint native) {
  unanswered_.reset();
  if (kept_ && native == lastAsked_) Seen(true);
}

// Each line says what was seen: a window manager held up for a while moves the window later.
void KeptInPlaceCheck::Seen(bool moved) {
  if (moved != kept_) return;  // as said last
  kept_ = !moved;
  std::fputs(kept_ ? "apology-generator: the window manager has not moved the window as asked, so "
                     "the window does not jump\n"
                   : "apology-generator: the window manager now moves the window as asked, so "
                     "the window jumps\n",
             stderr);
}

}  // namespace apology
