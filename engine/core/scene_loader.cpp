#include "engine/core/scene_loader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/core/field_types.h"
#include "engine/core/game_object.h"
#include "engine/core/json_place.h"
#include "engine/core/object_path.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Prefabs nest; a deeper chain is a prefab that includes itself.
constexpr int kMaxPrefabDepth = 16;
// Objects nest at most this deep (prefabs included): far beyond any level, and well inside what
// the recursive walks over the tree (here and at run time) can take on the stack.
constexpr int kMaxObjectDepth = 256;

using Where = JsonPlace;

Status fail(const Where& where, const std::string& what) { return where.fail(what); }

struct FieldDef {
    std::string name;
    json value;
    int origin = -1;  // the prefab instance whose file holds this value (-1: the scene file)
    Where where;
};

struct ComponentDef {
    const TypeInfo* type = nullptr;
    int nth = 1;  // which component of this type an override means
    std::vector<FieldDef> fields;
    Where where;
};

struct PropertyDef {
    json value;
    Where where;
};

// How deep an object sits and how many prefabs it is inside.
struct Nesting {
    int level = 1;
    int prefabs = 0;
    Nesting child() const { return {level + 1, prefabs}; }
    Nesting inside_prefab() const { return {level, prefabs + 1}; }
};

struct ObjectDef {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<bool> active;
    std::optional<PropertyDef> position, rotation, scale;
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
    int instance = -1;  // set on the root of a prefab instance
    Where where;
};

Status read_file(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Status::error(file.string() + ": cannot be read");
    std::ostringstream buf;
    buf << in.rdbuf();
    text = buf.str();
    return Status::ok();
}

class Parser {
public:
    explicit Parser(World& world) : m_world(world) {}

