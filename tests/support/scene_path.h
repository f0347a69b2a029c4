// scene_path: joins scene names into the path form the scene lookups take ("Canvas/GamePlayPanel"),
// so tests can build paths from the names the game keeps in one place.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace convoy_test {

inline std::string scene_path(std::initializer_list<std::string_view> names) {
    std::string out;
    for (std::string_view name : names) {
        if (!out.empty()) out += '/';
        out += name;
    }
    return out;
}

}  // namespace convoy_test
