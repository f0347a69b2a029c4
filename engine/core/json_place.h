// JsonPlace: a place in a JSON file (the file and a JSON pointer), as every data loader names the
// spot where its input goes wrong, and the one way data files are parsed: any fault of the text (a
// syntax error, a number beyond the double range, nesting too deep to walk) is a Status naming the
// file, line and column, never an exception. Leans on nlohmann/json's SAX parser.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>

#include "engine/core/status.h"

namespace engine {

struct JsonPlace {
    std::string file;
    std::string pointer;

    // Arrays and objects may nest this deep; deeper input is refused before anything walks it.
    static constexpr int kMaxNesting = 512;

    std::string text() const { return file + ": " + (pointer.empty() ? "/" : pointer); }
    JsonPlace at(const std::string& key) const { return {file, pointer + "/" + key}; }
    JsonPlace at(std::size_t index) const { return {file, pointer + "/" + std::to_string(index)}; }
    Status fail(const std::string& what) const { return Status::error(text() + ": " + what); }

    // Parses text from file into out; on a fault, "FILE: line L, column C: invalid JSON: WHAT".
    static Status parse(const std::string& text, const std::string& file, nlohmann::json& out);
};

}  // namespace engine
