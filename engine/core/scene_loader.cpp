#include "engine/core/scene_loader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <unordered_set>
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

// The JSON pointers of the values the definitions keep, as a tree of segments: a pointer's text is
// worked out only when a message needs it, as tens of thousands are kept and almost none printed.
class Places {
public:
    static constexpr int kDocument = 0;

    // Room for a file of that many bytes, so the list is not moved as it grows (a scene file
    // holds a place for about every seventeen bytes).
    void reserve_for(std::size_t bytes) { m_nodes.reserve(bytes / 16 + 16); }

    int key(int parent, const std::string* key) {
        m_nodes.push_back({parent, -1, key});
        return static_cast<int>(m_nodes.size()) - 1;
    }
    int index(int parent, std::size_t index) {
        m_nodes.push_back({parent, static_cast<int>(index), nullptr});
        return static_cast<int>(m_nodes.size()) - 1;
    }
    std::string pointer(int place) const {
        if (place <= kDocument) return "";
        const Node& n = m_nodes[static_cast<std::size_t>(place)];
        return pointer(n.parent) + "/" + (n.key ? *n.key : std::to_string(n.index));
    }

private:
    struct Node {
        int parent;
        int index;
        const std::string* key;
    };
    std::vector<Node> m_nodes{{-1, -1, nullptr}};
};

// A file read into definitions: its name for messages, the places of what they keep, and the
// keys and values they point at.
struct Source {
    std::string file;
    Places places;
    std::unordered_set<std::string> keys;
    std::deque<json> values;

    const std::string* intern(const std::string& key) { return &*keys.insert(key).first; }
};

struct Where {
    const Source* source = nullptr;
    int place = Places::kDocument;
    const char* missing = nullptr;  // a key named after the place, which may not be there

    Where at(const char* key) const { return {source, place, key}; }
    Status fail(const std::string& what) const {
        const JsonPlace p{source->file, source->places.pointer(place)};
        return (missing ? p.at(missing) : p).fail(what);
    }
};

Status fail(const Where& where, const std::string& what) { return where.fail(what); }

struct FieldDef {
    const Field* field = nullptr;
    const json* value = nullptr;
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
    const json* value = nullptr;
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
    const std::string* name = nullptr;
    const std::string* tag = nullptr;
    std::optional<bool> active;
    std::optional<PropertyDef> position, rotation, scale;
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
    int instance = -1;  // set on the root of a prefab instance
    Where where;
};

// One key of a component and its value, as read.
struct Member {
    const std::string* key;
    const json* value;
    Where where;
};

Status read_file(const std::filesystem::path& file, std::string& text) {
    // Read in one piece into a string of the file's size, as a scene is megabytes; what has no
    // size (a folder) cannot be read.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) return Status::error(file.string() + ": cannot be read");
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (in.bad()) return Status::error(file.string() + ": cannot be read");
    text.resize(static_cast<std::size_t>(in.gcount()));
    return Status::ok();
}

// A prefab read once and reused by every later instance: its definition, the instance numbers
// its parse took, and how far below its root it reaches (objects and prefab inclusions), so a
// reuse deeper in the tree that would pass a limit is parsed afresh to report it in place.
struct ParsedPrefab {
    ObjectDef def;
    int first_instance = 0;
    int instances = 0;
    int levels_below = 0;
    int prefabs_below = -1;  // -1: includes no prefab
};

void renumber(ObjectDef& def, int offset) {
    if (def.instance >= 0) def.instance += offset;
    for (ComponentDef& c : def.components) {
        for (FieldDef& f : c.fields) {
            if (f.origin >= 0) f.origin += offset;
        }
    }
    for (ObjectDef& child : def.children) renumber(child, offset);
}

class Parser;

