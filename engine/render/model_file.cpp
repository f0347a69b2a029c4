/*
 * Parses model JSON into a Model, checking each value as it is read. ModelFile::load reads the
 * text and hands it to parse, which reads the materials first and then the parts, because a part
 * names its material and is stored with that material's index. read_part sends the shape's object
 * to one of four readers through kTools. Every reader returns at its first fault, with a JsonPlace
 * that has followed the keys and indices down to it, and the caller's Model is assigned only after
 * everything has passed.
 */
#include "engine/render/model_file.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/json_place.h"
#include "engine/render/mesh_tools.h"

namespace engine {
namespace {

using nlohmann::json;

// Both limits are allowed values. The type test comes first because get<double>() throws on a
// value that is not a number. On failure out keeps what it had.
Status read_number(const json& j, const JsonPlace& at, double low, double high, double& out) {
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < low || j.get<double>() > high) {
        return at.fail("expected a number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    out = j.get<double>();
    return Status::ok();
}

// Fills out only once all three numbers pass, so a bad third number leaves the old vector whole. A
// wrong shape is reported at the array, a wrong number at its own index.
Status read_vec3(const json& j, const JsonPlace& at, bool positive, Vec3& out) {
    const char* what = positive ? "expected three positive numbers" : "expected three numbers";
    if (!j.is_array() || j.size() != 3) return at.fail(what);
    double v[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) return at.at(i).fail(what);
        v[i] = j[i].get<double>();
        if (positive && v[i] <= 0) return at.at(i).fail(what);
    }
    out = {v[0], v[1], v[2]};
    return Status::ok();
}

// Appends to out, so the caller passes an empty list. With radii set, x is a distance from the
// axis and may be 0 but not negative; an extrusion outline passes false because its x may lie on
// either side of the origin.
Status read_points(const json& j, const JsonPlace& at, std::size_t fewest, bool radii, std::vector<Vec2>& out) {
    const std::string what = "expected a list of at least " + std::to_string(fewest) + " [x, y] points";
    if (!j.is_array() || j.size() < fewest) return at.fail(what);
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& p = j[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
            !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>())) {
            return at.at(i).fail("expected an [x, y] point");
        }
        if (radii && p[0].get<double>() < 0) return at.at(i).at(0).fail("a radius cannot be negative");
        out.push_back({p[0].get<double>(), p[1].get<double>()});
    }
    return Status::ok();
}

// Accepts integers only, so 16.0 is refused although it is whole. The range is tested as long long
// before narrowing to int, so a huge number cannot wrap into the allowed range.
Status read_segments(const json& j, const JsonPlace& at, int& out) {
    if (!j.is_number_integer() || j.get<long long>() < 3 || j.get<long long>() > 128) {
        return at.fail("expected a whole number from 3 to 128");
    }
    out = j.get<int>();
    return Status::ok();
}

// Unrecognised keys are errors rather than being skipped, so a misspelt parameter cannot silently
// leave its default in place.
Status unknown(const JsonPlace& at, const std::string& known) { return at.fail("unknown entry (known: " + known + ")"); }

// Keys left out keep ModelPart's defaults, so an empty box object gives a sharp 1 x 1 x 1 box. The
// other shape readers treat their optional keys the same way.
Status read_box(const json& j, const JsonPlace& at, ModelPart& part) {
    part.tool = ModelTool::Box;
    for (const auto& [key, v] : j.items()) {
        const JsonPlace here = at.at(key);
        Status s = Status::ok();
        if (key == "size") s = read_vec3(v, here, true, part.size);
        else if (key == "bevel") s = read_number(v, here, 0, 1e3, part.bevel);
        else s = unknown(here, "size, bevel");
        if (!s) return s;
    }
    return Status::ok();
}

Status read_cylinder(const json& j, const JsonPlace& at, ModelPart& part) {
    part.tool = ModelTool::Cylinder;
    // Remembers whether topRadius was written, since its value alone cannot tell a given 0.5 from
    // the default 0.5.
    bool top_given = false;
    for (const auto& [key, v] : j.items()) {
        const JsonPlace here = at.at(key);
        Status s = Status::ok();
        if (key == "radius") s = read_number(v, here, 1e-4, 1e3, part.radius);
        else if (key == "topRadius") s = read_number(v, here, 0, 1e3, part.top_radius), top_given = true;
        else if (key == "height") s = read_number(v, here, 1e-4, 1e3, part.height);
        else if (key == "segments") s = read_segments(v, here, part.segments);
        else if (key == "caps") s = v.is_boolean() ? (part.caps = v.get<bool>(), Status::ok()) : here.fail("expected true or false");
        else s = unknown(here, "radius, topRadius, height, segments, caps");
        if (!s) return s;
    }
    // Without topRadius the sides are straight: a radius of 2 gives a top of 2, not the default
    // 0.5. This waits until after the loop so that the order of the keys does not matter.
    if (!top_given) part.top_radius = part.radius;
    return Status::ok();
}

