/*
 * Both load and parse fill a local table and pass it to take, which checks the names before
 * storing it for get to read. A failing step returns its status before out is touched, so the
 * caller keeps the links it had.
 */
#include "game/progress/link_settings.h"

#include <array>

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
    engine::StringTable table;
    if (engine::Status s = engine::StringTable::load(file, table); !s) return s;
    return take(table, file.string(), out);
}

engine::Status LinkSettings::parse(const std::string& text, const std::string& file, LinkSettings& out) {
    engine::StringTable table;
    if (engine::Status s = engine::StringTable::parse(text, file, table); !s) return s;
    return take(table, file, out);
}

engine::Status LinkSettings::take(const engine::StringTable& table, const std::string& file, LinkSettings& out) {
    // Only names present in the table are checked, so a link may be left out; the first unknown
    // one rejects the whole table.
    for (const std::string& name : table.names()) {
        if (!known(name)) {
            return engine::Status::error(file + ": /" + name +
                                         ": unknown link (storePage, developerPage, privacyPolicy or rateUs)");
        }
    }
    // This replaces the table whole, so a link from an earlier load does not linger.
    out.m_links = table;
    return engine::Status::ok();
}

const std::string& LinkSettings::get(std::string_view name) const { return m_links.get(name); }
