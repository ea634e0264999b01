// DurationText over 2,000 tagged MP3 files against a small TagLib reader of
// the same files' lengths (average accuracy), timed in the same run with a
// warm page cache. The files are copies of four kinds of MP3: CBR with an
// Info header and a cover picture, VBR with a Xing header, CBR without any
// header (its length comes from the bit rate), and one with ID3v1 as well.
//
// bench_duration_text [FILES]   (default 2000)

#include <taglib/fileref.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "playback/AudioEngine.h"
#include "playback/DurationText.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double seconds = 0;
  long long totalLength = 0;  // summed whole seconds, to compare the readers
};

Run TimeTavio(const std::vector<std::string>& files) {
  tavio::AudioEngine engine;
  Run run;
  const auto start = Clock::now();
  for (const std::string& file : files) {
    const std::string text = tavio::DurationText(engine, file);
    run.totalLength += std::atoll(text.c_str()) * 60 + std::atoll(text.c_str() + text.find(':') + 1);
  }
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return run;
}

Run TimeTagLib(const std::vector<std::string>& files) {
  Run run;
  const auto start = Clock::now();
  for (const std::string& file : files) {
    TagLib::FileRef ref(file.c_str(), true, TagLib::AudioProperties::Average);
    if (!ref.isNull() && ref.audioProperties()) run.totalLength += ref.audioProperties()->lengthInMilliseconds() / 1000;
  }
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
  tavio::bench::ScratchFolder folder;
  const auto base = [&](const char* name) { return (folder.path() / name).string(); };
  const std::string cover = base("cover.png");
  const std::vector<std::string> tone{"-f", "lavfi", "-i", "anoisesrc=c=pink:a=0.2:d=31.5:r=44100"};
  const std::vector<std::string> tags{"-metadata", "title=Song", "-metadata", "artist=Artist", "-metadata",
                                      "album=Album", "-ac", "2", "-c:a", "libmp3lame"};
  auto make = [&](std::vector<std::string> extra, const std::string& out) {
    std::vector<std::string> args = tone;
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), tags.begin(), tags.end());
    args.push_back(out);
    return tavio::bench::Ffmpeg(args);
  };
  const bool made =
      tavio::bench::Ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=300x300", "-frames:v", "1", cover}) &&
      tavio::bench::Ffmpeg({"-f", "lavfi", "-i", "anoisesrc=c=pink:a=0.2:d=31.5:r=44100", "-i", cover, "-map", "0",
                            "-map", "1", "-c:v", "copy", "-id3v2_version", "3", "-metadata", "title=Song",
                            "-metadata", "artist=Artist", "-ac", "2", "-c:a", "libmp3lame", "-b:a", "128k",
                            base("cbr-picture.mp3")}) &&
      make({"-q:a", "4"}, base("vbr-xing.mp3")) && make({"-b:a", "192k", "-write_xing", "0"}, base("cbr-bare.mp3")) &&
      make({"-b:a", "160k", "-write_id3v1", "1", "-id3v2_version", "4"}, base("cbr-id3v1.mp3"));
  if (!made) {
    std::fprintf(stderr, "bench_duration_text: ffmpeg could not make the test files\n");
    return 1;
  }
  const char* kinds[] = {"cbr-picture.mp3", "vbr-xing.mp3", "cbr-bare.mp3", "cbr-id3v1.mp3"};
  std::vector<std::string> files;
  for (int i = 0; i < count; ++i) {
    files.push_back((folder.path() / ("song" + std::to_string(i) + ".mp3")).string());
    std::filesystem::copy_file(base(kinds[i % 4]), files.back());
  }

  // The first round warms the page cache for both; the second is reported.
  TimeTavio(files);
  TimeTagLib(files);
  const Run tavio = TimeTavio(files);
  const Run taglib = TimeTagLib(files);
  std::printf("%d tagged MP3 files: DurationText %.3f s (%.0f us/file)   TagLib %.3f s (%.0f us/file)   "
              "DurationText/TagLib %.2f\n",
              count, tavio.seconds, tavio.seconds / count * 1e6, taglib.seconds, taglib.seconds / count * 1e6,
              tavio.seconds / taglib.seconds);
  std::printf("summed lengths: DurationText %lld s, TagLib %lld s\n", tavio.totalLength, taglib.totalLength);
  return 0;
}
