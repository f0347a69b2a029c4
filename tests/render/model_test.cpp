// Mesh tools and models: every shape is a closed solid wound outwards with the volume and extent
// its parameters give; a model merges its parts per material, mirrors and scales keep solids
// solid; model files name the file and the place of a fault; every shipped model builds.
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/mesh_tools.h"
#include "engine/render/model.h"
#include "engine/render/model_file.h"
#include "engine/render/model_library.h"

namespace {

using engine::MeshData;
using engine::Vec2;
using engine::Vec3;
namespace tools = engine::mesh_tools;

// Builds meshes and measures them by geometry instead of comparing stored vertices. A mesh is read
// as a plain list of triangles, three vertices after another, and the helpers work out its volume,
// closedness, normals and corners from that. The tests go from the single shapes of mesh_tools to
// parts placed and merged by Model, then to models read by ModelFile and found by ModelLibrary.
// The volume means something only for a closed mesh, which is why closedness is checked alongside
// it.
Vec3 at(const float (&p)[3]) { return {p[0], p[1], p[2]}; }

// Signed volume by the divergence theorem: positive only for a solid wound outwards.
double volume(const MeshData& m) {
    double v = 0;
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap to a huge number
    // for an empty mesh.
    for (std::size_t i = 0; i + 2 < m.size(); i += 3) {
        // A triangle and the origin span a tetrahedron of signed volume a . (b x c) / 6. Over a
        // closed mesh the parts outside the solid cancel, so the solid may lie anywhere relative
        // to the origin.
        v += at(m[i].position).dot(at(m[i + 1].position).cross(at(m[i + 2].position))) / 6;
    }
    return v;
}

// Closed: every edge a -> b of a triangle is met by an edge b -> a of another.
bool closed(const MeshData& m) {
    // Positions are rounded to steps of 1/10000, so 0.5 becomes 5000. Two faces may compute the
    // same corner with slightly different rounding, and comparing raw floats would then report a
    // gap.
    auto key = [](const float (&p)[3]) {
        return std::make_tuple(std::lround(p[0] * 1e4), std::lround(p[1] * 1e4), std::lround(p[2] * 1e4));
    };
    // The decltype operands are not evaluated, so m[0] is not read here even when the mesh is
    // empty.
    std::map<std::pair<decltype(key(m[0].position)), decltype(key(m[0].position))>, int> edges;
    for (std::size_t i = 0; i + 2 < m.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const auto a = key(m[i + k].position), b = key(m[i + (k + 1) % 3].position);
            // A directed edge adds one to itself and takes one from its reverse, so a neighbour
            // running the other way brings both to 0. A missing neighbour leaves 1 and -1, and two
            // triangles that run the same way along an edge leave 2 and -2. An edge whose ends
            // round to the same point cancels itself.
            ++edges[{a, b}];
            --edges[{b, a}];
        }
    }
    for (const auto& [edge, count] : edges) {
        if (count != 0) return false;
    }
    // An empty mesh gets here too and counts as closed, so a caller has to rule that out first.
    return true;
}

// Every normal is of unit length and on the side the triangle faces.
bool normals_face_out(const MeshData& m) {
    for (std::size_t i = 0; i + 2 < m.size(); i += 3) {
        // Left unnormalised because just the sign of the dot product is used. A triangle without
        // area gives a zero vector, and the test below then fails it.
        const Vec3 face = (at(m[i + 1].position) - at(m[i].position)).cross(at(m[i + 2].position) - at(m[i].position));
        for (int k = 0; k < 3; ++k) {
            const Vec3 n = at(m[i + k].normal);
            if (std::abs(n.length() - 1) > 1e-4 || n.dot(face) <= 0) return false;
        }
    }
    return true;
}

// Gives the largest x, y and z over the mesh, or the smallest when high is false; the three may
// come from different vertices. The mesh must not be empty, as at(0) throws then.
Vec3 extent(const MeshData& m, bool high) {
    Vec3 e = at(m.at(0).position);
    for (const auto& v : m) {
        const Vec3 p = at(v.position);
        e = high ? Vec3{std::max(e.x, p.x), std::max(e.y, p.y), std::max(e.z, p.z)}
                 : Vec3{std::min(e.x, p.x), std::min(e.y, p.y), std::min(e.z, p.z)};
    }
    return e;
}

// The area of a regular n-sided polygon with its corners on the circle, made of n triangles of r *
// r * sin(2 pi / n) / 2. For r = 0.5 and n = 32 it is about 0.780, where the true circle has
// 0.785; the meshes have flat sides, so the circle's area would miss the tolerance.
double polygon_area(double r, int n) { return n / 2.0 * r * r * std::sin(2 * std::numbers::pi / n); }

