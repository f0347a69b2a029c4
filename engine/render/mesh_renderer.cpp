/*
 * Registers the renderer's fields for reflection, with the private m_material under the name
 * "material".
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/type_builder.h"

namespace engine {

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh);
    t.field("material", &MeshRenderer::m_material);
    t.field("castShadows", &MeshRenderer::castShadows);
}

}  // namespace engine
