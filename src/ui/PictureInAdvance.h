#pragma once
// Reads and decodes a picture file on a worker while the caller goes on with
// other work. Start-up decodes the window's background this way while it
// builds the window's parts: a screen-sized background takes longer to
// decode than anything else before the first frame.

#include <QImage>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>

namespace tavio {

class PictureInAdvance {
 public:
  // Starts reading and decoding the file on a worker.
  void Start(std::filesystem::path path);
  // Waits for the worker and hands over its picture when bytes are the bytes
  // it read (a null image when they are not a picture); nothing when they are
  // not, or nothing was started. Once per Start.
  std::optional<QImage> Take(std::string_view bytes);

 private:
  struct Decoded {
    std::string bytes;
    QImage picture;
  };
  std::future<Decoded> pending_;  // last: its destructor waits for the worker
};

}  // namespace tavio
