// JsonPlace: a place in a JSON file (the file and a JSON pointer), as every data loader names the
// spot where its input goes wrong, and the one way data files are parsed: any fault of the text (a
// syntax error, a number beyond the double range, nesting too deep to walk) is a Status naming the
// file, line and column, never an exception. Leans on nlohmann/json's SAX parser.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/status.h"

namespace engine {

// The parse as a stream of values, for a reader that builds its own structure instead of a tree.
// Each call returns false to stop the parse (the reader keeps its own reason).
class JsonEvents {
public:
    virtual ~JsonEvents() = default;
    virtual bool null() = 0;
    virtual bool boolean(bool value) = 0;
    virtual bool integer(std::int64_t value) = 0;
    virtual bool unsigned_integer(std::uint64_t value) = 0;
    virtual bool real(double value, const std::string& text) = 0;
    virtual bool string(std::string& value) = 0;
    virtual bool start_object() = 0;
    virtual bool key(std::string& key) = 0;
    virtual bool end_object() = 0;
    virtual bool start_array() = 0;
    virtual bool end_array() = 0;
};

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
    // The same faults, for a text read as events; a stop by the reader itself returns ok.
    static Status parse(const std::string& text, const std::string& file, JsonEvents& events);
};

}  // namespace engine
