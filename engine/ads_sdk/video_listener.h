// VideoListener: what the video network tells the game: a placement is ready, an error, a video
// started, a video finished with its result.
#pragma once

#include <string>

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };

class VideoListener {
public:
    virtual ~VideoListener() = default;
    virtual void on_ready(const std::string& placement) = 0;
    virtual void on_error(const std::string& message) = 0;
    virtual void on_start(const std::string& placement) = 0;
    virtual void on_finish(const std::string& placement, ShowResult result) = 0;
};

}  // namespace engine
