// The clip table from any bytes: read whole or refused with the file and place.
#include "engine/audio/clip_library.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ClipLibrary clips;
    (void)engine::ClipLibrary::parse(fuzz::text(data, size), "clips.json", clips);
    return 0;
}
