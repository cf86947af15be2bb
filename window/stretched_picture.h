#pragma once

#include <QPixmap>
#include <QWidget>

namespace apology {

// A picture scaled to fill the whole widget, aspect ratio ignored. It is drawn from the
// source image at the device's resolution, so it stays smooth at any scale factor.
class StretchedPicture : public QWidget {
 public:
  StretchedPicture(QPixmap picture, QWidget* parent);

  const QPixmap& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace apology
