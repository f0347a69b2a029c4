// LinkSettings: the outside links the game opens (its own store page, the maker's developer page,
// the privacy policy, the rate-us page), kept together in assets/links.json so one edit changes
// them everywhere. The links are opened through World::open_link, which refuses unsafe schemes.
// Leans on engine/core's StringTable.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/status.h"
#include "engine/core/string_table.h"

class LinkSettings {
public:
    static constexpr std::string_view kFile = "links.json";
    static constexpr std::string_view kStorePage = "storePage";
    static constexpr std::string_view kDeveloperPage = "developerPage";
    static constexpr std::string_view kPrivacyPolicy = "privacyPolicy";
    static constexpr std::string_view kRateUs = "rateUs";

    // Reads assets_dir/links.json: an object of the four names above, each a string. A missing
    // file, bad JSON, an unknown name or a value that is not a string fails with the file and place.
    static engine::Status load(const std::filesystem::path& assets_dir, LinkSettings& out);
    static engine::Status parse(const std::string& text, const std::string& file, LinkSettings& out);

    // Empty when the file does not give it.
    const std::string& get(std::string_view name) const;

private:
    static engine::Status take(const engine::StringTable& table, const std::string& file, LinkSettings& out);

    engine::StringTable m_links;
};
