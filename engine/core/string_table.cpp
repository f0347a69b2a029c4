/*
 * Turns JSON text into a sorted map of strings: load takes in the whole file and hands the text to
 * parse, which checks the document and each value.
 */
#include "engine/core/string_table.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json_place.h"

namespace engine {

Status StringTable::load(const std::filesystem::path& file, StringTable& out) {
    std::ifstream in(file);
    if (!in) return Status::error(file.string() + ": cannot read it");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return Status::error(file.string() + ": cannot read it");
    return parse(text.str(), file.string(), out);
}

Status StringTable::parse(const std::string& text, const std::string& file, StringTable& out) {
    nlohmann::json doc;
    if (Status s = JsonPlace::parse(text, file, doc); !s) return s;
    const JsonPlace top{file, ""};
    if (!doc.is_object()) return top.fail("expected an object of strings by name");
    // Entries gather here and replace out only after the last one passes: a number in third place
    // fails without the first two reaching out. Success drops whatever out held before.
    StringTable read;
    for (const auto& [name, value] : doc.items()) {
        if (!value.is_string()) return top.at(name).fail("expected a string");
        read.m_values.emplace(name, value.get<std::string>());
    }
    out = std::move(read);
    return Status::ok();
}

const std::string& StringTable::get(std::string_view name) const {
    // Outlives the call, since an absent name must also return a reference.
    static const std::string kNone;
    const auto it = m_values.find(name);
    return it == m_values.end() ? kNone : it->second;
}

std::vector<std::string> StringTable::names() const {
    std::vector<std::string> out;
    out.reserve(m_values.size());
    for (const auto& entry : m_values) out.push_back(entry.first);
    return out;
}

}  // namespace engine