// Reads a scene or prefab file's values as they are parsed, straight into definitions: only the
// values of fields and transforms are kept as JSON, so no tree of the whole file is ever built.
class DefReader final : public JsonEvents {
public:
    // A scene file into its root definitions.
    DefReader(Parser& parser, Source& source, std::vector<ObjectDef>& roots)
        : m_parser(parser), m_source(source), m_roots(&roots) {}
    // A prefab file into the definition of its root, written in instance origin, as deep as depth.
    DefReader(Parser& parser, Source& source, ObjectDef& root, int origin, Nesting depth)
        : m_parser(parser), m_source(source), m_root(&root), m_root_origin(origin), m_root_depth(depth) {}

    // What stopped the reading (ok when only the text's own fault did, or nothing).
    const Status& status() const { return m_status; }

    bool null() override { return m_capture ? m_capture->null() : scalar(json(nullptr)); }
    bool boolean(bool v) override { return m_capture ? m_capture->boolean(v) : scalar(json(v)); }
    bool integer(std::int64_t v) override { return m_capture ? m_capture->number_integer(v) : scalar(json(v)); }
    bool unsigned_integer(std::uint64_t v) override {
        return m_capture ? m_capture->number_unsigned(v) : scalar(json(v));
    }
    bool real(double v, const std::string& text) override {
        return m_capture ? m_capture->number_float(v, text) : scalar(json(v));
    }
    bool string(std::string& v) override { return m_capture ? m_capture->string(v) : scalar(json(std::move(v))); }
    bool start_object() override;
    bool key(std::string& key) override;
    bool end_object() override;
    bool start_array() override;
    bool end_array() override;

private:
    enum class Kind { Document, Objects, Object, Children, Components, Component };
    struct Frame {
        Frame(Kind k, int p) : kind(k), place(p) {}
        Kind kind;
        int place;
        ObjectDef* object = nullptr;  // Object, Children, Components: the object being read
        int origin = -1;
        Nesting depth;
        std::size_t count = 0;            // arrays: the elements so far
        const std::string* key = nullptr;  // objects: the key whose value comes next
        int key_place = Places::kDocument;
        bool has_objects = false;          // Document
        const json* prefab = nullptr;      // Object
        Where prefab_where;
        std::vector<Member> members;       // Component
    };
    using Capture = nlohmann::detail::json_sax_dom_parser<json>;
    static constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);

    Where where(int place) const { return {&m_source, place, nullptr}; }
    bool stop(Status s) {
        m_status = std::move(s);
        return false;
    }
    // The place of the value that starts now, in the frame on top.
    int value_place();
    const char* refused(const Frame& f, bool array) const;
    const char* root_expected() const { return m_roots ? "expected an object with \"objects\"" : "expected an object"; }
    bool scalar(json value);
    bool begin_capture(bool object, int place);
    bool end_capture();
    bool captured(const json& value, int place);
    bool open_object(int place, ObjectDef& def, int origin, Nesting depth);

    Parser& m_parser;
    Source& m_source;
    std::vector<ObjectDef>* m_roots = nullptr;
    ObjectDef* m_root = nullptr;
    int m_root_origin = -1;
    Nesting m_root_depth;
    std::vector<Frame> m_frames;
    bool m_started = false;
    // A field's or transform's value that is an array or an object, being built.
    std::optional<Capture> m_capture;
    json* m_capture_value = nullptr;
    int m_capture_depth = 0;
    int m_capture_place = Places::kDocument;
    Status m_status = Status::ok();
};

class Parser {
public:
    explicit Parser(World& world) : m_world(world) {}

    Status parse_scene(const std::string& text, const std::string& file, std::vector<ObjectDef>& out) {
        Source& source = m_sources.emplace_back();
        source.file = file;
        source.places.reserve_for(text.size());
        DefReader reader(*this, source, out);
        Status s = JsonPlace::parse(text, file, reader);
        return s ? reader.status() : s;
    }

    World& world() { return m_world; }

