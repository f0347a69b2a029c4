// JsonPlace: a place in a JSON file (the file and a JSON pointer), as every data loader names the
// spot where its input goes wrong, and the one wording of a JSON syntax error.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/status.h"

namespace engine {

struct JsonPlace {
    std::string file;
    std::string pointer;

    std::string text() const { return file + ": " + (pointer.empty() ? "/" : pointer); }
    JsonPlace at(const std::string& key) const { return {file, pointer + "/" + key}; }
    JsonPlace at(std::size_t index) const { return {file, pointer + "/" + std::to_string(index)}; }
    Status fail(const std::string& what) const { return Status::error(text() + ": " + what); }

    // The parser's "[json.exception.parse_error.101] parse error at line 2, column 13: WHAT" as
    // "line 2, column 13: invalid JSON: WHAT".
    static std::string syntax_error(const std::string& what, std::size_t byte);
};

}  // namespace engine
