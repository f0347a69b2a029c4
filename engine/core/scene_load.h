// SceneLoad: the progress of an asynchronous scene load, as the loading screen reads it:
// progress runs from 0 to 0.9 while the scene is prepared, then the scene switches at the end of a
// frame and the load is done.
#pragma once

#include <string>

namespace engine {

class SceneLoad {
public:
    explicit SceneLoad(int build_index) : m_build_index(build_index) {}

    int build_index() const { return m_build_index; }
    double progress() const { return m_progress; }
    bool is_done() const { return m_done; }
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

private:
    friend class World;

    int m_build_index;
    int m_stage = 0;
    double m_progress = 0;
    bool m_done = false;
    std::string m_error;
};

}  // namespace engine
