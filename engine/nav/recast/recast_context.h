// RecastContext: Recast's build context, keeping the error lines Recast reports so a failed step
// can say why. One per thread that builds tiles.
#pragma once

#include <string>

#include <Recast.h>

namespace engine {

class RecastContext final : public rcContext {
public:
    RecastContext() : rcContext(true) { enableTimer(false); }

    const std::string& errors() const { return m_errors; }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override;

private:
    std::string m_errors;
};

}  // namespace engine
