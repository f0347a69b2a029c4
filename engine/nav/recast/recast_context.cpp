/*
 * Gathers the error lines into one text, parted by semicolons, and drops other log categories.
 */
#include "engine/nav/recast/recast_context.h"

namespace engine {

void RecastContext::doLog(const rcLogCategory category, const char* msg, const int len) {
    if (category != RC_LOG_ERROR || len <= 0) return;
    if (!m_errors.empty()) m_errors += "; ";
    m_errors.append(msg, static_cast<std::size_t>(len));
}

}  // namespace engine
