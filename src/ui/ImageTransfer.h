#pragma once
// How the windows' pixels reach the X server. Qt sends them through shared
// memory by default, and before it paints a region it sent that way it waits
// for a round trip to the server, so the server has stopped reading it. The
// player's animated views repaint small regions up to a hundred times a
// second, each after such a wait; sent over the connection instead, the same
// frames cost the player about 40 % and the X server about a quarter less CPU
// (the spectrum view at 100 ticks a second), and the rare repaints of a whole
// window cost one more copy of about 1 MB.
//
// The choice is made before the application object connects to the display
// and forgotten once it has, so programs the player starts keep Qt's default.
// A QT_XCB_NO_MITSHM already set by the user is left as it is. Other window
// systems ignore it.

namespace tavio {

class ImageTransferOverConnection {
 public:
  // Construct before the QApplication.
  ImageTransferOverConnection();
  // Call once the QApplication exists; the destructor does it otherwise.
  void Connected();
  ~ImageTransferOverConnection() { Connected(); }
  ImageTransferOverConnection(const ImageTransferOverConnection&) = delete;
  ImageTransferOverConnection& operator=(const ImageTransferOverConnection&) = delete;

 private:
  bool setHere_ = false;
};

}  // namespace tavio
