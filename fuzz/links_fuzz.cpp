// links.json from any bytes, through the string table and the game's link settings over it.
#include "engine/core/string_table.h"
#include "fuzz_input.h"
#include "game/progress/link_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::text(data, size);
    engine::StringTable table;
    (void)engine::StringTable::parse(text, "links.json", table);
    LinkSettings links;
    (void)LinkSettings::parse(text, "links.json", links);
    return 0;
}
