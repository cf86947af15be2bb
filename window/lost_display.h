#pragma once

#include <string>

namespace apology {

// While it lives, losing the X server ends the program with one line on stderr and exit
// code 1. Qt would say so in words of its own and call exit(), whose clean-up of a toolkit
// without its server adds reports of its own (the sanitizers' leak check). Elsewhere than on
// X11 it does nothing. `display` names the display in that line, as the user named it.
class EndOnLostDisplay {
 public:
  explicit EndOnLostDisplay(const std::string& display);
  ~EndOnLostDisplay();
  EndOnLostDisplay(const EndOnLostDisplay&) = delete;
  EndOnLostDisplay& operator=(const EndOnLostDisplay&) = delete;
};

}  // namespace apology
