// long_run: the real Form1 on the real display, driven through its tick handler as fast as
// the event loop allows: after each tick the events it caused (the label's repaint, the moves'
// configure events) are processed, until Qt has the window where the tick put it. Prints one JSON
// object: the time per tick and the memory after start-up, after 100, 1,000 and all ticks; writes
// the resident size every 1,000 ticks to the series file.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "clock_reading.h"
#include "platform_startup.h"
#include "process_memory.h"
#include "tform1.h"
#include "tick.h"

namespace {

using apology::bench::ProcessMemory;
using apology::bench::ReadProcessMemory;

constexpr long kSeriesStep = 1000;

struct Options {
  long ticks = 100'000;
  const char* series = nullptr;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    if (name == "--ticks") {
      char* end = nullptr;
      options.ticks = std::strtol(argv[i + 1], &end, 10);
      if (*end != '\0' || options.ticks < 1) return false;
    } else if (name == "--series") {
      options.series = argv[i + 1];
    } else {
      return false;
    }
  }
  return argc % 2 == 1;
}

// Runs the event loop for `milliseconds`, or until `done` is true.
template <typename Done>
void ProcessEventsFor(int milliseconds, Done done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  }
}

// Counts the paint events a widget gets: each tick should repaint the label.
class PaintCounter : public QObject {
 public:
  long paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Processes events until Qt has the window at `wanted`, which it learns from the window
// manager once the manager has carried out the moves. A loop that did not wait for it would time
// only the asking, fill the manager's queue, and leave it busy for minutes after.
bool ProcessEventsUntilPlaced(const apology::TForm1& window, QPoint wanted) {
  QElapsedTimer clock;
  clock.start();
  do {
    QCoreApplication::processEvents();
    if (window.pos() == wanted) return true;
  } while (clock.elapsed() < 5000);
  return false;
}

// Where the tick read at `reading` puts the window: the core's place on the primary screen.
QPoint PlaceOfTick(const apology::ClockReading& reading) {
  const QRect screen = apology::PrimaryScreenGeometry().geometry;
  apology::ApologyState scratch;  // the place depends on the clock and the screen alone
  const apology::Tick tick = apology::RunTick(scratch, reading, {screen.width(), screen.height()});
  return screen.topLeft() + QPoint(tick.left, tick.top);
}

void PrintMemory(const char* name, const ProcessMemory& memory) {
  std::printf("\"%s\": {\"rss_kib\": %lld, \"peak_rss_kib\": %lld, \"private_dirty_kib\": %lld}, ",
              name, static_cast<long long>(memory.rss), static_cast<long long>(memory.peakRss),
              static_cast<long long>(memory.privateDirty));
}

}  // namespace

int main(int argc, char** argv) {
  apology::startup::LeaveOutUnusedParts();  // as the program starts, so as to cost what it costs
  QApplication app(argc, argv);
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs("usage: long_run [--ticks N] [--series FILE]\n", stderr);
    return 2;
  }

  // Each tick reads the clock one interval on from the last, as if 2.5 s had passed: a fast
  // loop reading the real clock would get the same hundredth again and again, and the form
  // would neither move nor repaint.
  apology::ClockReading reading = apology::ReadClock();
  apology::PlatformServices services;
  services.readClock = [&reading] {
    reading = apology::Advance(reading, apology::kTickInterval.count() / 10);
    return reading;
  };
  apology::TForm1 form(services);
  form.Timer1->stop();  // the ticks come from here, not from the clock
  form.show();
  apology::startup::LeaveOutUnusedFonts();
  ProcessEventsFor(10'000, [&] { return form.windowHandle()->isExposed(); });
  if (!form.windowHandle()->isExposed()) {
    std::fputs("long_run: the window was never exposed\n", stderr);
    return 1;
  }
  ProcessEventsFor(1000, [] { return false; });  // settled, as a user would first see it
  const ProcessMemory started = ReadProcessMemory();
  PaintCounter labelPaints;
  form.spch->installEventFilter(&labelPaints);

  ProcessMemory after100, after1000;
  std::vector<std::int64_t> series;
  QElapsedTimer clock;
  clock.start();
  for (long tick = 1; tick <= options.ticks; ++tick) {
    form.Timer1Timer();
    if (!ProcessEventsUntilPlaced(form, PlaceOfTick(reading))) {
      std::fprintf(stderr, "long_run: tick %ld: the window manager did not move the window\n",
                   tick);
      return 1;
    }
    if (tick == 100) after100 = ReadProcessMemory();
    if (tick == 1000) after1000 = ReadProcessMemory();
    if (tick % kSeriesStep == 0) series.push_back(ReadProcessMemory().rss);
  }
  const qint64 elapsedNs = clock.nsecsElapsed();
  const ProcessMemory finished = ReadProcessMemory();

  if (options.series != nullptr) {
    std::FILE* file = std::fopen(options.series, "w");
    if (file == nullptr) {
      std::fprintf(stderr, "long_run: cannot write %s\n", options.series);
      return 1;
    }
    std::fputs("# ticks rss_kib\n", file);
    for (std::size_t i = 0; i < series.size(); ++i) {
      std::fprintf(file, "%ld %lld\n", static_cast<long>(i + 1) * kSeriesStep,
                   static_cast<long long>(series[i]));
    }
    std::fclose(file);
  }
  std::printf("{\"ticks\": %ld, \"us_per_tick\": %.3f, ", options.ticks,
              static_cast<double>(elapsedNs) / 1e3 / static_cast<double>(options.ticks));
  PrintMemory("started", started);
  if (options.ticks >= 100) PrintMemory("after_100", after100);
  if (options.ticks >= 1000) PrintMemory("after_1000", after1000);
  PrintMemory("finished", finished);
  std::printf("\"label_paints\": %ld, ", labelPaints.paints);
  std::printf("\"platform\": \"%s\"}\n", qPrintable(QGuiApplication::platformName()));
  return 0;
}
