// Saves the settings and the local playlist of the run directory given as the
// only argument, version after version, until it is killed; prints each
// version number once both files hold it.

#include <cstdio>
#include <string>

#include "SavedVersions.h"
#include "base/FileIo.h"
#include "config/ConfigStore.h"
#include "playlist/PlaylistFile.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const tavio::RunDirectory run{argv[1]};
  tavio::ConfigStore config{run};
  config.SeedDefaultSettings();
  long version = config.ReadInt64Setting(tavio::kConfigIni, tavio::test::kVersionSection, "版本");
  for (;;) {
    ++version;
    const std::string number = std::to_string(version);
    const std::string filler = tavio::test::SettingsFiller(version);
    const tavio::ConfigStore::Setting settings[] = {
        {tavio::test::kVersionSection, "版本", number},
        {tavio::test::kVersionSection, "填充", filler},
    };
    if (!config.WriteSettings(tavio::kConfigIni, settings)) return 1;
    if (!tavio::WriteFileAtomically(run.Resolve(tavio::test::kPlaylistFile),
                                    tavio::SerializePlaylist(tavio::test::PlaylistVersion(version)))) {
      return 1;
    }
    std::printf("%ld\n", version);
    std::fflush(stdout);
  }
}