    // One key of an object, but for its children and components, which the reader takes apart.
    Status parse_object_key(const std::string& key, const json& value, const Where& where, ObjectDef& out) {
        if (key == "name" || key == "tag") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                return fail(where, "expected a non-empty string");
            }
            (key == "name" ? out.name : out.tag) = &value.get_ref<const std::string&>();
            return Status::ok();
        }
        if (key == "active") {
            if (!value.is_boolean()) return fail(where, "expected true or false");
            out.active = value.get<bool>();
            return Status::ok();
        }
        if (key == "position" || key == "rotation" || key == "scale") {
            PropertyDef p{&value, where};
            (key == "position" ? out.position : key == "rotation" ? out.rotation : out.scale) = p;
            return Status::ok();
        }
        return fail(where, "unknown key \"" + key + "\"");
    }

    // A component from its keys; they are taken in name order, as a scene always has been.
    Status parse_component(std::vector<Member>& members, const Where& where, int origin, ComponentDef& out) {
        std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return *a.key < *b.key; });
        out.where = where;
        auto type_it = std::find_if(members.begin(), members.end(), [](const Member& m) { return *m.key == "type"; });
        if (type_it == members.end() || !type_it->value->is_string()) {
            return fail(where.at("type"), "a component needs a \"type\"");
        }
        const std::string& type = type_it->value->get_ref<const std::string&>();
        out.type = m_world.types().find(type);
        if (!out.type) return fail(type_it->where, "unknown component \"" + type + "\"");
        out.fields.reserve(members.size() - 1);
        for (const Member& m : members) {
            const std::string& key = *m.key;
            const json& value = *m.value;
            if (key == "type") continue;
            if (key == "$nth") {
                if (!value.is_number_integer() || value.get<int>() < 1) return fail(m.where, "expected 1 or more");
                out.nth = value.get<int>();
                continue;
            }
            const Field* f = out.type->field(key);
            if (!f) return fail(m.where, type + " has no field \"" + key + "\"");
            if (f->read_only) return fail(m.where, type + "." + key + " is read-only");
            out.fields.push_back({f, &value, origin, m.where});
        }
        return Status::ok();
    }

    // An object read whole: its prefab under it, and the checks that need all its keys.
    Status finish_object(ObjectDef& def, const json* prefab, const Where& prefab_where, Nesting depth) {
        if (prefab) return apply_prefab(*prefab, prefab_where, def, depth);
        if (!def.name) return fail(def.where, "an object needs a \"name\"");
        return Status::ok();
    }

    Status check_depth(const Where& where, Nesting depth) {
        if (depth.level > kMaxObjectDepth) {
            return fail(where, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        }
        m_deepest_level = std::max(m_deepest_level, depth.level);
        return Status::ok();
    }

private:
    Status apply_prefab(const json& name_json, const Where& where, ObjectDef& overrides, Nesting depth) {
        if (!name_json.is_string()) return fail(where, "expected a prefab name");
        const std::string& name = name_json.get_ref<const std::string&>();
        if (depth.prefabs >= kMaxPrefabDepth) return fail(where, "prefab \"" + name + "\" includes itself");
        m_deepest_prefabs = std::max(m_deepest_prefabs, depth.prefabs);
        ObjectDef base;
        Status s = instance_of(name, where, depth.inside_prefab(), base);
        if (!s) return s;
        s = merge(base, std::move(overrides));
        if (!s) return s;
        overrides = std::move(base);
        return Status::ok();
    }

    // A fresh copy of the prefab's definition with its own instance numbers, as deep as inner.
    Status instance_of(const std::string& name, const Where& where, Nesting inner, ObjectDef& out) {
        auto cached = m_parsed.find(name);
        if (cached != m_parsed.end() && fits(cached->second, inner)) {
            const ParsedPrefab& p = cached->second;
            out = p.def;
            renumber(out, m_next_instance - p.first_instance);
            m_next_instance += p.instances;
            m_deepest_level = std::max(m_deepest_level, inner.level + p.levels_below);
            if (p.prefabs_below >= 0) m_deepest_prefabs = std::max(m_deepest_prefabs, inner.prefabs + p.prefabs_below);
            return Status::ok();
        }
        const std::string* text = nullptr;
        std::string file;
        Status s = prefab_text(name, where, text, file);
        if (!s) return s;
        const int outer_level = m_deepest_level;
        const int outer_prefabs = m_deepest_prefabs;
        m_deepest_level = inner.level;
        m_deepest_prefabs = inner.prefabs - 1;
        ParsedPrefab p;
        p.first_instance = m_next_instance++;
        Source& source = m_sources.emplace_back();
        source.file = file;
        source.places.reserve_for(text->size());
        DefReader reader(*this, source, out, p.first_instance, inner);
        s = JsonPlace::parse(*text, file, reader);
        if (s) s = reader.status();
        p.instances = m_next_instance - p.first_instance;
        p.levels_below = m_deepest_level - inner.level;
        p.prefabs_below = m_deepest_prefabs - inner.prefabs;
        m_deepest_level = std::max(outer_level, m_deepest_level);
        m_deepest_prefabs = std::max(outer_prefabs, m_deepest_prefabs);
        if (!s) return s;
        out.instance = p.first_instance;
        if (cached == m_parsed.end()) {
            p.def = out;
            m_parsed.emplace(name, std::move(p));
        }
        return Status::ok();
    }

    static bool fits(const ParsedPrefab& p, Nesting inner) {
        if (inner.level + p.levels_below > kMaxObjectDepth) return false;
        return p.prefabs_below < 0 || inner.prefabs + p.prefabs_below < kMaxPrefabDepth;
    }

    Status prefab_text(const std::string& name, const Where& where, const std::string*& text, std::string& file) {
        const std::filesystem::path path = m_world.assets_dir() / "prefabs" / (name + ".json");
        file = path.string();
        auto it = m_prefab_texts.find(name);
        if (it == m_prefab_texts.end()) {
            if (name.find("..") != std::string::npos || name.empty()) return fail(where, "bad prefab name \"" + name + "\"");
            std::string read;
            if (!read_file(path, read)) return fail(where, "no prefab \"" + name + "\" (" + file + ")");
            it = m_prefab_texts.emplace(name, std::move(read)).first;
        }
        text = &it->second;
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
            const std::string* name = base.children[match].name;
            s = merge(base.children[match], std::move(child));
            if (!s) return s;
            base.children[match].name = name;  // "Flag[2]" addresses the child, it does not rename it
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
            if (!base.children[i].name || *base.children[i].name != seg->name) continue;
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
                auto it = std::find_if(b.fields.begin(), b.fields.end(), [&](const FieldDef& x) { return x.field == f.field; });
                if (it != b.fields.end()) {
                    *it = f;
                } else {
                    b.fields.push_back(f);
                }
            }
            return;
        }
        base.components.push_back(std::move(over));
    }

    World& m_world;
    // Every file read, kept while the definitions that point into them are built.
    std::deque<Source> m_sources;
    std::unordered_map<std::string, std::string> m_prefab_texts;
    std::unordered_map<std::string, ParsedPrefab> m_parsed;
    int m_next_instance = 0;
    // The deepest object level and prefab inclusion reached so far, for what a reuse may reach.
    int m_deepest_level = 0;
    int m_deepest_prefabs = -1;
};

