/*
 * Builds unit-sized meshes as plain triangle lists in which no vertex is shared. The builders
 * supply corners, and quad and triangle turn them into vertices with a flat normal taken from the
 * corner order. Where that normal or the default texture coordinates do not suit, as on the
 * cylinder's side and the plane, the builder overwrites them afterwards.
 */
#include "engine/render/gl/primitive_mesh.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Each segment spans 15 degrees and adds 12 vertices, 6 for the side and 6 for the caps, so a
// cylinder has 288.
constexpr int kSegments = 24;

struct P3 {
    float x, y, z;
};

P3 cross(const P3& a, const P3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The normal is e1 x e2, so it points to the side from which the corners run counter-clockwise:
// (0,0,0), (1,0,0), (0,1,0) gives +z. A triangle without area keeps a zero normal instead of
// dividing by zero.
void triangle(std::vector<MeshVertex>& out, const P3 (&p)[3], const float (&uv)[3][2]) {
    const P3 e1{p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z};
    const P3 e2{p[2].x - p[0].x, p[2].y - p[0].y, p[2].z - p[0].z};
    P3 n = cross(e1, e2);
    const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (len > 0) n = {n.x / len, n.y / len, n.z / len};
    for (int i = 0; i < 3; ++i) out.push_back({{p[i].x, p[i].y, p[i].z}, {n.x, n.y, n.z}, {uv[i][0], uv[i][1]}});
}

// a, b, c, d counter-clockwise seen from outside.
void quad(std::vector<MeshVertex>& out, P3 a, P3 b, P3 c, P3 d) {
    triangle(out, {a, b, c}, {{0, 0}, {1, 0}, {1, 1}});
    triangle(out, {a, c, d}, {{0, 0}, {1, 1}, {0, 1}});
}

std::vector<MeshVertex> box() {
    std::vector<MeshVertex> v;
    const float h = 0.5f;
    quad(v, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
    quad(v, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -z
    quad(v, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +x
    quad(v, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
    quad(v, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +y
    quad(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -y
    return v;
}

std::vector<MeshVertex> cylinder() {
    std::vector<MeshVertex> v;
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * i / kSegments;
        const float a1 = 2 * std::numbers::pi_v<float> * (i + 1) / kSegments;
        const P3 b0{r * std::cos(a0), -h, r * std::sin(a0)}, b1{r * std::cos(a1), -h, r * std::sin(a1)};
        const P3 t0{b0.x, h, b0.z}, t1{b1.x, h, b1.z};
        const float u0 = static_cast<float>(i) / kSegments, u1 = static_cast<float>(i + 1) / kSegments;
        // Side faces get smooth normals, so the round reads as round.
        const std::size_t first = v.size();
        // Rising angles turn from +x to +z, which is clockwise seen from above, so the corners go
        // b0, t1, b1 to face outwards.
        triangle(v, {b0, t1, b1}, {{u0, 0}, {u1, 1}, {u1, 0}});
        triangle(v, {b0, t0, t1}, {{u0, 0}, {u0, 1}, {u1, 1}});
        // The range from first on holds just this segment's side; the caps are added later and
        // keep their flat normals. Dividing by the radius gives the normal unit length.
        for (std::size_t k = first; k < v.size(); ++k) {
            const float nx = v[k].position[0] / r, nz = v[k].position[2] / r;
            v[k].normal[0] = nx;
            v[k].normal[1] = 0;
            v[k].normal[2] = nz;
        }
        auto cap_uv = [](const P3& p) { return std::array<float, 2>{p.x + 0.5f, p.z + 0.5f}; };
        const auto ub0 = cap_uv(b0), ub1 = cap_uv(b1);
        triangle(v, {P3{0, h, 0}, t1, t0}, {{0.5f, 0.5f}, {ub1[0], ub1[1]}, {ub0[0], ub0[1]}});
        triangle(v, {P3{0, -h, 0}, b0, b1}, {{0.5f, 0.5f}, {ub0[0], ub0[1]}, {ub1[0], ub1[1]}});
    }
    return v;
}

std::vector<MeshVertex> wheel() {
    std::vector<MeshVertex> v = cylinder();
    // The cylinder's axis turned from y to x.
    for (MeshVertex& m : v) {
        // Normals swap along with positions, so they keep pointing away from the surface.
        std::swap(m.position[0], m.position[1]);
        std::swap(m.normal[0], m.normal[1]);
    }
    return v;
}

std::vector<MeshVertex> plane() {
    std::vector<MeshVertex> v;
    quad(v, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
    // The decal's v runs along +z, its u along +x.
    for (MeshVertex& m : v) {
        // quad gave the corner at x -0.5, z 0.5 the coordinates (1, 0); this turns them into (0,
        // 1).
        m.uv[0] = m.position[0] + 0.5f;
        m.uv[1] = m.position[2] + 0.5f;
        m.normal[0] = m.normal[2] = 0;
        m.normal[1] = 1;
    }
    return v;
}

std::vector<MeshVertex> ramp() {
    std::vector<MeshVertex> v;
    const float h = 0.5f;
    quad(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // floor
    quad(v, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // high end
    quad(v, {h, -h, -h}, {-h, -h, -h}, {-h, h, h}, {h, h, h});    // slope
    triangle(v, {P3{h, -h, -h}, P3{h, -h, h}, P3{h, h, h}}, {{0, 0}, {1, 0}, {1, 1}});
    triangle(v, {P3{-h, -h, h}, P3{-h, -h, -h}, P3{-h, h, h}}, {{1, 0}, {0, 0}, {1, 1}});
    return v;
}

}  // namespace

// Names are matched exactly, and kNames repeats the list by hand, so a new mesh goes into both.
std::vector<MeshVertex> PrimitiveMesh::build(std::string_view name) {
    if (name == "box") return box();
    if (name == "cylinder") return cylinder();
    if (name == "wheel") return wheel();
    if (name == "plane") return plane();
    if (name == "ramp") return ramp();
    return {};
}

}  // namespace engine
