/*
 * Implements the benchmark helpers with POSIX calls. Spawn starts a program through posix_spawnp
 * with its stdout and stderr on /dev/null and a merged environment. RunMeasuringCpu waits for that
 * child with wait4 to read its CPU time, and Ffmpeg builds on it. ScratchFolder owns a unique
 * temporary directory and deletes it with its contents. PrivatePulseServer runs pulseaudio inside
 * its own ScratchFolder, which exists before the constructor body spawns the server.
 */
#include "BenchSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace tavio::bench {

namespace {
// For example, 2 s and 500000 µs give 2.5.
double Seconds(const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; }
}  // namespace

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // The extra variables replace inherited ones of the same name.
  std::vector<std::string> environment = extraEnvironment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view inherited(*entry);
    // The name keeps its '=', so an extra "HOME=/x" replaces "HOME=/root" but not "HOMEDIR=/y".
    const std::string_view name = inherited.substr(0, inherited.find('=') + 1);
    bool replaced = false;
    for (const std::string& extra : extraEnvironment) replaced = replaced || std::string_view(extra).starts_with(name);
    if (!replaced) environment.emplace_back(inherited);
  }
  std::vector<char*> env;
  // These pointers point into environment, as args points into argv, so both must outlive the
  // spawn call.
  for (std::string& entry : environment) env.push_back(entry.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's descriptors 1 and 2 are opened on /dev/null.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawnp searches PATH for args[0]. A nonzero result means no child was started.
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavio-bench-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place. On failure the path stays empty, and the destructor
  // skips removal.
  path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
}

ScratchFolder::~ScratchFolder() {
  std::error_code error;
  // The error_code overload keeps the destructor from throwing.
  if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

double RunMeasuringCpu(const std::vector<std::string>& argv) {
  const pid_t pid = Spawn(argv);
  if (pid < 0) return -1;
  int status = 0;
  rusage usage{};
  // An exit through a signal or with a nonzero status counts as failure.
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double OwnCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

bool Ffmpeg(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunMeasuringCpu(argv) >= 0;
}

PrivatePulseServer::PrivatePulseServer() {
  const std::string dir = folder_.path().string();
  pid_ = Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
                "--system=false", "-L", "module-null-sink sink_name=tavio_null", "-L",
                "module-native-protocol-unix auth-anonymous=1 socket=" + dir + "/native", "-L", "module-always-sink"},
               {"HOME=" + dir, "XDG_RUNTIME_DIR=" + dir});
  // Waits up to 50 × 100 ms = 5 s for the socket and returns either way, so callers must check
  // running().
  for (int i = 0; i < 50 && !running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

PrivatePulseServer::~PrivatePulseServer() {
  // pid_ is -1 when the spawn failed.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

}  // namespace tavio::bench
