/*
 * Builds the windowless platform and hands the caller sole ownership.
 */
#include "engine/platform/null/headless_platform.h"

namespace engine {

std::unique_ptr<Platform> make_headless_platform() { return std::make_unique<HeadlessPlatform>(); }

}  // namespace engine
