#pragma once
// Reading a song page of the web music site: its title, singer and the
// address of its audio file.

#include <string>
#include <string_view>

#include "net/HttpClient.h"
#include "online/WebLinks.h"

namespace tavio {

struct WebSong {
  // Both as ShownText makes them: on one line, at most 256 characters.
  std::string Name;
  std::string Singer;
  // Always ends in ".mp3"; exactly ".mp3" when the page names no audio file.
  std::string AudioUrl;

  bool HasAudio() const { return AudioUrl != ".mp3"; }
};

// True for an address the player may play and keep in its playlist file: an
// http or https address with a host, at most kMaxAddressLength bytes, on one
// line, without "|" (the file's field separator) and without control characters.
bool IsPlayableAudioAddress(std::string_view address);

// The song named by a page's text (UTF-8).
WebSong ParseSongPage(std::string_view page);

// Downloads the page at the address and reads it; a page that cannot be
// fetched gives a song without audio. Blocking: call it from a worker thread.
WebSong ScrapeSongPage(const HttpClient& client, std::string_view address);

}  // namespace tavio
