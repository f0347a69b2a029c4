// The input settings from any bytes; a map that reads is applied to an input once.
#include <memory>

#include "engine/core/input.h"
#include "engine/core/input_map.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<engine::InputMap> map;
    if (!engine::InputMap::parse(fuzz::text(data, size), "flight.json", map)) return 0;
    engine::Input input;
    map->apply(input);
    return 0;
}
