/*
 * Composes the path of the saved-progress file from the first source that can be used, without
 * creating or checking anything on disk.
 */
#include "app/store_location.h"

namespace app {
namespace {

constexpr const char* kFileName = "prefs.json";

// The XDG rules ignore an empty or relative XDG_DATA_HOME.
bool usable_base(const char* dir) { return dir && *dir && std::filesystem::path(dir).is_absolute(); }

}  // namespace

engine::Status store_file(const std::optional<std::string>& data_dir, const char* xdg_data_home, const char* home,
                          std::filesystem::path& out) {
    // A given folder is taken as it stands, even a relative one, and gets no convoy subfolder.
    if (data_dir) {
        out = std::filesystem::path(*data_dir) / kFileName;
        return engine::Status::ok();
    }
    if (usable_base(xdg_data_home)) {
        out = std::filesystem::path(xdg_data_home) / "convoy" / kFileName;
        return engine::Status::ok();
    }
    // Here a non-empty value is enough; it need not be absolute.
    if (home && *home) {
        out = std::filesystem::path(home) / ".local" / "share" / "convoy" / kFileName;
        return engine::Status::ok();
    }
    return engine::Status::error("no place for saved progress: HOME is not set (use --data-dir DIR)");
}

}  // namespace app
