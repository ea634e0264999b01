#pragma once
// The player as the desktop's default application for the audio types it
// plays, the freedesktop way: the user's mimeapps.list, section
// "[Default Applications]", one "type=tavio.desktop" line per type, as
// "xdg-mime default" writes them. What each type opened with before is kept
// in config.ini, section "本地关联", so that undoing gives the types back;
// a type the user has given to another program since is left alone. The
// rest of the file (other sections, other types, comments) stays as it is,
// and the file is replaced in one step.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tavio {

class ConfigStore;

inline constexpr std::string_view kDesktopEntryName = "tavio.desktop";

// The audio types the player takes over: those its decoders play.
std::span<const std::string_view> AssociatedAudioTypes();

// $XDG_CONFIG_HOME/mimeapps.list, or ~/.config/mimeapps.list; empty when neither is known.
std::filesystem::path UserMimeAppsList();

// The default application of a type in a mimeapps.list text: the value under
// "[Default Applications]" (a list "a.desktop;b.desktop;"), empty when none.
std::string DefaultApplication(std::string_view mimeAppsText, std::string_view type);
// The text with the type's default set to value; an empty value removes the type's line.
std::string WithDefaultApplication(std::string_view mimeAppsText, std::string_view type, std::string_view value);

class DesktopAssociation {
 public:
  DesktopAssociation(std::filesystem::path mimeAppsList, ConfigStore& config);

  // Every type opens with the player first.
  bool IsSet() const;
  // False when the file cannot be written (nothing is changed then).
  bool Set();
  bool Undo();

 private:
  std::string ReadList() const;

  std::filesystem::path mimeAppsList_;
  ConfigStore& config_;
};

}  // namespace tavio
