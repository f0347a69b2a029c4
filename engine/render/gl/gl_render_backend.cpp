/*
 * Draws a frame of the world with OpenGL. draw() gathers the world into m_list, uploads new
 * models, sorts and culls through m_queue, then draws shadows, meshes, sky and particles in that
 * order, as each pass relies on the depth or the map left by those before it. render() may lower
 * the 3D view's resolution to hold the frame rate, while render_still() draws at full size.
 * m_list, m_queue and m_stats are refilled by each draw and read by the passes, so the passes make
 * sense only inside draw().
 */
#include "engine/render/gl/gl_render_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl/png_file.h"
#include "engine/render/gl/scene_shaders.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// The sun's shadow covers this far round the spot the camera looks at.
constexpr float kShadowReach = 70;
// The box's length along the light, centred on the focus: 200 towards the sun and 200 beyond.
constexpr float kShadowDepth = 400;
// Sun intensity of a clear day; below it the sky and the fog darken and the fog thickens.
constexpr float kDaylight = 0.9f;

glm::vec3 rgb(const Color& c) { return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)}; }

GLint loc(const ShaderProgram& p, const char* name) { return p.uniform(name); }

}  // namespace

Status make_gl_render_backend(std::unique_ptr<WindowRenderBackend>& out) {
    auto backend = std::make_unique<GlRenderBackend>();
    Status s = backend->init();
    // The caller's pointer is touched only on success, so a failed start leaves it as it was.
    if (!s) return s;
    out = std::move(backend);
    return Status::ok();
}

Status GlRenderBackend::init() {
    // The version comes as major times ten plus minor, so 3.3 reads as 33. A GL context must
    // already be current here.
    if (epoxy_gl_version() < 33) return Status::error("OpenGL 3.3 is needed, the driver offers " +
                                                      std::to_string(epoxy_gl_version() / 10.0));
    Status s = m_scene.build("scene", scene_shaders::kSceneVertex, scene_shaders::kSceneFragment);
    // Each step runs only if the one before succeeded, so the first error is the one returned.
    if (s) s = m_shadow.build("shadow", scene_shaders::kShadowVertex, scene_shaders::kShadowFragment);
    if (s) s = m_sky.build("sky", scene_shaders::kSkyVertex, scene_shaders::kSkyFragment);
    if (s) s = m_particle.build("particle", scene_shaders::kParticleVertex, scene_shaders::kParticleFragment);
    if (s) s = m_shadow_map.build();
    if (!s) return s;
    m_meshes.build();
    m_particles.build();
    glGenVertexArrays(1, &m_sky_vao);
    m_nearest.reserve(64);
    return Status::ok();
}

void GlRenderBackend::set_viewport(int width, int height) {
    // A minimized window can report 0, which would divide by zero in the aspect ratio and ask for
    // empty buffers.
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
}

bool GlRenderBackend::make_view(World& world, View& view) const {
    const Camera* camera = main_camera(world);
    if (!camera) return false;
    // Drawn where it is drawn from: a camera riding on a truck moves with the truck's drawn pose.
    const glm::mat4 m = drawn_matrix(camera->game_object(), world.visual_poses());
    view.eye = glm::vec3(m[3]);
    // With 0 as the fourth component only the rotation and scale act, and normalizing removes the
    // scale.
    view.forward = glm::normalize(glm::vec3(m * glm::vec4(0, 0, 1, 0)));
    const glm::vec3 up = glm::normalize(glm::vec3(m * glm::vec4(0, 1, 0, 0)));
    // The scene's forward is +z; lookAt puts it into the screen either way.
    const glm::mat4 look = glm::lookAt(view.eye, view.eye + view.forward, up);
    // Taken from the window's size even when the view is drawn smaller, since the picture is
    // stretched back to that shape.
    const float aspect = static_cast<float>(m_width) / static_cast<float>(m_height);
    const glm::mat4 projection = glm::perspective(glm::radians(camera->fieldOfView), aspect, camera->nearClipPlane,
                                                  camera->farClipPlane);
    // lookAt is right-handed; the scene is left-handed (x right, y up, z forward): mirror x back.
    view.view_projection = projection * glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)) * look;
    return true;
}

