// GlRenderBackend: the forward renderer on OpenGL 3.3 core. Per frame: gather the draw list,
// render the sun's shadow map from the shadow casters, then the sky gradient and every mesh lit by
// the sun, fill lights and the nearest point and spot lights, fogged by distance, then the
// particles blended over it all. The sky and fog
// darken and the fog thickens as the sun's intensity falls, so night levels read as night.
// DrawQueue culls and orders the meshes. When whole frames miss 60 Hz, the ResolutionGovernor
// lowers the 3D view's internal resolution: it is drawn into a FrameTarget and stretched onto the
// window, and the interface, drawn afterwards, stays at full resolution.
// Leans on DrawList (what to draw), DrawQueue, GlMeshSet, GlTextureCache, ShadowMap, FrameTarget,
// ResolutionGovernor and main_camera().
#pragma once

#include <glm/mat4x4.hpp>
#include <chrono>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/render/gl/draw_list.h"
#include "engine/render/gl/draw_queue.h"
#include "engine/render/gl/frame_target.h"
#include "engine/render/gl/gl_mesh_set.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/gl/particle_batch.h"
#include "engine/render/gl/resolution_governor.h"
#include "engine/render/gl/rgba_image.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/gl/shadow_map.h"
#include "engine/render/window_render_backend.h"

namespace engine {

class Camera;

class GlRenderBackend final : public WindowRenderBackend {
public:
    Status init();

    void render(World& world) override;
    void render_still(World& world) override;
    void set_adaptive_resolution(bool on) override { m_adaptive = on; }
    void component_destroyed(const Component&) override {}
    void set_viewport(int width, int height) override;
    Status save_screenshot(const std::filesystem::path& file) override;
    const RenderStats& stats() const override { return m_stats; }

private:
    struct Atmosphere {
        glm::vec3 zenith{0};
        glm::vec3 horizon{0};
        glm::vec3 ambient{0};
        float fog_density = 0;
    };
    struct View {
        glm::mat4 view_projection{1};
        glm::vec3 eye{0};
        glm::vec3 forward{0, 0, 1};
    };

    void draw(World& world, double scale);
    // The share of the window's resolution for this frame, from the length of the last one.
    double pace();
    bool make_view(World& world, View& view) const;
    // Models named for the first time are read and uploaded; faults go to the log once.
    void prepare_meshes(World& world);
    Atmosphere atmosphere(const Camera& camera) const;
    glm::mat4 light_view_projection(const View& view) const;
    void draw_shadows(const glm::mat4& light_view_projection);
    // The opaque meshes without blending, then the see-through ones over them.
    void draw_meshes(const GLint (&uniforms)[5]);
    void draw_mesh(const DrawItem& item, const GLint (&uniforms)[5], GLuint& bound_texture);
    void draw_sky(const View& view, const Atmosphere& air);
    void draw_scene(const View& view, const Atmosphere& air, const glm::mat4& light_view_projection, bool shadows);
    void set_lights(const View& view);
    void draw_particles(const View& view, const Atmosphere& air);

    ShaderProgram m_scene;
    ShaderProgram m_shadow;
    ShaderProgram m_sky;
    ShaderProgram m_particle;
    ParticleBatch m_particles;
    GlMeshSet m_meshes;
    GlTextureCache m_textures;
    ShadowMap m_shadow_map;
    GLuint m_sky_vao = 0;
    DrawList m_list;
    DrawQueue m_queue;
    FrameTarget m_target;
    ResolutionGovernor m_governor;
    bool m_adaptive = true;
    int m_shadow_size = ShadowMap::kSize;
    std::optional<std::chrono::steady_clock::time_point> m_last_frame;
    std::vector<const LightItem*> m_nearest;
    std::string m_mesh_error;
    RgbaImage m_capture;
    RgbaImage m_flipped;
    RenderStats m_stats;
    int m_width = 1;
    int m_height = 1;
    const Camera* m_camera = nullptr;
};

}  // namespace engine
