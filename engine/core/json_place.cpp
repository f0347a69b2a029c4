#include "engine/core/json_place.h"

namespace engine {

std::string JsonPlace::syntax_error(const std::string& what, std::size_t byte) {
    const std::size_t at = what.find("parse error at ");
    if (at == std::string::npos) return "byte " + std::to_string(byte) + ": invalid JSON: " + what;
    const std::string rest = what.substr(at + 15);
    const std::size_t colon = rest.find(": ");
    if (colon == std::string::npos) return "byte " + std::to_string(byte) + ": invalid JSON: " + rest;
    return rest.substr(0, colon) + ": invalid JSON: " + rest.substr(colon + 2);
}

}  // namespace engine
