/*
 * Binds the string, color, font size and alignment to reflected fields of the same names.
 */
#include "engine/ui/text.h"

#include "engine/core/type_builder.h"

namespace engine {

void Text::reflect(TypeBuilder<Text>& t) {
    t.field("text", &Text::text);
    t.field("color", &Text::color);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment);
}

}  // namespace engine
