#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "stretched_picture.h"
#include "tform1.h"

namespace apology {
namespace {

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
    return new QAccessibleWidget(announcement, QAccessible::Notification);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  [[maybe_unused]] static const bool installed = (QAccessible::installFactory(RoleFactory), true);
}

Announcement::Announcement(const QString& text, QWidget* parent) : QWidget(parent) {
  setAccessibleName(text);
  hide();  // never drawn, never takes input
}

void Announcement::Announce(const QString& text) {
  // The name first, told as a change: assistive technologies keep the names they have read,
  // and would speak the last apology again. Without one this costs a shared string's copy.
  setAccessibleName(text);
  if (!QAccessible::isActive()) return;
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace apology