int DefReader::value_place() {
    Frame& f = m_frames.back();
    if (f.kind == Kind::Objects || f.kind == Kind::Children || f.kind == Kind::Components) {
        return m_source.places.index(f.place, f.count++);
    }
    return f.key_place;
}

// What a value that is not an object may not stand for; nullptr where it is welcome.
const char* DefReader::refused(const Frame& f, bool array) const {
    switch (f.kind) {
        case Kind::Objects:
        case Kind::Children: return "expected an object";
        case Kind::Components: return "expected a component object";
        case Kind::Document: return *f.key == "objects" && !array ? "expected an array of objects" : nullptr;
        case Kind::Object:
            if (*f.key == "children" && !array) return "expected an array of objects";
            if (*f.key == "components" && !array) return "expected an array of components";
            return nullptr;
        case Kind::Component: return nullptr;
    }
    return nullptr;
}

bool DefReader::scalar(json value) {
    if (m_frames.empty()) return stop(fail(where(Places::kDocument), root_expected()));
    const int place = value_place();
    if (const char* what = refused(m_frames.back(), false)) return stop(fail(where(place), what));
    return captured(m_source.values.emplace_back(std::move(value)), place);
}

bool DefReader::start_object() {
    if (m_capture) {
        ++m_capture_depth;
        return m_capture->start_object(kUnknownSize);
    }
    if (m_frames.empty()) {
        if (m_roots) {
            m_frames.emplace_back(Kind::Document, Places::kDocument);
            return true;
        }
        return open_object(Places::kDocument, *m_root, m_root_origin, m_root_depth);
    }
    Frame& f = m_frames.back();
    const int place = value_place();
    switch (f.kind) {
        case Kind::Objects: return open_object(place, m_roots->emplace_back(), -1, Nesting{});
        case Kind::Children: return open_object(place, f.object->children.emplace_back(), f.origin, f.depth);
        case Kind::Components: {
            Frame component{Kind::Component, place};
            component.object = f.object;
            component.origin = f.origin;
            m_frames.push_back(std::move(component));
            return true;
        }
        default: break;
    }
    if (const char* what = refused(f, false)) return stop(fail(where(place), what));
    return begin_capture(true, place);
}