TEST(MeshTools, ShapesAreClosedOutwardSolidsOfTheirSize) {
    const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // concave, area 3
    // The same outline in reverse. Both directions must give an outward solid, so the tool may not
    // take the winding from the order of the points.
    const std::vector<Vec2> ell_clockwise(ell.rbegin(), ell.rend());
    const std::vector<Vec2> bottle{{0, 0}, {0.5, 0}, {0.5, 1}, {0.2, 1.4}, {0.2, 1.8}, {0, 1.8}};
    const std::vector<Vec2> bottle_down(bottle.rbegin(), bottle.rend());
    struct Case {
        const char* name;
        MeshData mesh;
        double volume;  // negative: less than the absolute value, more than 40% of it
        Vec3 high;
    };
    // The exact volumes follow from the sizes: the ell's area 3 times depth 2 is 6, and the cone's
    // height 3 cancels the third in its formula, leaving the base area. Bevels and the narrowing
    // bottle are bounded by the plain solid around them instead. The bevel of 5 is far more than
    // half of any side, yet the box must keep its full extent.
    const Case cases[] = {
        {"sharp box", tools::bevel_box({2, 1, 3}, 0), 6, {1, 0.5, 1.5}},
        {"bevelled box", tools::bevel_box({2, 1, 3}, 0.1), -6, {1, 0.5, 1.5}},
        {"over-bevelled box", tools::bevel_box({2, 1, 3}, 5), -6, {1, 0.5, 1.5}},
        {"cylinder", tools::cylinder(0.5, 0.5, 2, 32, true), polygon_area(0.5, 32) * 2, {0.5, 1, 0.5}},
        {"cone", tools::cylinder(0.5, 0, 3, 24, true), polygon_area(0.5, 24), {0.5, 1.5, 0.5}},
        {"lathe", tools::lathe(bottle, 24), -(polygon_area(0.5, 24) * 1.8), {0.5, 1.8, 0.5}},
        {"lathe listed downwards", tools::lathe(bottle_down, 24), -(polygon_area(0.5, 24) * 1.8), {0.5, 1.8, 0.5}},
        {"concave extrusion", tools::extrude(ell, 2, 0), 6, {2, 2, 1}},
        {"clockwise extrusion", tools::extrude(ell_clockwise, 2, 0), 6, {2, 2, 1}},
        {"bevelled extrusion", tools::extrude(ell, 2, 0.1), -6, {2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked first because an empty mesh would pass the closed and normals checks, and extent
        // would throw on it.
        ASSERT_FALSE(c.mesh.empty());
        EXPECT_EQ(c.mesh.size() % 3, 0u);
        EXPECT_TRUE(closed(c.mesh));
        EXPECT_TRUE(normals_face_out(c.mesh));
        const double v = volume(c.mesh);
        if (c.volume > 0) {
            EXPECT_NEAR(v, c.volume, 1e-3 * c.volume);
        } else {
            EXPECT_LT(v, -c.volume);
            // With -6 in the table the volume must lie between 2.4 and 6, so a bevel has to remove
            // something but cannot eat up the solid.
            EXPECT_GT(v, -0.4 * c.volume);
        }
        // The high corner also fixes where the origin lies: a cylinder of height 2 reaches y = 1
        // because it is centred, while the lathe keeps its profile heights and reaches 1.8.
        const Vec3 high = extent(c.mesh, true);
        EXPECT_NEAR(high.x, c.high.x, 1e-4);
        EXPECT_NEAR(high.y, c.high.y, 1e-4);
        EXPECT_NEAR(high.z, c.high.z, 1e-4);
    }
}

TEST(MeshTools, RoundSidesShadeSmoothAndEdgesStayHard) {
    // A cylinder's side normals are radial (smooth); its cap normals point straight up or down.
    const MeshData m = tools::cylinder(1, 1, 2, 16, true);
    // Both groups are counted so that the test cannot pass with the sides or the caps missing.
    int side = 0, cap = 0;
    for (const auto& v : m) {
        const Vec3 p = at(v.position), n = at(v.normal);
        if (std::abs(n.y) > 0.999) {
            ++cap;
        } else {
            ++side;
            // For unit vectors a dot product of 1 means the same direction. Flat shading would
            // fail: with 16 sides a face normal is 11.25 degrees off the radius at its corners,
            // which gives about 0.981.
            EXPECT_NEAR(n.dot(Vec3{p.x, 0, p.z}.normalized()), 1, 1e-4);
        }
    }
    EXPECT_GT(side, 0);
    EXPECT_GT(cap, 0);
    // Open: the sides alone.
    for (const auto& v : tools::cylinder(1, 1, 2, 16, false)) EXPECT_NEAR(v.normal[1], 0, 1e-6);
}

engine::Model two_material_model() {
    engine::Model model;
    model.material_names = {"paint", "glass", "unused"};
    model.materials.resize(3);
    model.materials[0].color = {0.3, 0.4, 0.2, 1};
    model.materials[1].color = {0.1, 0.1, 0.2, 1};
    for (int i = 0; i < 40; ++i) {
        engine::ModelPart part;
        part.tool = i % 2 ? engine::ModelTool::Box : engine::ModelTool::Cylinder;
        part.position = {0, i * 2.0, 0};
        // Every fourth part takes material 1, so 10 parts are glass and 30 are paint. The third
        // material has no part at all.
        part.material = i % 4 == 0 ? 1 : 0;
        model.parts.push_back(part);
    }
    return model;
}

TEST(Model, PartsMergeIntoOneMeshPerMaterialUsed) {
    const engine::Model model = two_material_model();
    std::size_t all = 0;
    for (const auto& part : model.parts) all += engine::Model::place(part).size();
    const auto meshes = model.build();
    // Three materials but two meshes: one without parts yields no mesh.
    ASSERT_EQ(meshes.size(), 2u);
    // The very first part is glass, yet paint comes first here, so the meshes follow the order of
    // the material table and not that of the parts.
    EXPECT_EQ(meshes[0].material, model.materials[0]);
    EXPECT_EQ(meshes[1].material, model.materials[1]);
    // The vertex total matches the parts placed one by one, so merging neither drops nor doubles
    // any.
    EXPECT_EQ(meshes[0].vertices.size() + meshes[1].vertices.size(), all);
}

TEST(Model, PlacementMirrorAndNegativeScaleKeepSolidsOutward) {
    engine::ModelPart part;
    part.size = {1, 1, 4};
    part.bevel = 0.05;
    part.position = {2, 1, 0};
    part.rotation = {90, 0, 0};  // the long side turns from z to y
    const double alone = volume(engine::Model::place(part));
    const MeshData placed = engine::Model::place(part);
    // The length of 4 now runs along y around the centre at 1, so it reaches from -1 to 3.
    EXPECT_NEAR(extent(placed, true).y, 3, 1e-4);
    EXPECT_NEAR(extent(placed, false).y, -1, 1e-4);

    part.mirror = true;
    const MeshData both = engine::Model::place(part);
    EXPECT_TRUE(closed(both));
    EXPECT_TRUE(normals_face_out(both));
    // The part spans x from 1.5 to 2.5 and its mirror image from -2.5 to -1.5. They do not touch,
    // so the volume exactly doubles.
    EXPECT_NEAR(volume(both), 2 * alone, 1e-4);
    EXPECT_NEAR(extent(both, false).x, -2.5, 1e-4);

    part.mirror = false;
    // A single negative factor turns the solid inside out unless the triangles are wound the other
    // way again. The factors multiply to -2, and the volume has to come out as plus twice the
    // original.
    part.scale = {-1, 2, 1};
    const MeshData flipped = engine::Model::place(part);
    EXPECT_TRUE(normals_face_out(flipped));
    EXPECT_NEAR(volume(flipped), 2 * alone, 1e-4);
}

TEST(ModelFile, ReadsEveryShapeAndItsPlacement) {
    const std::string text = R"({
      "materials": {"paint": {"color": [0.3, 0.4, 0.2]}, "lamp": {"color": [1, 0.9, 0.6, 1], "emission": 1}},
      "parts": [
        {"name": "cab", "box": {"size": [2, 1, 3], "bevel": 0.1}, "material": "paint", "position": [0, 2, 4]},
        {"cylinder": {"radius": 0.2, "topRadius": 0.1, "height": 2, "segments": 8, "caps": false}, "material": "paint",
         "rotation": [90, 0, 0], "mirror": true},
        {"lathe": {"profile": [[0, 0], [0.3, 0], [0.3, 0.1], [0, 0.1]], "segments": 12}, "material": "lamp", "scale": [1, 2, 1]},
        {"extrude": {"outline": [[0, 0], [1, 0], [0, 1]], "depth": 0.2, "bevel": 0.02}, "material": "paint"}
      ]})";
    engine::Model model;
    ASSERT_TRUE(engine::ModelFile::parse(text, "m.json", model));
    ASSERT_EQ(model.parts.size(), 4u);
    // The names come out sorted, lamp before paint, although the text lists paint first. Part
    // indices refer to this order, so the lathe with its lamp material has index 0 below.
    EXPECT_EQ(model.material_names, (std::vector<std::string>{"lamp", "paint"}));
    EXPECT_EQ(model.materials[0].emission, 1.0f);
    const auto& cab = model.parts[0];
    EXPECT_EQ(cab.tool, engine::ModelTool::Box);
    EXPECT_EQ(cab.size, (Vec3{2, 1, 3}));
    EXPECT_EQ(cab.position, (Vec3{0, 2, 4}));
    EXPECT_EQ(model.parts[1].top_radius, 0.1);
    EXPECT_FALSE(model.parts[1].caps);
    EXPECT_TRUE(model.parts[1].mirror);
    EXPECT_EQ(model.parts[2].material, 0u);
    EXPECT_EQ(model.parts[2].points.size(), 4u);
    EXPECT_EQ(model.parts[3].tool, engine::ModelTool::Extrude);
    EXPECT_EQ(model.build().size(), 2u);
}

