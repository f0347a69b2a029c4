// GlTextureCache: one GL texture per texture name, made from ProceduralTexture the first time a
// name is drawn and kept (the scenes use a few dozen names); the empty name is plain white.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {

struct GlTexture {
    GLuint id = 0;
    float world_tile = 0;  // metres per repeat in world space; 0 for the mesh's own coordinates
};

class GlTextureCache {
public:
    GlTextureCache() = default;
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    const GlTexture& get(const std::string& name);

private:
    std::unordered_map<std::string, GlTexture> m_textures;
};

}  // namespace engine
