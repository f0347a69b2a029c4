// ModelFile: reads a model from its JSON file (assets/models/NAME.json):
//   {"materials": {"paint": {"color": [r, g, b], "emission": 0}, ...},
//    "parts": [{"name": "cab", "box": {"size": [x, y, z], "bevel": 0.1}, "material": "paint",
//               "position": [..], "rotation": [..], "scale": [..], "mirror": true}, ...]}
// with one shape per part: "box" {size, bevel}, "cylinder" {radius, topRadius, height, segments,
// caps}, "lathe" {profile: [[radius, height], ...], segments} or "extrude" {outline: [[x, y], ...],
// depth, bevel}. A fault is a Status naming the file and the place in it (as the scene loader does).
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/status.h"
#include "engine/render/model.h"

namespace engine {

class ModelFile {
public:
    static Status parse(const std::string& text, const std::string& file, Model& out);
    static Status load(const std::filesystem::path& file, Model& out);
};

}  // namespace engine