    Status parse_scene(const json& doc, const std::string& file, std::vector<ObjectDef>& out) {
        const Where where{file, ""};
        if (!doc.is_object()) return fail(where, "expected an object with \"objects\"");
        for (const auto& [key, value] : doc.items()) {
            if (key != "objects" && key != "name") return fail(where.at(key), "unknown key \"" + key + "\"");
        }
        if (!doc.contains("objects") || !doc["objects"].is_array()) {
            return fail(where.at("objects"), "expected an array of objects");
        }
        const json& objects = doc["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            ObjectDef def;
            Status s = parse_object(objects[i], where.at("objects").at(i), -1, def, Nesting{});
            if (!s) return s;
            out.push_back(std::move(def));
        }
        return Status::ok();
    }

private:
    Status parse_object(const json& j, const Where& where, int origin, ObjectDef& out, Nesting depth) {
        if (!j.is_object()) return fail(where, "expected an object");
        if (depth.level > kMaxObjectDepth) {
            return fail(where, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        }
        out.where = where;
        for (const auto& [key, value] : j.items()) {
            Status s = parse_object_key(key, value, where.at(key), origin, out, depth);
            if (!s) return s;
        }
        if (j.contains("prefab")) return apply_prefab(j["prefab"], where.at("prefab"), out, depth);
        if (!out.name) return fail(where, "an object needs a \"name\"");
        return Status::ok();
    }

    Status parse_object_key(const std::string& key, const json& value, const Where& where, int origin,
                            ObjectDef& out, Nesting depth) {
        if (key == "prefab") return Status::ok();  // applied once the overrides are read
        if (key == "name" || key == "tag") {
            if (!value.is_string() || value.get<std::string>().empty()) return fail(where, "expected a non-empty string");
            (key == "name" ? out.name : out.tag) = value.get<std::string>();
            return Status::ok();
        }
        if (key == "active") {
            if (!value.is_boolean()) return fail(where, "expected true or false");
            out.active = value.get<bool>();
            return Status::ok();
        }
        if (key == "position" || key == "rotation" || key == "scale") {
            PropertyDef p{value, where};
            (key == "position" ? out.position : key == "rotation" ? out.rotation : out.scale) = p;
            return Status::ok();
        }
        if (key == "components") {
            if (!value.is_array()) return fail(where, "expected an array of components");
            for (std::size_t i = 0; i < value.size(); ++i) {
                ComponentDef c;
                Status s = parse_component(value[i], where.at(i), origin, c);
                if (!s) return s;
                out.components.push_back(std::move(c));
            }
            return Status::ok();
        }
        if (key == "children") {
            if (!value.is_array()) return fail(where, "expected an array of objects");
            for (std::size_t i = 0; i < value.size(); ++i) {
                ObjectDef child;
                Status s = parse_object(value[i], where.at(i), origin, child, depth.child());
                if (!s) return s;
                out.children.push_back(std::move(child));
            }
            return Status::ok();
        }
        return fail(where, "unknown key \"" + key + "\"");
    }

    Status parse_component(const json& j, const Where& where, int origin, ComponentDef& out) {
        if (!j.is_object()) return fail(where, "expected a component object");
        out.where = where;
        if (!j.contains("type") || !j["type"].is_string()) return fail(where.at("type"), "a component needs a \"type\"");
        const std::string type = j["type"].get<std::string>();
        out.type = m_world.types().find(type);
        if (!out.type) return fail(where.at("type"), "unknown component \"" + type + "\"");
        for (const auto& [key, value] : j.items()) {
            if (key == "type") continue;
            if (key == "$nth") {
                if (!value.is_number_integer() || value.get<int>() < 1) return fail(where.at(key), "expected 1 or more");
                out.nth = value.get<int>();
                continue;
            }
            const Field* f = out.type->field(key);
            if (!f) return fail(where.at(key), type + " has no field \"" + key + "\"");
            if (f->read_only) return fail(where.at(key), type + "." + key + " is read-only");
            out.fields.push_back({key, value, origin, where.at(key)});
        }
        return Status::ok();
    }

    Status apply_prefab(const json& name_json, const Where& where, ObjectDef& overrides, Nesting depth) {
        if (!name_json.is_string()) return fail(where, "expected a prefab name");
        const std::string name = name_json.get<std::string>();
        if (depth.prefabs >= kMaxPrefabDepth) return fail(where, "prefab \"" + name + "\" includes itself");
        const json* doc = nullptr;
        std::string file;
        Status s = prefab(name, where, doc, file);
        if (!s) return s;
        ObjectDef base;
        const int instance = m_next_instance++;
        s = parse_object(*doc, Where{file, ""}, instance, base, depth.inside_prefab());
        if (!s) return s;
        base.instance = instance;
        s = merge(base, std::move(overrides));
        if (!s) return s;
        overrides = std::move(base);
        return Status::ok();
    }

    Status prefab(const std::string& name, const Where& where, const json*& doc, std::string& file) {
        const std::filesystem::path path = m_world.assets_dir() / "prefabs" / (name + ".json");
        file = path.string();
        auto it = m_prefabs.find(name);
        if (it == m_prefabs.end()) {
            if (name.find("..") != std::string::npos || name.empty()) return fail(where, "bad prefab name \"" + name + "\"");
            std::string text;
            if (!read_file(path, text)) return fail(where, "no prefab \"" + name + "\" (" + file + ")");
            json parsed;
            Status s = JsonPlace::parse(text, file, parsed);
            if (!s) return s;
            it = m_prefabs.emplace(name, std::move(parsed)).first;
        }
        doc = &it->second;
        return Status::ok();
    }

    static Status merge(ObjectDef& base, ObjectDef&& over) {
        if (over.name) base.name = over.name;
        if (over.tag) base.tag = over.tag;
        if (over.active) base.active = over.active;
        if (over.position) base.position = over.position;
        if (over.rotation) base.rotation = over.rotation;
        if (over.scale) base.scale = over.scale;
        base.where = over.where;
        for (ComponentDef& c : over.components) merge_component(base, std::move(c));
        // Only the prefab's own children are matched, each at most once: a second override of the
        // same name is a new child, not the first one again.
        const std::size_t own = base.children.size();
        std::vector<bool> claimed(own, false);
        for (ObjectDef& child : over.children) {
            std::size_t match = own;
            Status s = match_child(base, child, claimed, match);
            if (!s) return s;
            if (match == own) {
                base.children.push_back(std::move(child));
                continue;
            }
            claimed[match] = true;
            std::optional<std::string> name = base.children[match].name;
            s = merge(base.children[match], std::move(child));
            if (!s) return s;
            base.children[match].name = std::move(name);  // "Flag[2]" addresses the child, it does not rename it
        }
        return Status::ok();
    }

    // The prefab child an override child means: "Name[n]" the n-th of that name, a plain "Name"
    // the first of that name no earlier override took; match stays claimed.size() for a new child.
    static Status match_child(const ObjectDef& base, const ObjectDef& child, const std::vector<bool>& claimed,
                              std::size_t& match) {
        if (child.instance >= 0 || !child.name) return Status::ok();
        const std::optional<ObjectPath::Segment> seg = ObjectPath::segment(*child.name);
        if (!seg) return fail(child.where.at("name"), "bad index in \"" + *child.name + "\" (Name[n], n from 1)");
        int seen = 0;
        for (std::size_t i = 0; i < claimed.size(); ++i) {
            if (base.children[i].name != seg->name) continue;
            ++seen;
            if (seg->indexed ? seen == seg->nth : !claimed[i]) {
                match = i;
                return Status::ok();
            }
        }
        if (!seg->indexed) return Status::ok();
        return fail(child.where.at("name"), "the prefab has " + std::to_string(seen) + " \"" + std::string(seg->name) +
                                                "\", so there is no \"" + *child.name + "\"");
    }

    static void merge_component(ObjectDef& base, ComponentDef&& over) {
        int seen = 0;
        for (ComponentDef& b : base.components) {
            if (b.type != over.type || ++seen != over.nth) continue;
            for (FieldDef& f : over.fields) {
                auto it = std::find_if(b.fields.begin(), b.fields.end(), [&](const FieldDef& x) { return x.name == f.name; });
                if (it != b.fields.end()) {
                    *it = std::move(f);
                } else {
                    b.fields.push_back(std::move(f));
                }
            }
            return;
        }
        base.components.push_back(std::move(over));
    }

    World& m_world;
    std::map<std::string, json> m_prefabs;
    int m_next_instance = 0;
};

// Paths in scene files: "Root/Child" from a root of the scene, "./Child" and "../Sibling" from the
// object that holds the field, "~/Child" from the root of the prefab the value was written in.
class LoadResolver final : public RefResolver {
public:
    LoadResolver(World& world, Scene& scene, GameObject* holder, GameObject* prefab_root)
        : m_world(world), m_scene(scene), m_holder(holder), m_prefab_root(prefab_root) {}

