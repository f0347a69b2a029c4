// ShadowMap: the sun's depth texture and its framebuffer, sampled with hardware comparison. A
// frame may draw into a corner of it only (a cheaper shadow while the 3D view runs below full
// resolution); the scene pass scales its look-ups by the share used. 16-bit depth: over the
// sun's box that is steps of millimetres, at half the memory of 24-bit.
#pragma once

#include <epoxy/gl.h>

#include "engine/core/status.h"

namespace engine {

class ShadowMap {
public:
    static constexpr int kSize = 2048;

    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    Status build();
    // Binds the framebuffer and clears the size x size corner that this frame draws into.
    void bind_for_drawing(int size) const;
    GLuint texture() const { return m_texture; }

private:
    GLuint m_framebuffer = 0;
    GLuint m_texture = 0;
};

}  // namespace engine
