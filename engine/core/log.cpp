/*
 * Appends lines to a bounded queue that drops its oldest line when full, so the searches cover
 * only the lines still kept.
 */
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

void Log::write(std::string line) {
    // Must come before the push, which moves the text out of line.
    if (m_echo) *m_echo << "log: " << line << '\n';
    m_lines.push_back(std::move(line));
    if (m_lines.size() > kMaxLines) m_lines.pop_front();
}

bool Log::contains(std::string_view text) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

std::size_t Log::count(std::string_view text) const {
    // A line counts once, however often it holds the text.
    return static_cast<std::size_t>(std::count_if(
        m_lines.begin(), m_lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace engine
