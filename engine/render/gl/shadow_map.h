// ShadowMap: the sun's depth texture and its framebuffer, sampled with hardware comparison.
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
    void bind_for_drawing() const;
    GLuint texture() const { return m_texture; }

private:
    GLuint m_framebuffer = 0;
    GLuint m_texture = 0;
};

}  // namespace engine
