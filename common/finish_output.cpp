#include "finish_output.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "text_output.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace apology {
namespace {

// The write failed because the reader closed its end of a pipe. Windows' C library calls that
// EINVAL, so there the system's own error tells: ERROR_NO_DATA (ERROR_PIPE_NOT_CONNECTED under
// Wine).
bool ReaderWentAway() {
#ifdef _WIN32
  const DWORD error = GetLastError();
  if (error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED) return true;
#endif
  return errno == EPIPE;
}

}  // namespace

int FinishOutput(std::string_view program) {
  if (StandardOutput().Flush()) return 0;
  if (!ReaderWentAway()) {
    std::string message = std::string(program) + ": cannot write to standard output";
    if (errno != 0) message += std::string(": ") + std::strerror(errno);
    StandardError().WriteAndFlush(message + '\n');
  }
  return 1;
}

}  // namespace apology
