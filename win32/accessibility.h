#pragma once

#include <windows.h>

// What the standard controls do not tell screen readers by themselves: what the portrait
// shows, and that the label has a new apology.
namespace apology::win32 {

// Gives `picture` the role of a graphic and `description` (UTF-8) as its description, through
// the system's annotation service; its name is its window text. Needs COM on this thread;
// without the service the picture keeps its name alone.
void DescribePicture(HWND picture, const char* description);

// One name-change event for each new text of the label, as Narrator and NVDA listen for.
// Windows sends it itself when a STATIC's text is set, Wine does not: Watch() sets the label's
// text once and looks for the system's event, and from the first new text on the event is sent
// by hand only where none came, so that no screen reader hears an apology twice.
class LabelAnnouncer {
 public:
  LabelAnnouncer() = default;
  ~LabelAnnouncer();
  LabelAnnouncer(const LabelAnnouncer&) = delete;
  LabelAnnouncer& operator=(const LabelAnnouncer&) = delete;

  void Watch(HWND label);
  // After each SetWindowText on the label.
  void TextChanged();

 private:
  static void CALLBACK OnNameChange(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                                    LONG child, DWORD thread, DWORD time);
  void StopWatching();

  HWND label_ = nullptr;
  HWINEVENTHOOK hook_ = nullptr;
  bool systemAnnounces_ = false;
};

}  // namespace apology::win32