Status read_lathe(const json& j, const JsonPlace& at, ModelPart& part) {
    part.tool = ModelTool::Lathe;
    for (const auto& [key, v] : j.items()) {
        const JsonPlace here = at.at(key);
        Status s = Status::ok();
        if (key == "profile") s = read_points(v, here, 2, true, part.points);
        else if (key == "segments") s = read_segments(v, here, part.segments);
        else s = unknown(here, "profile, segments");
        if (!s) return s;
    }
    // read_points accepts no fewer than two points, so an empty list here means the key was
    // absent.
    if (part.points.empty()) return at.fail("a lathe needs a \"profile\"");
    return Status::ok();
}

Status read_extrude(const json& j, const JsonPlace& at, ModelPart& part) {
    part.tool = ModelTool::Extrude;
    for (const auto& [key, v] : j.items()) {
        const JsonPlace here = at.at(key);
        Status s = Status::ok();
        if (key == "outline") s = read_points(v, here, 3, false, part.points);
        else if (key == "depth") s = read_number(v, here, 1e-4, 1e3, part.depth);
        else if (key == "bevel") s = read_number(v, here, 0, 1e3, part.bevel);
        else s = unknown(here, "outline, depth, bevel");
        if (!s) return s;
    }
    if (part.points.empty()) return at.fail("an extrusion needs an \"outline\"");
    // signed_area2 gives twice the area, negative for a clockwise outline, so the size is compared
    // and either winding passes. Points on one line, such as (0,0), (1,1), (2,2), give 0 and are
    // refused.
    if (std::abs(mesh_tools::signed_area2(part.points)) < 1e-9) return at.at("outline").fail("the outline encloses no area");
    return Status::ok();
}

// Pairs a shape's JSON key with the function that reads its parameters, so read_part can treat all
// shapes alike.
struct Tool {
    const char* key;
    Status (*read)(const json&, const JsonPlace&, ModelPart&);
};

// A new shape needs an entry here, a ModelTool value with its case in shape(), and its key added
// to the messages in read_part.
constexpr Tool kTools[] = {{"box", read_box}, {"cylinder", read_cylinder}, {"lathe", read_lathe}, {"extrude", read_extrude}};

// Reads one part into a freshly defaulted ModelPart. The model must already hold its materials,
// since their names are looked up here.
Status read_part(const json& j, const JsonPlace& at, const Model& model, ModelPart& part) {
    if (!j.is_object()) return at.fail("expected a part (an object)");
    int tools = 0;
    bool has_material = false;
    for (const auto& [key, v] : j.items()) {
        const JsonPlace here = at.at(key);
        Status s = Status::ok();
        const Tool* tool = nullptr;
        for (const Tool& t : kTools) {
            if (key == t.key) tool = &t;
        }
        if (tool) {
            // Shape readers share fields of the same part, such as points, bevel and segments, so
            // a second shape would overwrite the tool and mix its parameters with the first.
            if (++tools > 1) return here.fail("a part is one shape: box, cylinder, lathe or extrude");
            s = v.is_object() ? tool->read(v, here, part) : here.fail("expected the shape's parameters (an object)");
        } else if (key == "name") {
            // The name is checked but not stored; ModelPart has no field for it.
            s = v.is_string() ? Status::ok() : here.fail("expected a name");
        } else if (key == "position") {
            s = read_vec3(v, here, false, part.position);
        } else if (key == "rotation") {
            s = read_vec3(v, here, false, part.rotation);
        } else if (key == "scale") {
            s = read_vec3(v, here, false, part.scale);
            // Model::place divides by each component to transform normals, so 0 is refused.
            // Negative values are allowed and mirror the shape.
            if (s && (part.scale.x == 0 || part.scale.y == 0 || part.scale.z == 0)) s = here.fail("a scale cannot be 0");
        } else if (key == "mirror") {
            s = v.is_boolean() ? (part.mirror = v.get<bool>(), Status::ok()) : here.fail("expected true or false");
        } else if (key == "material") {
            has_material = true;
            // Starts as a failure that only a matching name clears. A value that is not a string
            // never enters the loop, so it gets the same message.
            s = here.fail("no material of that name in \"materials\"");
            for (std::size_t i = 0; v.is_string() && i < model.material_names.size(); ++i) {
                // The index found in material_names is also valid for materials, because parse
                // fills both lists together.
                if (model.material_names[i] == v.get<std::string>()) part.material = i, s = Status::ok();
            }
        } else {
            s = unknown(here, "box, cylinder, lathe, extrude, name, position, rotation, scale, mirror, material");
        }
        if (!s) return s;
    }
    if (tools == 0) return at.fail("a part needs a shape: box, cylinder, lathe or extrude");
    if (!has_material) return at.fail("a part needs a \"material\"");
    return Status::ok();
}

