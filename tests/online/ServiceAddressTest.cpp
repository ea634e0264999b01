/*
 * Tests how online service addresses are formed. NormaliseServiceAddress turns a setting value
 * into a base address. ServiceAddress reads each OnlineService's value from the config file in a
 * fresh run directory and falls back to a built-in address.
 */
#include <gtest/gtest.h>

#include "online/ServiceAddress.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

TEST(ServiceAddress, NormalisedValues) {
  struct Case {
    std::string_view value, address;
  };
  const Case cases[] = {
      {"", "http://default.test"},
      {"   ", "http://default.test"},
      {"127.0.0.1:8080", "http://127.0.0.1:8080"},
      {" lrc.test/ ", "http://lrc.test"},
      {"https://lrc.test:8443/", "https://lrc.test:8443"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormaliseServiceAddress(c.value, "http://default.test"), c.address) << c.value;
}

TEST(ServiceAddress, ReadFromTheSettingsWhenUsed) {
  test::TempDir run;
  // The config folder must exist before WriteSetting can create the file in it.
  std::filesystem::create_directories(run / "Bin/config");
  ConfigStore config{RunDirectory(run.path())};
  // Nothing has been written yet, so each service gives its built-in address.
  EXPECT_EQ(ServiceAddress(config, OnlineService::LyricsServer), "http://ttlrccnc.qianqian.com");
  EXPECT_EQ(ServiceAddress(config, OnlineService::MusicSearch), "http://music.baidu.com");
  EXPECT_EQ(ServiceAddress(config, OnlineService::Lrclib), "https://lrclib.net");
  ASSERT_TRUE(config.WriteSetting(kConfigIni, "在线服务", "歌词服务器", "127.0.0.1:8080"));
  ASSERT_TRUE(config.WriteSetting(kConfigIni, "在线服务", "音乐网站", "https://site.test"));
  ASSERT_TRUE(config.WriteSetting(kConfigIni, "在线服务", "开放歌词库", "127.0.0.1:8081"));
  EXPECT_EQ(ServiceAddress(config, OnlineService::LyricsServer), "http://127.0.0.1:8080");
  EXPECT_EQ(ServiceAddress(config, OnlineService::WebMusicSite), "https://site.test");
  EXPECT_EQ(ServiceAddress(config, OnlineService::Lrclib), "http://127.0.0.1:8081");
  // No setting was written for this service, so it keeps its built-in address.
  EXPECT_EQ(ServiceAddress(config, OnlineService::ArtistPictures), "http://mobilecdn.kugou.com");
}

}  // namespace
}  // namespace tavio
