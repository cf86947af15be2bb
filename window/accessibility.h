#pragma once

#include <QWidget>

// What Qt 6.4 offers no public call for, kept here: the roles of the form and the portrait,
// and the announcement of each new apology.
namespace apology {

// Gives the form the role of a window and the portrait that of a picture; Qt would report
// both as plain containers. Safe to call more than once.
void InstallAccessibleRoles();

// Tells assistive technologies the label's new text at every tick. Screen readers do not
// speak a label whose text changes, but they do speak a notification as it appears: this
// invisible stand-in is one, named by the text it was last given, and "appears" once per
// Announce(). It keeps its own copy of the text, so it needs the label for nothing.
class Announcement : public QWidget {
 public:
  Announcement(const QString& text, QWidget* parent);

  void Announce(const QString& text);
};

}  // namespace apology
