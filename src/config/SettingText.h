#pragma once
// One key of a settings file and the text to store under it, as the store
// writes it and the first-start defaults list it.

#include <string_view>

namespace tavio {

struct SettingText {
  std::string_view section;
  std::string_view key;
  std::string_view text;
};

}  // namespace tavio
