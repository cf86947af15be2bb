/*
 * Parses the command line, answers help and version requests without a display, and otherwise
 * brings up Qt and runs the window. Startup passes through checks that each end in exit code 1
 * when no display can be used; a refused argument gives 2. The platform steps share the
 * environment and a prepared failure line, so their order matters.
 */
#include <QApplication>
#include <cerrno>
#include <string>
#include <vector>

#include "application.h"
#include "finish_output.h"
#include "lost_display.h"
#include "platform_startup.h"
#include "text_output.h"
#include "version.h"
#include "window_command_line.h"
#include "window_usage.h"

namespace {

// --help and --version, answered without a display.
int PrintAndFinish(std::string_view text) {
  errno = 0;
  apology::StandardOutput().Write(text);
  return apology::FinishOutput("apology-generator");
}

}  // namespace

int main(int argc, char* argv[]) {
  namespace startup = apology::startup;
  // The command line first: a refused argument must not open a display.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const auto parsed = startup::ParseCommandLine(args, startup::kQtOptions);
  if (const auto* error = std::get_if<apology::UsageError>(&parsed)) {
    apology::StandardError().WriteAndFlush(apology::UsageErrorLine("apology-generator", *error));
    return 2;
  }
  const startup::CommandLine& line = std::get<startup::CommandLine>(parsed);
  switch (line.action) {
    case startup::CommandLine::Action::ShowHelp:
      return PrintAndFinish(startup::kWindowUsage);
    case startup::CommandLine::Action::ShowVersion:
      return PrintAndFinish(std::string("apology-generator ") + apology::kVersion + "\n");
    case startup::CommandLine::Action::ShowWindow:
      break;
  }

  // Must precede ChoosePlatform, which may set QT_QPA_PLATFORM itself; this check would then take
  // that for the user's choice and pass.
  if (!startup::HaveDisplayToTry(line)) return 1;
  startup::ChoosePlatform(line);
  startup::LeaveOutUnusedParts();
  QApplication::setApplicationName(QStringLiteral("apology-generator"));
  QApplication::setApplicationVersion(QString::fromLatin1(apology::kVersion));
  QGuiApplication::setDesktopFileName(QStringLiteral("apology-generator"));

  startup::CatchPlatformFailure();
  // Qt reads its options from the words the parser took as them, and from no other.
  std::vector<std::string> qtWords = startup::CanonicalArguments(argv[0], line);
  // These pointers lead into qtWords, which must neither change nor go before app does. With three
  // words qtArgv holds four entries, the last null, and qtArgc is 3.
  std::vector<char*> qtArgv;
  for (std::string& word : qtWords) qtArgv.push_back(word.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(qtWords.size());
  QApplication app(qtArgc, qtArgv.data());
  if (!startup::PlatformIsUp()) return 1;
  // Built after PlatformIsUp, whose restoring of the message handler would otherwise undo this
  // one.
  const apology::EndOnLostDisplay endOnLostDisplay(startup::X11DisplayNamed(line));
  return apology::RunApplication({}, startup::LeaveOutUnusedFonts);
}
