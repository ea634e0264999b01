#pragma once
// Helpers of the playback benchmarks: temporary folders, running programs
// (arguments as a list, never through a shell) and measuring their CPU time,
// and a private PulseAudio server with a null sink.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavio::bench {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Starts a program with its output discarded; extraEnvironment ("NAME=value")
// replaces inherited variables of the same name. The process id, or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment = {});

// Runs a program to its end with its output discarded; the CPU seconds it
// used (user + system), or -1 when it could not run or failed.
double RunMeasuringCpu(const std::vector<std::string>& argv);

// CPU seconds this process has used so far, all threads.
double OwnCpuSeconds();

// Encodes with the ffmpeg command-line tool; false on failure.
bool Ffmpeg(const std::vector<std::string>& arguments);

// A PulseAudio server of our own with a null sink, stopped by its process id.
class PrivatePulseServer {
 public:
  PrivatePulseServer();
  ~PrivatePulseServer();
  PrivatePulseServer(const PrivatePulseServer&) = delete;
  PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;
  bool running() const { return pid_ > 0 && std::filesystem::exists(folder_.path() / "native"); }
  std::string address() const { return "unix:" + (folder_.path() / "native").string(); }

 private:
  ScratchFolder folder_;
  pid_t pid_ = -1;
};

}  // namespace tavio::bench
