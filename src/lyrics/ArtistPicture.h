#pragma once
// The artist-picture lookup: ask the picture interface for the address of an
// artist's picture, then download the picture. The interface's base address
// ("http://host[:port]") is passed in.

#include <optional>
#include <string>
#include <string_view>

#include "net/HttpClient.h"

namespace tavio {

// A larger picture is a failure.
inline constexpr std::size_t kMaxArtistPictureBytes = std::size_t{8} << 20;

std::string ArtistPictureLookupAddress(std::string_view interfaceBase, std::string_view artist);

// The "url" value of the lookup answer with every "\/" read as "/"; empty
// when the answer has none.
std::string ArtistPictureUrl(std::string_view answer);

// The picture's encoded bytes, or nothing when the artist is empty, or the
// lookup or the download fails, gives no bytes or too many. Blocking: call it from a worker thread.
std::optional<std::string> FetchArtistPicture(const HttpClient& client, std::string_view interfaceBase,
                                              std::string_view artist);

}  // namespace tavio
