// FrameTarget: an off-screen colour and depth buffer for drawing the 3D view below the window's
// resolution, then stretched onto the window (linear filtering) before the interface is drawn
// over it at full resolution. Its buffers exist only while a reduced size is in use.
#pragma once

#include <epoxy/gl.h>

namespace engine {

class FrameTarget {
public:
    FrameTarget() = default;
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;
    ~FrameTarget() { release(); }

    // Binds the buffers at width x height, (re)making them when the size changed; false if the
    // driver cannot make them (the caller draws at full resolution instead).
    bool bind(int width, int height);
    // The drawn picture onto the default framebuffer's window_width x window_height.
    void present(int window_width, int window_height) const;
    void release();

private:
    GLuint m_framebuffer = 0;
    GLuint m_color = 0;
    GLuint m_depth = 0;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace engine
