// ObjectPath: how a path of names ("Level1/Scenery/Flag[3]") picks one object when siblings share
// a name: a segment "Name[n]" is the n-th child of that name (from 1), a plain "Name" the first.
// Scene files, prefab overrides and scenario scripts all read paths this one way. Leans on Scene
// and GameObject's children.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

class ObjectPath {
public:
    struct Segment {
        std::string_view name;
        int nth = 1;
        bool indexed = false;  // written with "[n]"
    };

    // "Flag[3]" -> {"Flag", 3, true}; "Flag" -> {"Flag", 1, false}; nullopt for a broken index
    // ("Flag[0]", "Flag[x]").
    static std::optional<Segment> segment(std::string_view text);
    // The object at path below from (nullptr if none, or for an empty path).
    static GameObject* below(const GameObject& from, std::string_view path);
    // The object at path from a root of scene.
    static GameObject* in(const Scene& scene, std::string_view path);
};

}  // namespace engine
