/*
 * Keeps one framebuffer with a colour and a depth renderbuffer, remade only when the asked size
 * differs. A frame calls bind(), draws, then present(), which leaves the default framebuffer
 * bound.
 */
#include "engine/render/gl/frame_target.h"

namespace engine {

bool FrameTarget::bind(int width, int height) {
    if (m_framebuffer && width == m_width && height == m_height) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        return true;
    }
    // The old buffers go first, so the new names do not overwrite ones still in use.
    release();
    glGenFramebuffers(1, &m_framebuffer);
    glGenRenderbuffers(1, &m_color);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    // On failure everything is back to zero, so the next bind() tries afresh.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        release();
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void FrameTarget::present(int window_width, int window_height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied: linear filtering is not allowed for depth, so the window's depth
    // buffer does not receive the scene's.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, window_width, window_height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::release() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_color) glDeleteRenderbuffers(1, &m_color);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
    // Zeroed names make a second call do nothing, as when the destructor follows an explicit
    // release.
    m_framebuffer = m_color = m_depth = 0;
    m_width = m_height = 0;
}

}  // namespace engine