// Derives sky, fog and ambient colours from the sun's intensity. At 0.45, day is 0.5, brightness
// 0.1 + 0.45 = 0.55 and the fog density 0.0063, midway between night and day. Intensities above
// 0.9 count as full day.
GlRenderBackend::Atmosphere GlRenderBackend::atmosphere(const Camera& camera) const {
    const Light* sun = m_list.sun().light;
    // A scene with no sun is treated as a clear day, not as night.
    const float intensity = sun ? sun->intensity : kDaylight;
    const float day = std::clamp(intensity / kDaylight, 0.0f, 1.0f);
    const float brightness = 0.1f + 0.9f * day;
    Atmosphere air;
    air.zenith = rgb(camera.clearColor) * brightness;
    air.horizon = glm::mix(air.zenith, glm::vec3(0.85f, 0.87f, 0.9f) * brightness, 0.45f);
    // Dusk and night take the colour of their light at the horizon (and in the fog): a low warm
    // sun reddens it, a moon turns it blue.
    if (sun) air.horizon = glm::mix(air.horizon, rgb(sun->color) * (0.25f + 0.5f * day), 0.5f * (1 - day));
    // The constant keeps shaded surfaces from going fully black under a dark clear colour.
    air.ambient = air.zenith * 0.55f + glm::vec3(0.06f);
    air.fog_density = glm::mix(0.011f, 0.0016f, day);
    return air;
}

// Fits a box 140 wide, 140 high and 400 deep round a point 35 ahead of the eye, so shadows are
// spent on what the camera faces. Without a sun the default direction still gives a usable matrix.
glm::mat4 GlRenderBackend::light_view_projection(const View& view) const {
    const glm::vec3 direction = m_list.sun().direction;
    glm::vec3 focus = view.eye + view.forward * (kShadowReach * 0.5f);
    // Dropping the focus to height 0 keeps the box on the ground when the camera is high up or
    // tilted.
    focus.y = 0;
    // lookAt breaks down when up runs along the view direction, so a nearly vertical sun uses z
    // instead of y.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 look = glm::lookAt(focus - direction * (kShadowDepth * 0.5f), focus, up);
    const glm::mat4 ortho = glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 0.0f, kShadowDepth);
    return ortho * look;
}

void GlRenderBackend::render(World& world) {
    // Called even when m_adaptive is off, so the governor goes on seeing frame times. Only the use
    // of its answer is switched.
    const double scale = pace();
    draw(world, m_adaptive ? scale : 1);
}

void GlRenderBackend::render_still(World& world) {
    draw(world, 1);
    // The picture's time is not a frame's.
    m_last_frame.reset();
}

double GlRenderBackend::pace() {
    // Wall time, not game time: what the governor keeps to is the window's real frame rate.
    const auto now = std::chrono::steady_clock::now();
    // The first frame, and the one after a still, have no earlier time to measure from and give
    // the governor nothing.
    if (m_last_frame) m_governor.frame(std::chrono::duration<double>(now - *m_last_frame).count());
    m_last_frame = now;
    return m_governor.scale();
}

void GlRenderBackend::draw(World& world, double scale) {
    m_stats = RenderStats{};
    m_list.collect(world);
    // Must follow collect(), which supplies the items, and come before the queue is built: a model
    // not yet uploaded would be culled with the box's radius.
    prepare_meshes(world);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_width, m_height);
    View view;
    const Camera* camera = main_camera(world);
    // Without a camera the window is cleared to black and the statistics stay at zero.
    if (!camera || !make_view(world, view)) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const Atmosphere air = atmosphere(*camera);
    const LightItem& sun = m_list.sun();
    const bool shadows = sun.light && sun.light->shadows;
    // Computed without shadows too, because draw_scene() sends it to the shader in either case.
    const glm::mat4 light_vp = light_view_projection(view);
    const Frustum sun_box(light_vp);
    m_queue.build(m_list.items(), [&](const MeshRenderer& r) { return m_meshes.get(r.mesh).radius; },
                  Frustum(view.view_projection), view.eye, shadows ? &sun_box : nullptr);
    // The shadow map's detail follows the view's, down to half its side.
    m_shadow_size = std::max(ShadowMap::kSize / 2, static_cast<int>(std::lround(ShadowMap::kSize * scale)));
    // Done before the view's framebuffer and viewport are chosen below, as this pass draws into
    // the shadow map with its own size.
    if (shadows) draw_shadows(light_vp);

    // A 1280 x 720 window at scale 0.75 gives 960 x 540. The lower bound of 1 guards against tiny
    // windows rounding to nothing.
    int width = std::max(1, static_cast<int>(std::lround(m_width * scale)));
    int height = std::max(1, static_cast<int>(std::lround(m_height * scale)));
    // At scale 1 the target is not even asked for. If it cannot be made, the frame falls back to
    // the full window.
    const bool reduced = scale < 1 && m_target.bind(width, height);
    if (!reduced) {
        width = m_width;
        height = m_height;
        // Full resolution draws straight into the window: the target's memory goes.
        m_target.release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so writing has to be on first. Colour is not cleared, because
    // the meshes and then the sky paint over it.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    draw_scene(view, air, light_vp, shadows);
    // Last, on the far plane: only the pixels no mesh covered pay for the sky.
    draw_sky(view, air);
    // Blended without depth writes, so after the sky, which would paint over them.
    draw_particles(view, air);
    if (reduced) m_target.present(m_width, m_height);
    // The reduced viewport must not leak into whatever is drawn over the window next.
    glViewport(0, 0, m_width, m_height);
    m_stats.view_width = width;
    m_stats.view_height = height;
}

