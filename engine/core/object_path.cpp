/*
 * Walks a slash-separated path through the object tree one name at a time. Each piece is decoded
 * by segment and looked up among siblings by pick; in does this for the scene's roots and leaves
 * the remainder to below, which repeats it over children. A Segment's name is a view into the
 * path, so the path's text must outlive it.
 */
#include "engine/core/object_path.h"

#include <charconv>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

std::string_view first_segment(std::string_view path) { return path.substr(0, path.find('/')); }

// "A/B/C" gives "B/C". A last segment gives an empty view, which ends the walk, and so does "A/".
std::string_view after_first(std::string_view path) {
    const auto slash = path.find('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
}

// The seg.nth object named seg.name among list.
GameObject* pick(const std::vector<std::unique_ptr<GameObject>>& list, const ObjectPath::Segment& seg) {
    int seen = 0;
    for (const auto& o : list) {
        // The count rises only on a matching name: for "Flag[2]" among Flag, Tree, Flag it picks
        // the third object.
        if (o->name() == seg.name && ++seen == seg.nth) return o.get();
    }
    return nullptr;
}

}  // namespace

std::optional<ObjectPath::Segment> ObjectPath::segment(std::string_view text) {
    if (!text.ends_with(']')) return Segment{text, 1, false};
    const auto open = text.rfind('[');
    // With no '[' or with nothing before it, the brackets belong to the name: "[3]" is a plain
    // name.
    if (open == std::string_view::npos || open == 0) return Segment{text, 1, false};
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars stops at the first character it can't use, so the end check is what refuses
    // "Flag[3x]".
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || n < 1) return std::nullopt;
    return Segment{text.substr(0, open), n, true};
}

GameObject* ObjectPath::below(const GameObject& from, std::string_view path) {
    const GameObject* at = &from;
    while (!path.empty()) {
        const std::optional<Segment> seg = segment(first_segment(path));
        if (!seg) return nullptr;
        at = pick(at->children(), *seg);
        if (!at) return nullptr;
        path = after_first(path);
    }
    return at == &from ? nullptr : const_cast<GameObject*>(at);
}

GameObject* ObjectPath::in(const Scene& scene, std::string_view path) {
    const std::optional<Segment> seg = segment(first_segment(path));
    if (!seg) return nullptr;
    GameObject* root = pick(scene.roots(), *seg);
    if (!root) return nullptr;
    const std::string_view rest = after_first(path);
    return rest.empty() ? root : below(*root, rest);
}

}  // namespace engine
