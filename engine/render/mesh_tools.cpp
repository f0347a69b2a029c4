/*
 * Builds solids as loose triangles by two routes: a profile turned round the y axis, which also
 * makes cylinders, and an outline pushed along z, which also makes bevelled boxes. Each route
 * first uses the signed area to run its points counter-clockwise, so edge normals point outwards.
 * Corners then carry those normals down to the triangle helper, which settles the winding from
 * them, so callers need not order a quad's corners by facing. Input too small to form a surface
 * gives an empty mesh.
 */
#include "engine/render/mesh_tools.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::mesh_tools {
namespace {

const double kSmoothCos = std::cos(kSmoothDegrees * std::numbers::pi / 180.0);

struct Corner {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

MeshVertex vertex(const Corner& c) {
    return {{static_cast<float>(c.position.x), static_cast<float>(c.position.y), static_cast<float>(c.position.z)},
            {static_cast<float>(c.normal.x), static_cast<float>(c.normal.y), static_cast<float>(c.normal.z)},
            {static_cast<float>(c.uv.x), static_cast<float>(c.uv.y)}};
}

// Wound so its face turns the way its corners' normals do; slivers with no area are dropped.
void triangle(MeshData& out, const Corner& a, const Corner& b, const Corner& c) {
    // The cross product's length is twice the triangle's area, and its direction is the side the
    // order a, b, c faces.
    const Vec3 face = (b.position - a.position).cross(c.position - a.position);
    if (face.length() < 1e-12) return;
    out.push_back(vertex(a));
    // For an extrusion's back cap the outline's order faces +z while its normals are -z, so the
    // dot product is negative and b and c swap.
    if (face.dot(a.normal + b.normal + c.normal) >= 0) {
        out.push_back(vertex(b));
        out.push_back(vertex(c));
    } else {
        out.push_back(vertex(c));
        out.push_back(vertex(b));
    }
}

void quad(MeshData& out, const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    triangle(out, a, b, c);
    triangle(out, a, c, d);
}

Vec2 normalized(const Vec2& v) {
    // A zero-length vector comes back as zero rather than dividing by zero; lathe relies on this
    // to spot repeated profile points.
    const double len = std::hypot(v.x, v.y);
    return len > 1e-12 ? Vec2{v.x / len, v.y / len} : Vec2{};
}

// The outward normal of the edge a -> b of a counter-clockwise polygon.
Vec2 edge_normal(const Vec2& a, const Vec2& b) { return normalized({b.y - a.y, -(b.x - a.x)}); }

// The normal a corner takes between its two edges: shared when the turn is gentle, else its own edge's.
Vec2 corner_normal(const Vec2& mine, const Vec2& other) {
    // Both arguments are unit vectors, so the dot product is the cosine of the turn, and a smaller
    // cosine is a sharper turn. The sum below is the same from either side, so two edges that
    // share a corner get one normal and no visible seam.
    if (mine.x * other.x + mine.y * other.y < kSmoothCos) return mine;
    return normalized(mine + other);
}

std::vector<Vec2> counter_clockwise(std::vector<Vec2> polygon) {
    if (signed_area2(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

// Twice the signed area of o, a, b: positive when the turn is counter-clockwise, near 0 when the
// three are in line.
double cross2(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool same(const Vec2& a, const Vec2& b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; }

// On the edges counts: an ear with another corner on its rim would cut across the outline.
bool inside(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    // A point lying on one of the triangle's own corners does not block it; otherwise an outline
    // that repeats a point could lose its ears.
    if (same(p, a) || same(p, b) || same(p, c)) return false;
    return cross2(a, b, p) >= -1e-12 && cross2(b, c, p) >= -1e-12 && cross2(c, a, p) >= -1e-12;
}

// Ear clipping of a counter-clockwise simple polygon into index triples.
std::vector<int> triangulate(const std::vector<Vec2>& polygon) {
    // Holds the indices of the corners not yet clipped, in outline order. Each pass removes one,
    // so the loop ends, and n corners give n - 2 triples: 5 corners make 3.
    std::vector<int> left(polygon.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
    std::vector<int> out;
    while (left.size() > 3) {
        bool clipped = false;
        const std::size_t n = left.size();
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const int a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
            // A reflex or straight corner cannot be the tip of an ear.
            if (cross2(polygon[a], polygon[b], polygon[c]) <= 1e-12) continue;
            bool empty = true;
            for (int k : left) {
                if (k != a && k != b && k != c && inside(polygon[k], polygon[a], polygon[b], polygon[c])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // Only a self-touching outline has no ear; a fan keeps it drawn.
        if (!clipped) break;
    }
    // Normally just the last three corners are left here, and they make one triangle.
    for (std::size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}

// The polygon moved inwards by d along its corners' mitres (held to 3 d at sharp corners).
std::vector<Vec2> inset(const std::vector<Vec2>& polygon, double d) {
    const std::size_t n = polygon.size();
    std::vector<Vec2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& prev = polygon[(i + n - 1) % n];
        const Vec2& here = polygon[i];
        const Vec2& next = polygon[(i + 1) % n];
        const Vec2 n1 = edge_normal(prev, here), n2 = edge_normal(here, next);
        const Vec2 mitre = normalized(n1 + n2);
        // Dividing d by this cosine moves both edges in by d: at a square corner it is 0.707, so
        // (1, 1) inset by 0.1 moves 0.141 along the diagonal to (0.9, 0.9).
        const double along = std::max(mitre.x * n1.x + mitre.y * n1.y, 1.0 / 3.0);
        out[i] = here - mitre * (d / along);
    }
    return out;
}

// Texture coordinates are the outline's own x and y, so they are in model units, like the walls of
// extrude and unlike the 0..1 of lathe.
void cap(MeshData& out, const std::vector<Vec2>& polygon, double z, double facing) {
    const std::vector<int> triangles = triangulate(polygon);
    const Vec3 normal{0, 0, facing};
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Corner c[3];
        for (int k = 0; k < 3; ++k) {
            const Vec2& p = polygon[static_cast<std::size_t>(triangles[i + k])];
            c[k] = {{p.x, p.y, z}, normal, p};
        }
        triangle(out, c[0], c[1], c[2]);
    }
}

}  // namespace

double signed_area2(const std::vector<Vec2>& polygon) {
    // The shoelace sum, twice the area: a unit square gives 2 counter-clockwise and -2 clockwise.
    // An empty polygon gives 0.
    double sum = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % polygon.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

MeshData lathe(const std::vector<Vec2>& given, int segments) {
    MeshData out;
    if (given.size() < 2) return out;
    segments = std::clamp(segments, 3, 256);
    // Closed through the axis, the profile runs counter-clockwise in (radius, height), so each
    // edge's right-hand normal points out.
    std::vector<Vec2> closed = given;
    // These two axis points serve only the orientation test; the surface is built from the profile
    // alone, so an open profile stays open.
    closed.push_back({0, given.back().y});
    closed.push_back({0, given.front().y});
    std::vector<Vec2> profile = given;
    if (signed_area2(closed) < 0) std::reverse(profile.begin(), profile.end());
    const std::size_t m = profile.size() - 1;
    std::vector<Vec2> normals(m);
    std::vector<double> along(m + 1, 0);
    for (std::size_t k = 0; k < m; ++k) {
        normals[k] = edge_normal(profile[k], profile[k + 1]);
        // Running length along the profile, which becomes v. A capped cylinder of radius 1 and
        // height 2 has length 1 + 2 + 1 = 4, so its wall takes v from 0.25 to 0.75.
        along[k + 1] = along[k] + std::hypot(profile[k + 1].x - profile[k].x, profile[k + 1].y - profile[k].y);
    }
    const double length = std::max(along[m], 1e-9);
    for (std::size_t k = 0; k < m; ++k) {
        // Two equal profile points give an edge with no direction, and so no band.
        if (normals[k].x == 0 && normals[k].y == 0) continue;
        const Vec2 n0 = k > 0 ? corner_normal(normals[k], normals[k - 1]) : normals[k];
        const Vec2 n1 = k + 1 < m ? corner_normal(normals[k], normals[k + 1]) : normals[k];
        for (int j = 0; j < segments; ++j) {
            // The last segment ends at a full turn, so its u reaches 1 instead of wrapping back to
            // 0 and squeezing the whole texture into one segment.
            const double t0 = 2 * std::numbers::pi * j / segments, t1 = 2 * std::numbers::pi * (j + 1) / segments;
            auto at = [&](const Vec2& p, const Vec2& n, double t, double v) {
                const double c = std::cos(t), s = std::sin(t);
                return Corner{{p.x * c, p.y, p.x * s}, Vec3{n.x * c, n.y, n.x * s}.normalized(),
                              {t / (2 * std::numbers::pi), v}};
            };
            const double v0 = along[k] / length, v1 = along[k + 1] / length;
            // Where the profile touches the axis two corners coincide, and triangle drops the
            // empty half of the quad.
            quad(out, at(profile[k], n0, t0, v0), at(profile[k], n0, t1, v0), at(profile[k + 1], n1, t1, v1),
                 at(profile[k + 1], n1, t0, v1));
        }
    }
    return out;
}

MeshData cylinder(double radius, double top_radius, double height, int segments, bool caps) {
    const double h = height / 2;
    std::vector<Vec2> profile;
    // Caps are just profile edges running to the axis; without them the tube is open at both ends.
    if (caps) profile.push_back({0, -h});
    profile.push_back({radius, -h});
    profile.push_back({top_radius, h});
    if (caps) profile.push_back({0, h});
    return lathe(profile, segments);
}

MeshData extrude(const std::vector<Vec2>& given, double depth, double bevel) {
    MeshData out;
    // Fewer than three points, an outline with no area or a depth of 0 or less gives an empty
    // mesh.
    if (given.size() < 3 || std::abs(signed_area2(given)) < 1e-12 || depth <= 0) return out;
    const std::vector<Vec2> outer = counter_clockwise(given);
    const std::size_t n = outer.size();
    const double h = depth / 2;
    // Staying under half the depth keeps some straight wall. Only the depth is considered here, so
    // a caller with a narrow outline must limit the bevel itself, as bevel_box does.
    const double b = std::clamp(bevel, 0.0, h * 0.95);
    const std::vector<Vec2> inner = b > 0 ? inset(outer, b) : outer;

    std::vector<Vec2> edge(n);
    std::vector<double> along(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& a = outer[i];
        const Vec2& c = outer[(i + 1) % n];
        edge[i] = edge_normal(a, c);
        along[i + 1] = along[i] + std::hypot(c.x - a.x, c.y - a.y);
    }
    // At depth 2 and bevel 0.1 the wall spans z -0.9 to 0.9, and the inset caps sit at -1 and 1.
    const double wall = h - b;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        // Edge i meets the previous edge at its start and edge j at its end, so each end is
        // blended with a different neighbour.
        const Vec2 na = corner_normal(edge[i], edge[(i + n - 1) % n]);
        const Vec2 nb = corner_normal(edge[i], edge[j]);
        const Vec3 wa{na.x, na.y, 0}, wb{nb.x, nb.y, 0};
        const double u0 = along[i], u1 = along[i + 1];
        quad(out, {{outer[i].x, outer[i].y, -wall}, wa, {u0, -wall}}, {{outer[j].x, outer[j].y, -wall}, wb, {u1, -wall}},
             {{outer[j].x, outer[j].y, wall}, wb, {u1, wall}}, {{outer[i].x, outer[i].y, wall}, wa, {u0, wall}});
        if (b <= 0) continue;
        // The bevel's band leans half-way between the wall and the cap.
        for (double side : {1.0, -1.0}) {
            const Vec3 ba = (wa + Vec3{0, 0, side}).normalized(), bb = (wb + Vec3{0, 0, side}).normalized();
            quad(out, {{outer[i].x, outer[i].y, side * wall}, ba, {u0, side * wall}},
                 {{outer[j].x, outer[j].y, side * wall}, bb, {u1, side * wall}},
                 {{inner[j].x, inner[j].y, side * h}, bb, {u1, side * h}}, {{inner[i].x, inner[i].y, side * h}, ba, {u0, side * h}});
        }
    }
    // The caps use the inset outline so that they meet the bevel's inner rim; with no bevel it is
    // the outer outline itself.
    cap(out, inner, h, 1);
    cap(out, inner, -h, -1);
    return out;
}

MeshData bevel_box(const Vec3& size, double bevel) {
    const double x = size.x / 2, y = size.y / 2;
    // Past a quarter of the thinnest side the cap's inset outline would fold over itself.
    const double b = std::clamp(bevel, 0.0, 0.25 * std::min({size.x, size.y, size.z}));
    if (b <= 0) return extrude({{-x, -y}, {x, -y}, {x, y}, {-x, y}}, size.z, 0);
    // The eight-point outline cuts the four edges along z, and the bevel passed to extrude cuts
    // those round the front and back. The limit of a quarter of size.z is half of extrude's half
    // depth, so its own clamp leaves b unchanged.
    return extrude({{-x + b, -y}, {x - b, -y}, {x, -y + b}, {x, y - b}, {x - b, y}, {-x + b, y}, {-x, y - b}, {-x, -y + b}},
                   size.z, b);
}

}  // namespace engine::mesh_tools
