#include "engine/core/host.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool link_allowed(std::string_view url) {
    auto starts_with = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        return std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
    };
    if (!starts_with("https://") && !starts_with("market://")) return false;
    // No control characters or spaces: a link is one token for whatever opens it.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

}  // namespace engine
