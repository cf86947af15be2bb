#include "finish_output.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

namespace apology {

int FinishOutput(std::string_view program) {
  std::cout.flush();
  if (std::cout) return 0;
  if (errno != EPIPE) {
    std::string message = std::string(program) + ": cannot write to standard output";
    if (errno != 0) message += std::string(": ") + std::strerror(errno);
    std::cerr << message << '\n';
  }
  return 1;
}

}  // namespace apology
