// bench_tags: reading the song information of 2,000 tagged MP3 files three
// ways, all from the page cache after a warm-up pass:
//   floor  - open each file, read its first 4 KiB and its last 128 bytes;
//   tavio  - ReadTagsForFile (APEv2, ID3v2, ID3v1 and the MPEG stream);
//   taglib - TagLib reading the same fields and average audio properties.
// Prints the median time per file of five passes and the ratios.
// Targets: tavio at most half of TagLib's time and within 3x of the floor.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "TagLibReader.h"
#include "base/FileIo.h"
#include "tags/TagFacade.h"

namespace {

constexpr int kFiles = 2000;
constexpr int kPasses = 5;

std::string Be32(std::uint32_t v) { return {char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)}; }
std::string Syncsafe(std::uint32_t v) {
  return {char(v >> 21 & 0x7F), char(v >> 14 & 0x7F), char(v >> 7 & 0x7F), char(v & 0x7F)};
}
std::string Frame(std::string_view id, std::string_view content) {
  return std::string(id) + Be32(static_cast<std::uint32_t>(content.size())) + std::string(2, '\0') +
         std::string(content);
}
std::string Text(std::string_view id, std::string_view text) { return Frame(id, '\0' + std::string(text)); }

// An ID3v2.3 tag as taggers write it: text frames, comment, lyrics, a cover
// (a large one on every fourth file) and padding; then the audio and ID3v1.
std::string TaggedSong(int index, const std::string& audio, std::mt19937& random) {
  std::string number = std::to_string(index);
  std::string cover(index % 4 == 0 ? 30000 : 3000, '\0');
  for (char& c : cover) c = static_cast<char>(random());
  std::string frames = Text("TIT2", "Song title " + number) + Text("TPE1", "Artist " + std::to_string(index % 50)) +
                       Text("TALB", "Album " + std::to_string(index % 200)) + Text("TYER", "2013") +
                       Text("TRCK", std::to_string(index % 12 + 1)) + Text("TCON", "Pop") +
                       Frame("COMM", std::string("\0eng\0A comment", 14)) +
                       Frame("USLT", std::string("\0eng\0", 5) + "[00:01.00]line one\n[00:02.00]line two") +
                       Frame("APIC", std::string("\0image/jpeg\0\x03\0", 14) + cover);
  std::string body = frames + std::string(1024, '\0');
  std::string tag = "ID3\x03" + std::string(2, '\0') + Syncsafe(static_cast<std::uint32_t>(body.size())) + body;
  std::string id3v1 = "TAG" + std::string(124, '\0') + "\x0D";
  return tag + audio + id3v1;
}

std::size_t ReadFloor(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::array<char, 4096> head;
  std::array<char, 128> tail;
  ssize_t got = ::read(fd, head.data(), head.size());
  off_t size = ::lseek(fd, 0, SEEK_END);
  got += ::pread(fd, tail.data(), tail.size(), size - static_cast<off_t>(tail.size()));
  ::close(fd);
  return static_cast<std::size_t>(got);
}

std::size_t ReadWithTavio(const std::string& path) {
  tavio::TagInfo info;
  tavio::ReadTagsForFile(path, info);
  return info.Title.size() + info.Picture.size() + info.Lyrics.size() + info.Duration.size();
}

// Median seconds per file over the passes.
double Measure(const std::vector<std::string>& files, const std::function<std::size_t(const std::string&)>& read,
               std::size_t& checksum) {
  std::vector<double> passes;
  for (int pass = 0; pass <= kPasses; ++pass) {
    auto start = std::chrono::steady_clock::now();
    for (const std::string& file : files) checksum += read(file);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (pass > 0) passes.push_back(elapsed.count() / files.size());  // pass 0 warms the cache
  }
  std::sort(passes.begin(), passes.end());
  return passes[passes.size() / 2];
}

}  // namespace

int main() {
  std::string folderPattern = (std::filesystem::temp_directory_path() / "tavio-bench-XXXXXX").string();
  if (!::mkdtemp(folderPattern.data())) return 1;
  std::filesystem::path folder = folderPattern;
  std::string audioPath = (folder / "audio.mp3").string();
  std::string command = "ffmpeg -v error -y -f lavfi -i sine=duration=5 -ac 2 -c:a libmp3lame -b:a 128k "
                        "-id3v2_version 0 -write_id3v1 0 '" + audioPath + "'";
  auto audio = std::system(command.c_str()) == 0 ? tavio::ReadWholeFile(audioPath) : std::nullopt;
  if (!audio) {
    std::fprintf(stderr, "bench_tags: ffmpeg could not make the audio\n");
    return 1;
  }
  std::mt19937 random(4);
  std::vector<std::string> files;
  for (int i = 0; i < kFiles; ++i) {
    files.push_back((folder / ("song" + std::to_string(i) + ".mp3")).string());
    tavio::WriteFileAtomically(files.back(), TaggedSong(i, *audio, random));
  }

  tavio::TagInfo check;
  tavio::ReadTagsForFile(files[1], check);
  std::printf("first file: title \"%s\", %zu picture bytes, %s kbit/s, %s\n", check.Title.c_str(),
              check.Picture.size(), check.BitRate.c_str(), check.Duration.c_str());

  std::size_t checksum = 0;
  double floor = Measure(files, ReadFloor, checksum);
  double tavio = Measure(files, ReadWithTavio, checksum);
  double taglib = Measure(files, tavio::bench::ReadWithTagLib, checksum);
  std::printf("%d files, median of %d passes, per file:\n", kFiles, kPasses);
  std::printf("  floor  %7.2f us\n  tavio  %7.2f us\n  taglib %7.2f us\n", floor * 1e6, tavio * 1e6, taglib * 1e6);
  std::printf("tavio / taglib = %.2f (target <= 0.50)\n", tavio / taglib);
  std::printf("tavio / floor  = %.2f (target <= 3.00)\n", tavio / floor);
  std::printf("(checksum %zu)\n", checksum);
  std::filesystem::remove_all(folder);
  return 0;
}
