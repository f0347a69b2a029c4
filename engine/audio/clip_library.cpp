/*
 * Turns the clip list from JSON text into AudioClip objects and looks them up by name. load() only
 * reads the file and hands its text to parse(), which checks one entry after another and stops at
 * the first fault. Errors carry the JSON path of the faulty value. Recipes are only checked to be
 * objects here; their content is read when a clip is synthesised.
 */
#include "engine/audio/clip_library.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/core/json_place.h"

namespace engine {
namespace {

using json = nlohmann::json;

Status fail(const std::string& file, const std::string& pointer, const std::string& what) {
    return Status::error(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + what);
}

// Long values are cut to 37 bytes plus three dots, so a message quotes at most 40.
std::string shown(const json& j) {
    std::string text = j.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

Status parse_clip(const json& j, const std::string& file, const std::string& at, AudioClip& out) {
    if (!j.is_object()) return fail(file, at, "expected a clip object, got " + shown(j));
    // Unknown keys are refused, so a misspelt optional key such as "recipes" gives an error
    // instead of a clip without a recipe.
    for (const auto& [key, value] : j.items()) {
        if (key != "name" && key != "length" && key != "recipe") return fail(file, at + "/" + key, "unknown key \"" + key + "\"");
    }
    if (!j.contains("name")) return fail(file, at, "a clip needs a \"name\"");
    const json& name = j["name"];
    if (!name.is_string() || name.get<std::string>().empty()) {
        return fail(file, at + "/name", "expected a non-empty string, got " + shown(name));
    }
    if (!j.contains("length")) return fail(file, at, "clip \"" + name.get<std::string>() + "\" needs a \"length\"");
    const json& length = j["length"];
    if (!length.is_number()) return fail(file, at + "/length", "expected seconds, got " + shown(length));
    if (!(length.get<double>() > 0)) return fail(file, at + "/length", "length must be positive, got " + shown(length));
    out.name = name.get<std::string>();
    out.length = length.get<double>();
    if (!j.contains("recipe")) return Status::ok();
    if (!j["recipe"].is_object()) return fail(file, at + "/recipe", "expected a recipe object, got " + shown(j["recipe"]));
    out.recipe = j["recipe"].dump();
    return Status::ok();
}

}  // namespace

Status ClipLibrary::load(const std::filesystem::path& file, ClipLibrary& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Status::error(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), out);
}

Status ClipLibrary::parse(const std::string& text, const std::string& file, ClipLibrary& out) {
    json doc;
    if (Status s = JsonPlace::parse(text, file, doc); !s) return s;
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array()) {
        return fail(file, "/clips", "expected an array of clips");
    }
    // Clips gather in a local library that replaces out only after the last one passes.
    ClipLibrary built;
    built.m_file = file;
    const json& clips = doc["clips"];
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const std::string at = "/clips/" + std::to_string(i);
        // Each clip has its own allocation, so its address survives both the growth of the vector
        // and the move into out.
        auto clip = std::make_unique<AudioClip>();
        Status s = parse_clip(clips[i], file, at, *clip);
        if (!s) return s;
        // Only earlier clips are in built yet, so the later of two equal names is reported: with
        // "horn" at 0 and 2, the path is /clips/2/name.
        if (built.find(clip->name)) return fail(file, at + "/name", "duplicate clip \"" + clip->name + "\"");
        built.m_clips.push_back(std::move(clip));
    }
    out = std::move(built);
    return Status::ok();
}

// Compares names exactly, case included, and gives nullptr for an unknown one.
const AudioClip* ClipLibrary::find(std::string_view name) const {
    for (const auto& clip : m_clips) {
        if (clip->name == name) return clip.get();
    }
    return nullptr;
}

}  // namespace engine
