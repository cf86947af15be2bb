#pragma once

#include <string_view>

namespace apology::cli {

// The whole of `apology --help`.
inline constexpr std::string_view kUsage =
    R"(Usage: apology [--at HH:MM:SS.cc] [--screen WxH] [-n N] [--json]

Prints the apology the apology-generator window shows for a clock reading: the window
seeds each tick from the time of day, so the same reading always gives the same tick.

Options:
  --at HH:MM:SS.cc  the clock reading of the first tick, 00:00:00.00 to 23:59:59.99
                    (default: the local time now)
  --screen WxH      the screen size in pixels, W and H from 1 to 65535, which decides
                    where the window jumps (default: 1024x768)
  -n N              print N successive ticks, 2.5 s apart, wrapping past midnight;
                    N from 1 to 1000000 (default: 1)
  --json            print each whole tick as one JSON object per line: clock, screen,
                    the ten draws in order, top, left and sentence
  -h, --help        print this help and exit
  --version         print the version and exit

An option's value may also follow an equals sign (--at=12:34:56.78) or, for -n, be
joined to it (-n3). "--" ends the options; the command takes no other arguments.

Exit status:
  0  the apologies were printed
  1  the output could not be written
  2  bad usage: an unknown option, a missing or bad value, or an argument

Examples:
  apology --at 12:34:56.78
  apology --at 10:00:00.02 --screen 1920x1080 --json
  apology -n 3 | cowsay

On Windows, apology.exe holds parts of the GCC and MinGW-w64 run times: their notices are in
THIRD-PARTY-NOTICES.txt beside it.
)";

}  // namespace apology::cli