    GameObject* resolve_object(std::string_view path, std::string& error) override {
        GameObject* found = lookup(path, error);
        if (!found && error.empty()) error = "no object at \"" + std::string(path) + "\"";
        return found;
    }
    World& world() override { return m_world; }

private:
    GameObject* lookup(std::string_view path, std::string& error) {
        if (path == "~" || path.starts_with("~/")) {
            if (!m_prefab_root) {
                error = "\"~\" paths only work inside a prefab";
                return nullptr;
            }
            return descend(m_prefab_root, path.substr(1));
        }
        if (path == "." || path.starts_with("./")) return descend(m_holder, path.substr(1));
        if (path == ".." || path.starts_with("../")) {
            GameObject* at = m_holder;
            while (path == ".." || path.starts_with("../")) {
                at = at ? at->parent() : nullptr;
                path = path == ".." ? std::string_view{} : path.substr(3);
            }
            return at ? descend(at, path.empty() ? "" : "/" + std::string(path)) : nullptr;
        }
        return ObjectPath::in(m_scene, path);
    }

    static GameObject* descend(GameObject* from, std::string_view rest) {
        if (rest.empty()) return from;
        if (rest.front() == '/') rest.remove_prefix(1);
        return rest.empty() ? from : ObjectPath::below(*from, rest);
    }