// Reads one named material; keys left out keep the defaults that Material itself sets.
Status read_material(const json& j, const JsonPlace& at, Material& out) {
    if (!j.is_object()) return at.fail("expected a material (an object)");
    for (const auto& [key, v] : j.items()) {
        const JsonPlace here = at.at(key);
        Status s = Status::ok();
        if (key == "color") {
            if (!v.is_array() || v.size() < 3 || v.size() > 4) return here.fail("expected [r, g, b] or [r, g, b, a] from 0 to 1");
            // Alpha starts at 1, so [0.2, 0.4, 0.6] is read as the opaque colour (0.2, 0.4, 0.6,
            // 1).
            double c[4] = {1, 1, 1, 1};
            // Stops at the first bad channel. The colour is still assigned on the next line, but
            // the failed status makes parse drop the whole material.
            for (std::size_t i = 0; i < v.size() && s; ++i) s = read_number(v[i], here.at(i), 0, 1, c[i]);
            out.color = {c[0], c[1], c[2], c[3]};
        } else if (key == "emission") {
            // read_number writes a double, so the value goes through a local before it is narrowed
            // to the float field.
            double e = 0;
            s = read_number(v, here, 0, 1, e);
            out.emission = static_cast<float>(e);
        } else if (key == "mainTexture") {
            s = v.is_string() ? (out.mainTexture = v.get<std::string>(), Status::ok()) : here.fail("expected a texture name");
        } else {
            s = unknown(here, "color, emission, mainTexture");
        }
        if (!s) return s;
    }
    return Status::ok();
}

}  // namespace

// Builds into a local Model and moves it to out as the last step, so a fault anywhere leaves the
// caller's model as it was. file is used only to name the source in messages.
Status ModelFile::parse(const std::string& text, const std::string& file, Model& out) {
    json root;
    Status s = JsonPlace::parse(text, file, root);
    if (!s) return s;
    const JsonPlace at{file, ""};
    if (!root.is_object()) return at.fail("expected a model (an object with \"materials\" and \"parts\")");
    for (const auto& [key, v] : root.items()) {
        // Checked before anything is read, so a misspelt section is reported by its own name
        // rather than as a missing one.
        if (key != "materials" && key != "parts") return unknown(at.at(key), "materials, parts");
    }
    Model model;
    const auto materials = root.find("materials");
    if (materials == root.end() || !materials->is_object() || materials->empty()) {
        return at.at("materials").fail("expected an object of named materials");
    }
    // nlohmann's json keeps object keys sorted, so materials are numbered by name and not by their
    // place in the file: "paint" written before "glass" still gets index 1, and glass 0.
    // Model::build returns its meshes in this order.
    for (const auto& [name, v] : materials->items()) {
        Material m;
        s = read_material(v, at.at("materials").at(name), m);
        if (!s) return s;
        // Both lists grow together, so that one index serves the name and the material.
        model.material_names.push_back(name);
        model.materials.push_back(m);
    }
    const auto parts = root.find("parts");
    if (parts == root.end() || !parts->is_array() || parts->empty()) return at.at("parts").fail("expected a list of parts");
    for (std::size_t i = 0; i < parts->size(); ++i) {
        // A new part each time, so nothing carries over from the one before, and the point lists
        // start empty as read_points expects.
        ModelPart part;
        s = read_part((*parts)[i], at.at("parts").at(i), model, part);
        if (!s) return s;
        model.parts.push_back(std::move(part));
    }
    out = std::move(model);
    return Status::ok();
}

// Reads the whole file in binary mode, so the parser sees its bytes unchanged, and passes the path
// along so that faults name the file.
Status ModelFile::load(const std::filesystem::path& file, Model& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Status::error(file.string() + ": cannot be read");
    std::ostringstream buf;
    buf << in.rdbuf();
    return parse(buf.str(), file.string(), out);
}

}  // namespace engine