void GlRenderBackend::prepare_meshes(World& world) {
    // Called before any prepare(), so that names are looked up in the current world's folder.
    m_meshes.set_model_folder(world.assets_dir() / "models");
    for (const DrawItem& item : m_list.items()) {
        // prepare() empties the message first, so a text found afterwards belongs to this item.
        // Names already uploaded return at once.
        m_meshes.prepare(item.renderer->mesh, m_mesh_error);
        if (!m_mesh_error.empty()) world.log().write("cannot draw the model \"" + item.renderer->mesh + "\": " + m_mesh_error);
    }
}

void GlRenderBackend::draw_particles(const View& view, const Atmosphere& air) {
    // Emitters may exist and still yield nothing to draw, so fill() has the last word before any
    // state is changed.
    if (m_list.emitters().empty() || !m_particles.fill(m_list.emitters(), view.eye, view.forward)) return;
    const LightItem& sun = m_list.sun();
    // The direction is where the light shines, so a sun overhead has y = -1 and counts as 1. One
    // at or below the horizon counts as 0.
    const float sun_up = std::max(-sun.direction.y, 0.0f);
    const glm::vec3 light = air.ambient + (sun.light ? rgb(sun.light->color) * sun.light->intensity * sun_up : glm::vec3(0));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Particles are tested against the meshes' depth but leave none of their own, so overlapping
    // ones do not cut each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_particle.id());
    glUniformMatrix4fv(loc(m_particle, "u_view_projection"), 1, GL_FALSE, glm::value_ptr(view.view_projection));
    glUniform3fv(loc(m_particle, "u_light"), 1, glm::value_ptr(light));
    glUniform3fv(loc(m_particle, "u_eye"), 1, glm::value_ptr(view.eye));
    glUniform3fv(loc(m_particle, "u_fog_color"), 1, glm::value_ptr(air.horizon));
    glUniform1f(loc(m_particle, "u_fog_density"), air.fog_density);
    m_particles.draw();
    ++m_stats.draw_calls;
    glDisable(GL_BLEND);
    // draw_sky() leaves depth writes off as well, so this also undoes that for later passes.
    glDepthMask(GL_TRUE);
}