    World& m_world;
    Scene& m_scene;
    GameObject* m_holder;
    GameObject* m_prefab_root;
};

struct PendingComponent {
    Component* component;
    const ComponentDef* def;
    GameObject* object;
};

class Builder {
public:
    Builder(World& world, Scene& scene) : m_world(world), m_scene(scene) {}

    Status build(const std::vector<ObjectDef>& defs) {
        for (const ObjectDef& d : defs) {
            Status s = create(d, nullptr);
            if (!s) return s;
        }
        for (const PendingComponent& p : m_pending) {
            Status s = set_fields(p);
            if (!s) return s;
        }
        for (const PendingComponent& p : m_pending) {
            Status s = p.component->check_fields();
            if (!s) return fail(p.def->where, s.message());
        }
        return Status::ok();
    }

private:
    Status create(const ObjectDef& d, GameObject* parent) {
        // A name ending in "[n]" could never be found by its own path.
        if (ObjectPath::segment(*d.name).value_or(ObjectPath::Segment{}).name != *d.name) {
            return fail(d.where.at("name"), "\"" + *d.name + "\": a name ending in [n] only addresses a prefab's n-th child of that name");
        }
        GameObject& o = m_scene.create_object(*d.name, parent);
        if (d.tag) o.set_tag(*d.tag);
        if (d.active) o.set_active(*d.active);
        Status s = transform(d, o);
        if (!s) return s;
        if (d.instance >= 0) m_instances[d.instance] = &o;
        for (const ComponentDef& c : d.components) {
            Component* added = o.add_component(*c.type);
            if (!added) return fail(c.where, c.type->name() + " cannot be placed in a scene");
            m_pending.push_back({added, &c, &o});
        }
        for (const ObjectDef& child : d.children) {
            s = create(child, &o);
            if (!s) return s;
        }
        return Status::ok();
    }

    Status transform(const ObjectDef& d, GameObject& o) {
        LoadResolver none(m_world, m_scene, &o, nullptr);
        Vec3 v;
        Quat q;
        if (d.position) {
            Status s = vec3_field_type()->from_json(d.position->value, &v, none);
            if (!s) return fail(d.position->where, s.message());
            o.transform().set_local_position(v);
        }
        if (d.rotation) {
            Status s = quat_field_type()->from_json(d.rotation->value, &q, none);
            if (!s) return fail(d.rotation->where, s.message());
            o.transform().set_local_rotation(q);
        }
        if (d.scale) {
            Status s = vec3_field_type()->from_json(d.scale->value, &v, none);
            if (!s) return fail(d.scale->where, s.message());
            o.transform().set_local_scale(v);
        }
        return Status::ok();
    }

    Status set_fields(const PendingComponent& p) {
        for (const FieldDef& fd : p.def->fields) {
            const Field* f = p.def->type->field(fd.name);
            GameObject* root = fd.origin >= 0 ? m_instances[fd.origin] : nullptr;
            LoadResolver resolver(m_world, m_scene, p.object, root);
            Status s = f->type->from_json(fd.value, f->access(p.component), resolver);
            if (!s) return fail(fd.where, s.message());
        }
        // Hooks run once every field is in, so a clamp never sees a range that is still changing.
        for (const FieldDef& fd : p.def->fields) {
            const Field* f = p.def->type->field(fd.name);
            if (f->changed) f->changed(p.component);
        }
        return Status::ok();
    }

    World& m_world;
    Scene& m_scene;
    std::unordered_map<int, GameObject*> m_instances;
    std::vector<PendingComponent> m_pending;
};

}  // namespace

Status SceneLoader::load(const std::filesystem::path& file, Scene& scene) {
    std::string text;
    Status s = read_file(file, text);
    if (!s) return s;
    return load_text(text, file.string(), scene);
}

Status SceneLoader::load_text(const std::string& text, const std::string& name, Scene& scene) {
    json doc;
    Status s = JsonPlace::parse(text, name, doc);
    if (!s) return s;
    std::vector<ObjectDef> defs;
    Parser parser(m_world);
    s = parser.parse_scene(doc, name, defs);
    if (!s) return s;
    Builder builder(m_world, scene);
    return builder.build(defs);
}

}  // namespace engine
