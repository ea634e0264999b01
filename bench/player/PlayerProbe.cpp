// Starts a desktop player on the X display of $DISPLAY and measures it the
// same way whatever the player is: the time from launch until its main
// window is mapped (watched through the root window's structure events, so
// the figure is exact to the event, not to a polling interval), and then,
// on request, its resident memory and the CPU it uses over a while.
//
// player-probe [--exit] [--settle S] [--cpu S] [--server PID] [--timeout S] -- COMMAND [ARG...]
//   --exit     the player ends by itself (after its first frame): wait for it
//   --settle S wait S seconds after the map, then read VmRSS
//   --cpu S    then count the CPU time (all threads, to the nanosecond) used over S seconds
//   --server PID  count the CPU of PID (the sound server) over the same span
//   --timeout S  give up when no window is mapped within S seconds (30)
//
// Prints key=value lines: map_ms, map_cpu_ms, exit_ms, exit_cpu_ms, rss_kb,
// cpu_ms, server_ms. Exits 1 when the player died early or mapped no window in time.
// The player is ended with SIGTERM (then SIGKILL) unless it ended itself.

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../playback/BenchSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  bool waitForExit = false;
  double settleSeconds = -1;
  double cpuSeconds = -1;
  double timeoutSeconds = 30;
  pid_t server = -1;
  std::vector<std::string> command;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::string(argv[i]) != "--"; ++i) {
    const std::string flag = argv[i];
    if (flag == "--exit") {
      options.waitForExit = true;
    } else if (flag == "--server" && i + 1 < argc) {
      options.server = static_cast<pid_t>(std::atol(argv[++i]));
    } else if (i + 1 < argc && (flag == "--settle" || flag == "--cpu" || flag == "--timeout")) {
      const double value = std::atof(argv[++i]);
      (flag == "--settle" ? options.settleSeconds : flag == "--cpu" ? options.cpuSeconds : options.timeoutSeconds) = value;
    } else {
      return std::nullopt;
    }
  }
  for (++i; i < argc; ++i) options.command.emplace_back(argv[i]);
  if (options.command.empty()) return std::nullopt;
  return options;
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// User + system CPU of every thread of a running process, in milliseconds;
// -1 when it is gone. /proc counts in clock ticks (10 ms).
double ProcessCpuMs(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) return -1;
  std::istringstream fields(text.substr(nameEnd + 1));
  std::string field;
  long long utime = 0;
  long long stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int index = 3; index <= 15 && fields >> field; ++index) {
    if (index == 14) utime = std::atoll(field.c_str());
    if (index == 15) stime = std::atoll(field.c_str());
  }
  return double(utime + stime) * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

// CPU time the live threads of a process have had, in milliseconds, from
// the scheduler's own nanosecond accounts: exact for a small load, where the
// tick-sampled figures above are coarse. Threads that ended are not counted,
// so it suits differences over a span in which the player keeps its threads.
double LiveThreadsCpuMs(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  double nanoseconds = 0;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream file(task.path() / "schedstat");
    double onCpu = 0;
    if (file >> onCpu) nanoseconds += onCpu;
  }
  return nanoseconds / 1e6;
}

long ResidentKb(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
  }
  return -1;
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // a window may vanish while we look at it

// The process id a Qt or GTK client records on its top-level windows.
long WindowPid(Display* display, Window window) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                         &data) == Success &&
      data && format == 32 && count == 1) {
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  return pid;
}

enum class MapKind { Other, MainWindow, Vanished };

// A main window, as opposed to the tiny helper windows toolkits map: a
// managed (not override-redirect) top-level of this process, larger than an
// icon. A managed window destroyed before it could be looked at is Vanished.
MapKind ClassifyMap(Display* display, const XMapEvent& map, pid_t pid) {
  if (map.override_redirect) return MapKind::Other;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, map.window, &attributes)) return MapKind::Vanished;
  const bool main = attributes.width > 32 && attributes.height > 32 && WindowPid(display, map.window) == pid;
  return main ? MapKind::MainWindow : MapKind::Other;
}

struct Exit {
  double ms = -1;
  double cpuMs = -1;
};

