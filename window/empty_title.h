#pragma once

class QWidget;

namespace apology {

// Creates `window`'s native window with a title that is really empty. Qt never hands the
// window manager an empty title: it puts the application's name in its place. On X11 the
// name is emptied again here; elsewhere the platform keeps Qt's choice.
void CreateWithEmptyTitle(QWidget& window);

}  // namespace apology
