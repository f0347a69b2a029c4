// MeshRenderer: draws a mesh with a material. The mesh is a primitive ("box", "cylinder", "wheel",
// "plane", "ramp") or a composite model name. Each renderer owns its material, so changing one
// renderer's colour or texture changes that renderer only.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class MeshRenderer final : public Component {
    CONVOY_COMPONENT(MeshRenderer)

public:
    std::string mesh = "box";
    bool castShadows = true;

    Material& material() { return m_material; }
    const Material& material() const { return m_material; }
    void set_material(const Material& material) { m_material = material; }

private:
    Material m_material;
};

}  // namespace engine
