// Prepares a Tavio run directory for a benchmark the way a user's would look
// after earlier sessions: the settings seeded as on a first start, then the
// given config.ini keys written, through the player's own settings store.
//
// seed-run-directory RUNDIR [SECTION KEY VALUE]...

#include <cstdio>

#include "base/RunDirectory.h"
#include "config/ConfigStore.h"

int main(int argc, char** argv) {
  if (argc < 2 || (argc - 2) % 3 != 0) {
    std::fprintf(stderr, "usage: seed-run-directory RUNDIR [SECTION KEY VALUE]...\n");
    return 2;
  }
  tavio::ConfigStore settings{tavio::RunDirectory(argv[1])};
  settings.SeedDefaultSettings();
  for (int i = 2; i + 2 < argc; i += 3) {
    if (!settings.WriteSetting(tavio::kConfigIni, argv[i], argv[i + 1], argv[i + 2])) {
      std::fprintf(stderr, "seed-run-directory: cannot write %s\n", argv[i + 1]);
      return 1;
    }
  }
  return 0;
}
