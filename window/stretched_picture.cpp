#include "stretched_picture.h"

#include <QPainter>

namespace apology {

StretchedPicture::StretchedPicture(const QString& resource, QWidget* parent)
    : QWidget(parent), picture_(resource) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
}

void StretchedPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(rect(), picture_);
}

}  // namespace apology
