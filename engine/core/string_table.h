// StringTable: an assets file of named strings ({"storePage": "https://..."}), the form settings
// files take when a designer should change them without C++ (links, promotion targets). Any fault
// of the file is a Status naming the file and place. Leans on JsonPlace for the parse.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"

namespace engine {

class StringTable {
public:
    // Reads file: one JSON object whose values are all strings. A missing file, bad JSON or a value
    // that is not a string fails; out is left as it was.
    static Status load(const std::filesystem::path& file, StringTable& out);
    static Status parse(const std::string& text, const std::string& file, StringTable& out);

    // Empty when the file does not give it.
    const std::string& get(std::string_view name) const;
    bool has(std::string_view name) const { return m_values.find(name) != m_values.end(); }
    std::vector<std::string> names() const;  // sorted

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

}  // namespace engine