// Reaps the child without blocking; its exit time and CPU once it ended.
std::optional<Exit> Reap(pid_t pid, Clock::time_point start, bool block) {
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, block ? 0 : WNOHANG, &usage) != pid) return std::nullopt;
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
  return Exit{MillisecondsSince(start), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

void Terminate(pid_t pid, Clock::time_point start) {
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (Reap(pid, start, false)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(pid, SIGKILL);
  Reap(pid, start, true);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: player-probe [--exit] [--settle S] [--cpu S] [--server PID] [--timeout S] -- COMMAND [ARG...]\n");
    return 2;
  }
  const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) {
    std::fprintf(stderr, "player-probe: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreXErrors);
  XSelectInput(display.get(), DefaultRootWindow(display.get()), SubstructureNotifyMask);
  XSync(display.get(), False);

  const Clock::time_point start = Clock::now();
  const pid_t pid = tavio::bench::Spawn(options->command);
  if (pid < 0) {
    std::fprintf(stderr, "player-probe: cannot start %s\n", options->command[0].c_str());
    return 2;
  }

  std::optional<Exit> exited;
  double mapMs = -1;
  double vanishedMapMs = -1;
  while (mapMs < 0 && !exited && MillisecondsSince(start) < options->timeoutSeconds * 1000) {
    pollfd connection{ConnectionNumber(display.get()), POLLIN, 0};
    ::poll(&connection, 1, 5);
    while (mapMs < 0 && XPending(display.get())) {
      XEvent event;
      XNextEvent(display.get(), &event);
      if (event.type != MapNotify) continue;
      const MapKind kind = ClassifyMap(display.get(), event.xmap, pid);
      if (kind == MapKind::MainWindow) {
        mapMs = MillisecondsSince(start);
        std::printf("map_ms=%.1f\nmap_cpu_ms=%.0f\n", mapMs, ProcessCpuMs(pid));
      } else if (kind == MapKind::Vanished && vanishedMapMs < 0) {
        vanishedMapMs = MillisecondsSince(start);
      }
    }
    if (mapMs < 0) exited = Reap(pid, start, false);
  }
  // A player that quits after its first frame can close its window before
  // this process looked at it: then its one vanished window was the main one.
  if (mapMs < 0 && exited && options->waitForExit && vanishedMapMs >= 0) {
    std::printf("map_ms=%.1f\nexit_ms=%.1f\nexit_cpu_ms=%.1f\n", vanishedMapMs, exited->ms, exited->cpuMs);
    return 0;
  }
  if (mapMs < 0) {
    std::fprintf(stderr, "player-probe: %s\n", exited ? "the player ended before mapping a window" : "no window mapped in time");
    if (!exited) Terminate(pid, start);
    return 1;
  }

  if (options->waitForExit) {
    while (!(exited = Reap(pid, start, false)) && MillisecondsSince(start) < options->timeoutSeconds * 1000) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!exited) {
      std::fprintf(stderr, "player-probe: the player did not end by itself\n");
      Terminate(pid, start);
      return 1;
    }
    std::printf("exit_ms=%.1f\nexit_cpu_ms=%.1f\n", exited->ms, exited->cpuMs);
    return 0;
  }

  const Clock::time_point mapped = Clock::now();
  if (options->settleSeconds >= 0) {
    std::this_thread::sleep_until(mapped + std::chrono::duration<double>(options->settleSeconds));
    std::printf("rss_kb=%ld\n", ResidentKb(pid));
  }
  if (options->cpuSeconds > 0) {
    const double serverBefore = options->server > 0 ? LiveThreadsCpuMs(options->server) : 0;
    const double before = LiveThreadsCpuMs(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(options->cpuSeconds));
    std::printf("cpu_ms=%.1f\n", LiveThreadsCpuMs(pid) - before);
    if (options->server > 0) std::printf("server_ms=%.1f\n", LiveThreadsCpuMs(options->server) - serverBefore);
  }
  std::fflush(stdout);
  if (Reap(pid, start, false)) {
    std::fprintf(stderr, "player-probe: the player ended while being measured\n");
    return 1;
  }
  Terminate(pid, start);
  return 0;
}
