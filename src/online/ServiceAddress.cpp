#include "online/ServiceAddress.h"

#include "net/WebText.h"

namespace tavio {
namespace {

struct ServiceSetting {
  std::string_view key;
  std::string_view defaultAddress;
};

ServiceSetting SettingOf(OnlineService service) {
  switch (service) {
    case OnlineService::LyricsServer:
      return {"歌词服务器", "http://ttlrccnc.qianqian.com"};
    case OnlineService::ArtistPictures:
      return {"歌手头像接口", "http://mobilecdn.kugou.com"};
    case OnlineService::WebMusicSite:
      return {"音乐网站", "http://5sing.kugou.com"};
    case OnlineService::MusicSearch:
      return {"音乐搜索", "http://music.baidu.com"};
    case OnlineService::Lrclib:
      return {"开放歌词库", "https://lrclib.net"};
  }
  // Reached only for a value outside the enum; both parts are then empty.
  return {};
}

}  // namespace

std::string NormaliseServiceAddress(std::string_view value, std::string_view defaultAddress) {
  std::string_view trimmed = TrimSpacesAndTabs(value);
  if (trimmed.empty()) trimmed = defaultAddress;
  while (trimmed.ends_with('/')) trimmed.remove_suffix(1);
  std::string address(trimmed);
  // A value already holding "://" keeps the scheme it names.
  if (address.find("://") == std::string::npos) address.insert(0, "http://");
  return address;
}

std::string ServiceAddress(const ConfigStore& config, OnlineService service) {
  const ServiceSetting setting = SettingOf(service);
  return NormaliseServiceAddress(config.ReadSetting(kConfigIni, kOnlineServicesSection, setting.key),
                                 setting.defaultAddress);
}

}  // namespace tavio
