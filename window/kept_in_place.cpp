/*
 * Keeps the newest unanswered move and, before the next, compares the place it asked for with
 * where the server has the window.
 */
#include "kept_in_place.h"

#include <cstdio>

#include "x11_connection.h"

namespace apology {

void KeptInPlaceCheck::BeforeMove(const QWidget& window) {
  if (!unanswered_ || !unanswered_->age.hasExpired(kAnswerWithinMs)) return;
  const QPoint asked = unanswered_->place;
  unanswered_.reset();
  const std::optional<QPoint> where = ServerPosition(window);
  if (!where || *where == asked) return;
  said_ = true;
  std::fputs(
      "apology-generator: this window manager keeps windows where it puts them, so the window "
      "will not jump\n",
      stderr);
}

void KeptInPlaceCheck::Moved(QPoint native) {
  // Once the line is printed no move is recorded, so BeforeMove returns early from then on.
  if (said_) return;
  unanswered_ = Move{native, {}};
  unanswered_->age.start();
}

}  // namespace apology
