#pragma once

#include <windows.h>

// What the standard controls do not tell screen readers by themselves: what the portrait
// shows, and that the label has a new apology.
namespace apology::win32 {

// Gives `picture` the role of a graphic and `description` (UTF-8) as its description, through
// the system's annotation service; its name is its window text. Needs COM on this thread;
// without the service the picture keeps its name alone.
void DescribePicture(HWND picture, const char* description);

// The label as a polite live region: NVDA and Narrator read a text that changes away from the
// keyboard focus only from a live region, once it says it changed. Its name change is told as
// well, once, for the clients that keep the name: Windows sends that itself when a STATIC's text
// is set, Wine does not, so Watch() sets the label's text once and looks for the system's event,
// and from the first new text on it is sent by hand only where none came.
class LabelAnnouncer {
 public:
  LabelAnnouncer() = default;
  ~LabelAnnouncer();
  LabelAnnouncer(const LabelAnnouncer&) = delete;
  LabelAnnouncer& operator=(const LabelAnnouncer&) = delete;

  // Makes `label` the live region, through the annotation service (needs COM on this thread).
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
