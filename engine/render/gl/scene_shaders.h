// The GLSL 330 core sources of the forward renderer: the lit scene pass (sun with a shadow map,
// fill lights, a few point and spot lights, distance fog), the shadow depth pass, the sky and the
// particles (soft round quads, lit by the sky's ambient and the sun, fogged like the scene).
#pragma once

namespace engine::scene_shaders {

// The light arrays in kSceneFragment are sized with a literal 8 that cannot see this constant, so
// the two must change together. The shader loops up to u_light_count with no bound of its own, so
// that count must not exceed this.
inline constexpr int kMaxLocalLights = 8;

// v_normal leaves here unnormalised, since interpolation between vertices would change its length
// anyway; the fragment stage normalises it. Both projections start from the same world position,
// so the shadow look-up matches the drawn point.
inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_projection;
uniform mat4 u_light_view_projection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_light_space;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv;
    v_light_space = u_light_view_projection * world;
    gl_Position = u_view_projection * world;
}
)";

// With u_world_tile above 0 the texture is laid across the normal's largest axis: at tile 4, a
// floor point at x 10, z 6 reads (2.5, 1.5). Points beside or beyond the sun's box count as lit, a
// test that must come before u_shadow_extent scales p.xy to the drawn corner of the map.
// u_light_position.w is the range; half-way out the fade is 0.25. u_light_direction.w is the
// cone's outer cosine; -1.5 or less, which no cosine reaches, means no cone. Emission is a floor
// under the light, not added to it.
inline constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_light_space;
uniform vec4 u_color;
uniform float u_emission;
uniform sampler2D u_texture;
uniform float u_world_tile;
uniform sampler2DShadow u_shadow_map;
uniform int u_shadows;
uniform float u_shadow_extent;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_fill_direction;
uniform vec3 u_fill_color;
uniform vec3 u_ambient;
uniform vec3 u_eye;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform int u_light_count;
uniform vec4 u_light_position[8];
uniform vec4 u_light_color[8];
uniform vec4 u_light_direction[8];
out vec4 frag_color;

vec2 texture_coordinates(vec3 n) {
    if (u_world_tile <= 0.0) return v_uv;
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return v_world.xz / u_world_tile;
    if (a.x >= a.z) return v_world.zy / u_world_tile;
    return v_world.xy / u_world_tile;
}

float sun_visibility(vec3 n) {
    if (u_shadows == 0) return 1.0;
    vec3 p = v_light_space.xyz / v_light_space.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.xy *= u_shadow_extent;
    float bias = max(0.0025 * (1.0 - dot(n, u_sun_direction)), 0.0008);
    vec2 texel = 1.0 / vec2(textureSize(u_shadow_map, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(u_shadow_map, vec3(p.xy + vec2(x, y) * texel * 0.75, p.z - bias));
    return lit * 0.25;
}

void main() {
    vec3 n = normalize(v_normal);
    vec3 to_eye = u_eye - v_world;
    // Faces seen from behind (planes from below, open ends) are lit as their visible side.
    if (dot(n, to_eye) < 0.0) n = -n;
    vec4 albedo = u_color * texture(u_texture, texture_coordinates(n));
    vec3 light = u_ambient * (0.75 + 0.25 * n.y);
    light += u_sun_color * max(dot(n, u_sun_direction), 0.0) * sun_visibility(n);
    light += u_fill_color * max(dot(n, u_fill_direction), 0.0);
    for (int i = 0; i < u_light_count; ++i) {
        vec3 d = u_light_position[i].xyz - v_world;
        float dist = length(d);
        float range = u_light_position[i].w;
        if (dist >= range) continue;
        vec3 l = d / max(dist, 0.001);
        float fade = 1.0 - dist / range;
        fade *= fade;
        float cone = 1.0;
        if (u_light_direction[i].w > -1.5) {
            float c = dot(-l, u_light_direction[i].xyz);
            cone = smoothstep(u_light_direction[i].w, u_light_direction[i].w + 0.1, c);
        }
        float facing = max(dot(n, l), 0.0);
        // A spot (a headlight) grazes the road: its falloff with angle is softened so the cone reads.
        if (u_light_direction[i].w > -1.5) facing = sqrt(facing);
        light += u_light_color[i].rgb * facing * fade * cone;
    }
    vec3 color = albedo.rgb * max(light, vec3(u_emission));
    float distance_to_eye = length(to_eye);
    float thickness = u_fog_density * distance_to_eye;
    float fog = exp(-thickness * thickness);
    frag_color = vec4(mix(u_fog_color, color, clamp(fog, 0.0, 1.0)), albedo.a);
}
)";

// u_light_view_projection has to be the matrix the scene pass gets under the same name, or the
// stored depths and the compared ones would not match.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_light_view_projection;
void main() { gl_Position = u_light_view_projection * u_model * vec4(a_position, 1.0); }
)";

// Empty because depth is written without it, and there is no colour output to fill.
inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// A full-screen triangle; the gradient runs from the fog's colour at the horizon to the zenith,
// with the sun on it.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inverse_view_projection;
uniform vec3 u_eye;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
out vec4 frag_color;
void main() {
    vec4 far_point = u_inverse_view_projection * vec4(v_ndc, 1.0, 1.0);
    vec3 ray = normalize(far_point.xyz / far_point.w - u_eye);
    float up = clamp(ray.y, 0.0, 1.0);
    vec3 sky = mix(u_horizon, u_zenith, pow(up, 0.6));
    // The sun's disc and the glow round it (a faint moon at night).
    float towards = max(dot(ray, u_sun_direction), 0.0);
    sky += u_sun_color * (smoothstep(0.9995, 0.9998, towards) * 2.0 + pow(towards, 24.0) * 0.3);
    frag_color = vec4(sky, 1.0);
}
)";

// There is no model matrix and a_corner does not move the vertex, so a_position must already be
// the quad's corner in world space.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_emission;
uniform mat4 u_view_projection;
out vec2 v_corner;
out vec4 v_color;
out float v_emission;
out vec3 v_world;
void main() {
    v_corner = a_corner;
    v_color = a_color;
    v_emission = a_emission;
    v_world = a_position;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// r is the squared distance from the centre, so alpha falls slowly at first: half-way out r is
// 0.25 and 0.75 of the alpha is left; at the rim it reaches 0. Fog changes the colour only, not
// the alpha.
inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 v_corner;
in vec4 v_color;
in float v_emission;
in vec3 v_world;
uniform vec3 u_light;
uniform vec3 u_eye;
uniform vec3 u_fog_color;
uniform float u_fog_density;
out vec4 frag_color;
void main() {
    float r = dot(v_corner, v_corner);
    if (r >= 1.0) discard;
    vec3 color = v_color.rgb * max(u_light, vec3(v_emission));
    float thickness = u_fog_density * length(u_eye - v_world);
    float fog = clamp(exp(-thickness * thickness), 0.0, 1.0);
    frag_color = vec4(mix(u_fog_color, color, fog), v_color.a * (1.0 - r));
}
)";

}  // namespace engine::scene_shaders
