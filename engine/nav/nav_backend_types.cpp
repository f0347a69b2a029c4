#include "engine/nav/nav_backend_types.h"

namespace engine {

void NavGeometry::add_triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const int first = static_cast<int>(vertices.size() / 3);
    for (const Vec3* v : {&a, &b, &c}) {
        vertices.push_back(static_cast<float>(v->x));
        vertices.push_back(static_cast<float>(v->y));
        vertices.push_back(static_cast<float>(v->z));
    }
    for (int i = 0; i < 3; ++i) triangles.push_back(first + i);
}

}  // namespace engine
