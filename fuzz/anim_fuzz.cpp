// An animator controller file (assets/anim) from any bytes: parsed whole or refused.
#include "engine/anim/animator_controller.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<const engine::AnimatorController> controller;
    (void)engine::AnimatorController::parse(fuzz::text(data, size), "fuzz.json", controller);
    return 0;
}
