// Where the saved progress lives: --data-dir, else the XDG data folder, else ~/.local/share.
// The environment is passed in, so the rule is the same for the program and its tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/status.h"

namespace app {

// The prefs.json path; xdg_data_home and home are the environment values (nullptr when unset).
// An error when none of them gives a place.
engine::Status store_file(const std::optional<std::string>& data_dir, const char* xdg_data_home, const char* home,
                          std::filesystem::path& out);

}  // namespace app
