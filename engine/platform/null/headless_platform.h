// HeadlessPlatform: the platform without a window. Links are recorded, not opened.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {

class HeadlessPlatform final : public Platform {
public:
    void open_link(const std::string& url) override { m_links.push_back(url); }
    const std::vector<std::string>& opened_links() const override { return m_links; }

private:
    std::vector<std::string> m_links;
};

}  // namespace engine
