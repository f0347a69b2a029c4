// SDL knows the program's own path on each system (no /proc reading of our own) and needs no
// SDL_Init for it.
#include <SDL.h>

#include "engine/platform/program_folder.h"

namespace engine {

std::filesystem::path program_folder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace engine
