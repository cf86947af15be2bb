#include <cerrno>
#include <span>
#include <string>
#include <vector>

#include "finish_output.h"
#include "options.h"
#include "print_ticks.h"
#include "text_output.h"
#include "usage.h"
#include "version.h"

#ifdef _WIN32
#include "wide_text.h"
#endif

namespace {

int Run(std::span<const std::string_view> args) {
  using apology::cli::Options;
  const auto parsed = apology::cli::ParseOptions(args);
  if (const auto* error = std::get_if<apology::UsageError>(&parsed)) {
    apology::StandardError().WriteAndFlush(apology::UsageErrorLine("apology", *error));
    return 2;
  }
  const Options& options = std::get<Options>(parsed);
  apology::TextOutput& out = apology::StandardOutput();
  errno = 0;  // from here on, a failure's errno comes from writing the output
  switch (options.action) {
    case Options::Action::ShowHelp:
      out.Write(apology::cli::kUsage);
      break;
    case Options::Action::ShowVersion:
      out.Write(std::string("apology ") + apology::kVersion + '\n');
      break;
    case Options::Action::PrintTicks:
      apology::cli::PrintTicks(out, options.at ? *options.at : apology::ReadClock(), options);
      break;
  }
  return apology::FinishOutput("apology");
}

}  // namespace

#ifdef _WIN32
// The arguments as Windows has them, in UTF-16: the narrow ones main gets are the ANSI code
// page's, where "best fit" turns a full-width hyphen into "-" and a character it lacks into "?".
int wmain(int argc, wchar_t** argv) {
  const std::vector<std::string> words = apology::win32::Utf8Arguments(argc, argv);
  const std::vector<std::string_view> args(words.begin(), words.end());
  return Run(args);
}
#else
int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return Run(args);
}
#endif
