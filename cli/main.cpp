#include <cerrno>
#include <iostream>
#include <vector>

#include "finish_output.h"
#include "options.h"
#include "print_ticks.h"
#include "usage.h"
#include "version.h"

int main(int argc, char** argv) {
  using apology::cli::Options;
  // Standard output keeps its own buffer, flushed when full and once at the end.
  std::ios::sync_with_stdio(false);

  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const auto parsed = apology::cli::ParseOptions(args);
  if (const auto* error = std::get_if<apology::UsageError>(&parsed)) {
    std::cerr << apology::UsageErrorLine("apology", *error);
    return 2;
  }
  const Options& options = std::get<Options>(parsed);
  errno = 0;  // from here on, a failure's errno comes from writing the output
  switch (options.action) {
    case Options::Action::ShowHelp:
      std::cout << apology::cli::kUsage;
      break;
    case Options::Action::ShowVersion:
      std::cout << "apology " << apology::kVersion << '\n';
      break;
    case Options::Action::PrintTicks:
      apology::cli::PrintTicks(std::cout, options.at ? *options.at : apology::ReadClock(), options);
      break;
  }
  return apology::FinishOutput("apology");
}
