#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "stretched_picture.h"
#include "tform1.h"

namespace apology {
namespace {

// The announcement's text is always the label's current one: nothing to keep in step.
class AccessibleAnnouncement : public QAccessibleWidget {
 public:
  explicit AccessibleAnnouncement(Announcement* announcement)
      : QAccessibleWidget(announcement, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    return static_cast<const Announcement*>(object())->source().text();
  }
};

// Qt asks the factories for each class of an object, its own first. The portrait and the
// announcement have no meta-object of their own and would be asked for as "QWidget", so every
// part is told by its type, not by the class name.
QAccessibleInterface* RoleFactory(const QString&, QObject* object) {
  if (auto* form = qobject_cast<TForm1*>(object)) {
    return new QAccessibleWidget(form, QAccessible::Window);
  }
  if (auto* picture = dynamic_cast<StretchedPicture*>(object)) {
    return new QAccessibleWidget(picture, QAccessible::Graphic);
  }
  if (auto* announcement = dynamic_cast<Announcement*>(object)) {
    return new AccessibleAnnouncement(announcement);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  [[maybe_unused]] static const bool installed = (QAccessible::installFactory(RoleFactory), true);
}

Announcement::Announcement(const QLabel& source, QWidget* parent)
    : QWidget(parent), source_(source) {
  hide();  // never drawn, never takes input
}

void Announcement::Announce() {
  if (!QAccessible::isActive()) return;  // no assistive technology: the tick costs nothing more
  // The name first: assistive technologies keep the names they have read until told of a
  // change, and would speak the last apology again.
  QAccessibleEvent renamed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace apology