bool DefReader::start_array() {
    if (m_capture) {
        ++m_capture_depth;
        return m_capture->start_array(kUnknownSize);
    }
    if (m_frames.empty()) return stop(fail(where(Places::kDocument), root_expected()));
    Frame& f = m_frames.back();
    const int place = value_place();
    if (const char* what = refused(f, true)) return stop(fail(where(place), what));
    Frame list{Kind::Objects, place};
    list.object = f.object;
    list.origin = f.origin;
    if (f.kind == Kind::Document && *f.key == "objects") {
        m_frames.push_back(std::move(list));
        return true;
    }
    if (f.kind == Kind::Object && (*f.key == "children" || *f.key == "components")) {
        list.kind = *f.key == "children" ? Kind::Children : Kind::Components;
        list.depth = f.depth.child();
        m_frames.push_back(std::move(list));
        return true;
    }
    return begin_capture(false, place);
}

bool DefReader::key(std::string& key) {
    if (m_capture) return m_capture->key(key);
    Frame& f = m_frames.back();
    f.key = m_source.intern(key);
    f.key_place = m_source.places.key(f.place, f.key);
    if (f.kind == Kind::Document && key != "objects" && key != "name") {
        return stop(fail(where(f.key_place), "unknown key \"" + key + "\""));
    }
    if (f.kind == Kind::Document && key == "objects") f.has_objects = true;
    return true;
}

bool DefReader::end_object() {
    if (m_capture) {
        m_capture->end_object();
        return end_capture();
    }
    Frame f = std::move(m_frames.back());
    m_frames.pop_back();
    Status s = Status::ok();
    if (f.kind == Kind::Document && !f.has_objects) {
        s = fail(where(Places::kDocument).at("objects"), "expected an array of objects");
    } else if (f.kind == Kind::Object) {
        s = m_parser.finish_object(*f.object, f.prefab, f.prefab_where, f.depth);
    } else if (f.kind == Kind::Component) {
        ComponentDef c;
        s = m_parser.parse_component(f.members, where(f.place), f.origin, c);
        if (s) f.object->components.push_back(std::move(c));
    }
    return s ? true : stop(std::move(s));
}

bool DefReader::end_array() {
    if (m_capture) {
        m_capture->end_array();
        return end_capture();
    }
    m_frames.pop_back();
    return true;
}

bool DefReader::begin_capture(bool object, int place) {
    m_capture_value = &m_source.values.emplace_back();
    m_capture.emplace(*m_capture_value, false);
    m_capture_depth = 1;
    m_capture_place = place;
    return object ? m_capture->start_object(kUnknownSize) : m_capture->start_array(kUnknownSize);
}

bool DefReader::end_capture() {
    if (--m_capture_depth > 0) return true;
    m_capture.reset();
    return captured(*m_capture_value, m_capture_place);
}