TEST(ModelFile, FaultsNameTheFileAndThePlace) {
    // The head leaves the parts list open and the loop closes it, so a row holds just the part at
    // fault and its place always starts with /parts/0. The comma at the end of the last row makes
    // the whole text invalid JSON, which is reported by line and column instead.
    const std::string head = R"({"materials": {"a": {}}, "parts": [)";
    const struct {
        std::string parts;
        std::string message;
    } cases[] = {
        {R"({"box": {"size": [1, -1, 1]}, "material": "a"})", "m.json: /parts/0/box/size/1: expected three positive numbers"},
        {R"({"box": {}, "material": "b"})", "m.json: /parts/0/material: no material of that name"},
        {R"({"box": {}})", "m.json: /parts/0: a part needs a \"material\""},
        {R"({"material": "a"})", "m.json: /parts/0: a part needs a shape"},
        {R"({"box": {}, "cylinder": {}, "material": "a"})", "m.json: /parts/0/cylinder: a part is one shape"},
        {R"({"box": {}, "colour": 1, "material": "a"})", "m.json: /parts/0/colour: unknown entry"},
        {R"({"cylinder": {"segments": 2}, "material": "a"})", "m.json: /parts/0/cylinder/segments: expected a whole number"},
        {R"({"lathe": {"profile": [[0, 0], [-1, 1]]}, "material": "a"})", "m.json: /parts/0/lathe/profile/1/0: a radius cannot be negative"},
        {R"({"lathe": {}, "material": "a"})", "m.json: /parts/0/lathe: a lathe needs a \"profile\""},
        {R"({"extrude": {"outline": [[0, 0], [1, 1], [2, 2]]}, "material": "a"})", "m.json: /parts/0/extrude/outline: the outline encloses no area"},
        {R"({"box": {}, "material": "a", "scale": [1, 0, 1]})", "m.json: /parts/0/scale: a scale cannot be 0"},
        {R"({"box": {}, "material": "a"},)", "m.json: line 1, column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parts);
        engine::Model model;
        const engine::Status s = engine::ModelFile::parse(head + c.parts + "]}", "m.json", model);
        ASSERT_FALSE(s);
        // rfind with position 0 can match at the start alone, so this is a prefix test. Whatever
        // follows the given text, such as the column number, is left open.
        EXPECT_EQ(s.message().rfind(c.message, 0), 0u) << s.message();
    }
    engine::Model model;
    // Kept apart from the table because the shared head fixes the materials, and here the fault
    // lies in one of them.
    const engine::Status colour = engine::ModelFile::parse(R"({"materials": {"a": {"color": [2, 0, 0]}}, "parts": []})", "m.json", model);
    EXPECT_EQ(colour.message().rfind("m.json: /materials/a/color/0: expected a number from 0", 0), 0u) << colour.message();
}

TEST(ModelLibrary, EveryShippedModelBuildsAndBadNamesAreRefusedOnce) {
    engine::ModelLibrary library(std::string(CONVOY_ASSETS_DIR) + "/models");
    const engine::Status all = library.load_all();
    ASSERT_TRUE(all) << all.message();
    std::string error;
    EXPECT_EQ(library.get("../scenes/gameplay", error), nullptr);
    EXPECT_NE(error.find("no model name"), std::string::npos);
    // The second request for the same bad name still gives nullptr but no message. The string held
    // the first message until now, so its being empty also shows that get clears it.
    EXPECT_EQ(library.get("../scenes/gameplay", error), nullptr);
    EXPECT_TRUE(error.empty());
    // A well-formed name with no file behind it takes another path and gets the message about
    // reading the file.
    EXPECT_EQ(library.get("no_such_model", error), nullptr);
    EXPECT_NE(error.find("no_such_model.json: cannot be read"), std::string::npos);
}

}  // namespace
