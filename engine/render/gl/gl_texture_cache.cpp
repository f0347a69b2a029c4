/*
 * Looks a name up in the map and, on a miss only, paints a picture and uploads it to GL, so get
 * and the destructor both need the GL context to be current.
 */
#include "engine/render/gl/gl_texture_cache.h"

#include "engine/render/gl/procedural_texture.h"

namespace engine {
namespace {

GlTexture upload(const std::string& name) {
    RgbaImage image;
    GlTexture texture;
    if (name.empty()) {
        image.width = image.height = 1;
        image.pixels = {255, 255, 255, 255};
    } else {
        image = ProceduralTexture::make(name);
        texture.world_tile = static_cast<float>(ProceduralTexture::world_tile(name));
    }
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A texture with a world tile covers surfaces larger than itself and has to repeat; at 0,
    // clamping keeps opposite edges from bleeding into each other.
    const GLint wrap = texture.world_tile > 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [name, texture] : m_textures) glDeleteTextures(1, &texture.id);
}

const GlTexture& GlTextureCache::get(const std::string& name) {
    auto it = m_textures.find(name);
    if (it != m_textures.end()) return it->second;
    // References into an unordered_map survive later insertions, so the result stays valid while
    // the cache lives.
    return m_textures.emplace(name, upload(name)).first->second;
}

}  // namespace engine