bool DefReader::captured(const json& value, int place) {
    Frame& f = m_frames.back();
    const Where at = where(place);
    if (f.kind == Kind::Component) {
        f.members.push_back({f.key, &value, at});
        return true;
    }
    if (f.kind != Kind::Object) return true;  // the scene's own "name" is for people
    if (*f.key == "prefab") {
        f.prefab = &value;
        f.prefab_where = at;
        return true;
    }
    Status s = m_parser.parse_object_key(*f.key, value, at, *f.object);
    return s ? true : stop(std::move(s));
}

bool DefReader::open_object(int place, ObjectDef& def, int origin, Nesting depth) {
    def.where = where(place);
    Status s = m_parser.check_depth(def.where, depth);
    if (!s) return stop(std::move(s));
    Frame f{Kind::Object, place};
    f.object = &def;
    f.origin = origin;
    f.depth = depth;
    m_frames.push_back(std::move(f));
    return true;
}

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

    // Takes the definitions apart as it goes: once a root's objects stand, only its components'
    // definitions are still needed, so the rest is let go before the next root is built.
    Status build(std::vector<ObjectDef>& defs) {
        for (ObjectDef& d : defs) {
            Status s = create(d, nullptr);
            if (!s) return s;
            d = ObjectDef{};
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
    Status create(ObjectDef& d, GameObject* parent) {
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
        for (ComponentDef& c : d.components) {
            Component* added = o.add_component(*c.type);
            if (!added) return fail(c.where, c.type->name() + " cannot be placed in a scene");
            m_pending.push_back({added, &m_components.emplace_back(std::move(c)), &o});
        }
        for (ObjectDef& child : d.children) {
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
            Status s = vec3_field_type()->from_json(*d.position->value, &v, none);
            if (!s) return fail(d.position->where, s.message());
            o.transform().set_local_position(v);
        }
        if (d.rotation) {
            Status s = quat_field_type()->from_json(*d.rotation->value, &q, none);
            if (!s) return fail(d.rotation->where, s.message());
            o.transform().set_local_rotation(q);
        }
        if (d.scale) {
            Status s = vec3_field_type()->from_json(*d.scale->value, &v, none);
            if (!s) return fail(d.scale->where, s.message());
            o.transform().set_local_scale(v);
        }
        return Status::ok();
    }

    Status set_fields(const PendingComponent& p) {
        for (const FieldDef& fd : p.def->fields) {
            const Field* f = fd.field;
            GameObject* root = fd.origin >= 0 ? m_instances[fd.origin] : nullptr;
            LoadResolver resolver(m_world, m_scene, p.object, root);
            Status s = f->type->from_json(*fd.value, f->access(p.component), resolver);
            if (!s) return fail(fd.where, s.message());
        }
        // Hooks run once every field is in, so a clamp never sees a range that is still changing.
        for (const FieldDef& fd : p.def->fields) {
            const Field* f = fd.field;
            if (f->changed) f->changed(p.component);
        }
        return Status::ok();
    }

    World& m_world;
    Scene& m_scene;
    std::unordered_map<int, GameObject*> m_instances;
    std::deque<ComponentDef> m_components;
    std::vector<PendingComponent> m_pending;
};

}  // namespace

namespace {

// Parses text, then builds the scene; owned (the text itself, when the load read it) is let go
// before the build.
Status parse_and_build(World& world, const std::string& text, std::string* owned, const std::string& name,
                       Scene& scene) {
    // The definitions point into what the parser keeps of every file, so it outlives the build.
    std::vector<ObjectDef> defs;
    Parser parser(world);
    Status s = parser.parse_scene(text, name, defs);
    if (!s) return s;
    if (owned) std::string().swap(*owned);
    Builder builder(world, scene);
    return builder.build(defs);
}

}  // namespace

Status SceneLoader::load(const std::filesystem::path& file, Scene& scene) {
    std::string text;
    Status s = read_file(file, text);
    if (!s) return s;
    return parse_and_build(m_world, text, &text, file.string(), scene);
}

Status SceneLoader::load_text(const std::string& text, const std::string& name, Scene& scene) {
    return parse_and_build(m_world, text, nullptr, name, scene);
}

}  // namespace engine
