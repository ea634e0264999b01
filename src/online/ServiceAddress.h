#pragma once
// Where the online services live. Each base address is a setting in section
// "在线服务" of "\Bin\config\config.ini", read when it is used, so users and
// tests can point a service elsewhere; an empty or missing key means the
// service's public address.
//
//   歌词服务器      lyric search and download   http://ttlrccnc.qianqian.com
//   歌手头像接口    artist-picture lookup       http://mobilecdn.kugou.com
//   音乐网站        the web music site          http://5sing.kugou.com
//   音乐搜索        the music search page       http://music.baidu.com
//   开放歌词库      the open lyrics database    https://lrclib.net
//
// A value is "host", "host:port" or a full "http://host[:port]" or
// "https://host[:port]" address; a bare host means http.

#include <string>
#include <string_view>

#include "config/ConfigStore.h"

namespace tavio {

inline constexpr std::string_view kOnlineServicesSection = "在线服务";

enum class OnlineService { LyricsServer, ArtistPictures, WebMusicSite, MusicSearch, Lrclib };

// The base address ("http://host[:port]", no trailing "/") of a service.
std::string ServiceAddress(const ConfigStore& config, OnlineService service);

// A stored value as a base address; the default when the value is blank.
std::string NormaliseServiceAddress(std::string_view value, std::string_view defaultAddress);

}  // namespace tavio