void GlRenderBackend::draw_shadows(const glm::mat4& light_view_projection) {
    m_shadow_map.bind_for_drawing(m_shadow_size);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shade themselves through rounding.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(m_shadow.id());
    glUniformMatrix4fv(loc(m_shadow, "u_light_view_projection"), 1, GL_FALSE, glm::value_ptr(light_view_projection));
    // Looked up once, before the loop, rather than for every caster.
    const GLint model = loc(m_shadow, "u_model");
    for (const DrawItem* caster : m_queue.casters()) {
        const DrawItem& item = *caster;
        const GlMesh& mesh = m_meshes.get(item.renderer->mesh);
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
        glBindVertexArray(mesh.vao);
        // A model's parts are ranges of one buffer: its shadow is one call.
        glDrawArrays(GL_TRIANGLES, 0, mesh.vertex_count);
        ++m_stats.shadow_draw_calls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderBackend::draw_sky(const View& view, const Atmosphere& air) {
    glEnable(GL_DEPTH_TEST);
    // The sky lies exactly on the far plane, where the cleared depth is 1. A strict less-than
    // would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(m_sky.id());
    // Lets the shader turn a screen position back into a direction in the world.
    const glm::mat4 inverse = glm::inverse(view.view_projection);
    glUniformMatrix4fv(loc(m_sky, "u_inverse_view_projection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(loc(m_sky, "u_eye"), 1, glm::value_ptr(view.eye));
    glUniform3fv(loc(m_sky, "u_zenith"), 1, glm::value_ptr(air.zenith));
    glUniform3fv(loc(m_sky, "u_horizon"), 1, glm::value_ptr(air.horizon));
    const LightItem& sun = m_list.sun();
    const glm::vec3 sun_color = sun.light ? rgb(sun.light->color) * sun.light->intensity : glm::vec3(0);
    // Negated, so the shader gets the direction towards the sun rather than the one it shines in.
    glUniform3fv(loc(m_sky, "u_sun_direction"), 1, glm::value_ptr(-sun.direction));
    glUniform3fv(loc(m_sky, "u_sun_color"), 1, glm::value_ptr(sun_color));
    glBindVertexArray(m_sky_vao);
    // No buffer feeds these three vertices, so the shader has to place them itself. A core profile
    // still needs a vertex array bound, which is what m_sky_vao is for.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_stats.draw_calls;
}

// Sends the lights to the scene shader. glUniform writes to the program in use, so m_scene must
// already be current.
void GlRenderBackend::set_lights(const View& view) {
    const LightItem& sun = m_list.sun();
    const glm::vec3 sun_color = sun.light ? rgb(sun.light->color) * sun.light->intensity : glm::vec3(0);
    glUniform3fv(loc(m_scene, "u_sun_direction"), 1, glm::value_ptr(-sun.direction));
    glUniform3fv(loc(m_scene, "u_sun_color"), 1, glm::value_ptr(sun_color));
    // Black by default, so a scene with no fill light adds nothing, whatever the direction. Only
    // the first fill light is used, the rest are ignored.
    glm::vec3 fill_direction(0, 1, 0), fill_color(0);
    if (!m_list.fill_lights().empty()) {
        const LightItem& fill = m_list.fill_lights().front();
        fill_direction = -fill.direction;
        fill_color = rgb(fill.light->color) * fill.light->intensity;
    }
    glUniform3fv(loc(m_scene, "u_fill_direction"), 1, glm::value_ptr(fill_direction));
    glUniform3fv(loc(m_scene, "u_fill_color"), 1, glm::value_ptr(fill_color));

    // The nearest few point and spot lights to the eye.
    m_nearest.clear();
    for (const LightItem& l : m_list.local_lights()) m_nearest.push_back(&l);
    const auto count = std::min<std::size_t>(m_nearest.size(), scene_shaders::kMaxLocalLights);
    const glm::vec3 eye = view.eye;
    // Puts just the nearest ones in front, in order, and leaves the rest unsorted, which is
    // cheaper than a full sort when there are many lights.
    std::partial_sort(m_nearest.begin(), m_nearest.begin() + static_cast<std::ptrdiff_t>(count), m_nearest.end(),
                      [&](const LightItem* a, const LightItem* b) {
                          return glm::length(a->position - eye) < glm::length(b->position - eye);
                      });
    // Four floats per light: the first three hold the vector, and the fourth of the position
    // carries the range and that of the direction the cone. A spot angle of 60 gives cos(30),
    // about 0.87, while -2 lies below every cosine and so cannot be mistaken for one.
    float positions[scene_shaders::kMaxLocalLights * 4] = {};
    float colors[scene_shaders::kMaxLocalLights * 4] = {};
    float directions[scene_shaders::kMaxLocalLights * 4] = {};
    for (std::size_t i = 0; i < count; ++i) {
        const LightItem& l = *m_nearest[i];
        const glm::vec3 c = rgb(l.light->color) * l.light->intensity;
        std::memcpy(&positions[i * 4], glm::value_ptr(l.position), sizeof(float) * 3);
        positions[i * 4 + 3] = l.light->range;
        std::memcpy(&colors[i * 4], glm::value_ptr(c), sizeof(float) * 3);
        std::memcpy(&directions[i * 4], glm::value_ptr(l.direction), sizeof(float) * 3);
        // The cone's cosine for spots; -2 marks a point light.
        directions[i * 4 + 3] = l.light->type == LightType::Spot ? std::cos(glm::radians(l.light->spotAngle * 0.5f)) : -2.0f;
    }
    const auto n = static_cast<GLsizei>(count);
    // Sent before the early return, so that a frame without local lights does not keep the last
    // frame's count.
    glUniform1i(loc(m_scene, "u_light_count"), n);
    if (n == 0) return;
    glUniform4fv(loc(m_scene, "u_light_position"), n, positions);
    glUniform4fv(loc(m_scene, "u_light_color"), n, colors);
    glUniform4fv(loc(m_scene, "u_light_direction"), n, directions);
    m_stats.lights = n;
}

void GlRenderBackend::draw_scene(const View& view, const Atmosphere& air, const glm::mat4& light_view_projection,
                                 bool shadows) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(m_scene.id());
    glUniformMatrix4fv(loc(m_scene, "u_view_projection"), 1, GL_FALSE, glm::value_ptr(view.view_projection));
    glUniformMatrix4fv(loc(m_scene, "u_light_view_projection"), 1, GL_FALSE, glm::value_ptr(light_view_projection));
    glUniform3fv(loc(m_scene, "u_eye"), 1, glm::value_ptr(view.eye));
    glUniform3fv(loc(m_scene, "u_fog_color"), 1, glm::value_ptr(air.horizon));
    glUniform1f(loc(m_scene, "u_fog_density"), air.fog_density);
    glUniform3fv(loc(m_scene, "u_ambient"), 1, glm::value_ptr(air.ambient));
    glUniform1i(loc(m_scene, "u_shadows"), shadows ? 1 : 0);
    glUniform1i(loc(m_scene, "u_texture"), 0);
    glUniform1i(loc(m_scene, "u_shadow_map"), 1);
    // The share of the map's side that was drawn this frame, so lookups stay in the used corner:
    // 0.5 when the map is at half size.
    glUniform1f(loc(m_scene, "u_shadow_extent"), static_cast<float>(m_shadow_size) / ShadowMap::kSize);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_shadow_map.texture());
    // Back to unit 0, because draw_mesh() binds its textures to whichever unit is active and
    // u_texture reads unit 0.
    glActiveTexture(GL_TEXTURE0);
    set_lights(view);

    // Looked up once per frame. The order must match the names draw_mesh() unpacks them into.
    const GLint uniforms[5] = {loc(m_scene, "u_model"), loc(m_scene, "u_normal_matrix"), loc(m_scene, "u_color"),
                               loc(m_scene, "u_world_tile"), loc(m_scene, "u_emission")};
    draw_meshes(uniforms);
}

void GlRenderBackend::draw_meshes(const GLint (&uniforms)[5]) {
    // Remembers the last texture across both passes, so neighbours that share one skip the bind.
    GLuint bound_texture = 0;
    // Blending an opaque mesh changes nothing but costs a read of every pixel it covers.
    glDisable(GL_BLEND);
    for (const DrawItem* item : m_queue.opaque()) draw_mesh(*item, uniforms, bound_texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const DrawItem* item : m_queue.see_through()) draw_mesh(*item, uniforms, bound_texture);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void GlRenderBackend::draw_mesh(const DrawItem& item, const GLint (&uniforms)[5], GLuint& bound_texture) {
    const auto [model, normal_matrix, color, world_tile, emission] = uniforms;
    // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching x by
    // 2 has to halve the x of a normal, not double it.
    const glm::mat3 normals = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(normal_matrix, 1, GL_FALSE, glm::value_ptr(normals));
    const GlMesh& mesh = m_meshes.get(item.renderer->mesh);
    glBindVertexArray(mesh.vao);
    // One call per material of a model (its parts are merged by material when it is built).
    for (const GlMeshPart& part : mesh.parts) {
        const PartLook look = part_look(item.renderer->material(), mesh, part);
        // The pointer refers to the material of the renderer or of the part, both of which outlive
        // this loop.
        const GlTexture& texture = m_textures.get(*look.texture);
        if (texture.id != bound_texture) {
            glBindTexture(GL_TEXTURE_2D, texture.id);
            bound_texture = texture.id;
        }
        const Color& c = look.color;
        glUniform4f(color, static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                    static_cast<float>(c.a));
        glUniform1f(world_tile, texture.world_tile);
        glUniform1f(emission, look.emission);
        glDrawArrays(GL_TRIANGLES, part.first, part.count);
        ++m_stats.draw_calls;
    }
}

// Writes the window's picture to a PNG. It reads the back buffer, so it has to be called after a
// frame is drawn and before the buffers are swapped, which leaves their contents undefined.
Status GlRenderBackend::save_screenshot(const std::filesystem::path& file) {
    m_capture.width = m_flipped.width = m_width;
    m_capture.height = m_flipped.height = m_height;
    // Both pictures are members, so repeated screenshots of one size reuse their memory.
    m_capture.pixels.resize(static_cast<std::size_t>(m_width) * m_height * 4);
    m_flipped.pixels.resize(m_capture.pixels.size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_capture.pixels.data());
    // GL's rows start at the bottom; a picture's at the top.
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    for (int y = 0; y < m_height; ++y) {
        // With a height of 720, picture row 0 comes from GL row 719.
        std::memcpy(m_flipped.at(0, y), m_capture.at(0, m_height - 1 - y), row);
        // Blending also changes the alpha in the framebuffer, and without this the saved picture
        // could show see-through patches.
        for (int x = 0; x < m_width; ++x) m_flipped.at(x, y)[3] = 255;
    }
    return write_png(file, m_flipped);
}

}  // namespace engine
