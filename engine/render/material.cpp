/*
 * Ties each material field to the name it is reflected under.
 */
#include "engine/render/material.h"

namespace engine {

void Material::reflect(StructBuilder<Material>& b) {
    b.field("mainTexture", &Material::mainTexture);
    b.field("color", &Material::color);
    b.field("emission", &Material::emission);
}

}  // namespace engine
