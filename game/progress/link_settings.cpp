#include "game/progress/link_settings.h"

#include <array>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/json_place.h"

namespace {

constexpr std::array<std::string_view, 4> kNames = {LinkSettings::kStorePage, LinkSettings::kDeveloperPage,
                                                    LinkSettings::kPrivacyPolicy, LinkSettings::kRateUs};

bool known(const std::string& name) {
    for (std::string_view n : kNames) {
        if (n == name) return true;
    }
    return false;
}

}  // namespace

engine::Status LinkSettings::load(const std::filesystem::path& assets_dir, LinkSettings& out) {
    const std::filesystem::path file = assets_dir / kFile;
    std::ifstream in(file);
    if (!in) return engine::Status::error(file.string() + ": cannot read the links file");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), out);
}

engine::Status LinkSettings::parse(const std::string& text, const std::string& file, LinkSettings& out) {
    const engine::JsonPlace top{file, ""};
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return top.fail(engine::JsonPlace::syntax_error(e.what(), e.byte));
    }
    if (!doc.is_object()) return top.fail("expected an object of links by name");
    LinkSettings read;
    for (const auto& [name, value] : doc.items()) {
        if (!known(name)) return top.at(name).fail("unknown link (storePage, developerPage, privacyPolicy or rateUs)");
        if (!value.is_string()) return top.at(name).fail("expected the link as a string");
        read.m_links[name] = value.get<std::string>();
    }
    out = std::move(read);
    return engine::Status::ok();
}

const std::string& LinkSettings::get(std::string_view name) const {
    static const std::string kNone;
    auto it = m_links.find(name);
    return it == m_links.end() ? kNone : it->second;
}
