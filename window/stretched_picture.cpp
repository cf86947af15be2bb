/*
 * Keeps one pixmap and rescales it to the widget's current rectangle at every paint, caching no
 * scaled copy.
 */
#include "stretched_picture.h"

#include <QPainter>
#include <utility>

namespace apology {

StretchedPicture::StretchedPicture(QPixmap picture, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
}

void StretchedPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Without this hint Qt scales by nearest neighbour, which looks blocky.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(rect(), picture_);
}

}  // namespace apology
