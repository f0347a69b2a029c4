/*
 * Binds the texture string and the tint to named reflected fields.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/type_builder.h"

namespace engine {

void RawImage::reflect(TypeBuilder<RawImage>& t) {
    t.field("texture", &RawImage::texture);
    t.field("color", &RawImage::color);
}

}  // namespace engine
