// Log: the debug log. Lines are kept for tests and the runner, and echoed as "log: TEXT" on request.
#pragma once

#include <cstddef>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    void write(std::string line);
    const std::deque<std::string>& lines() const { return m_lines; }
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { m_lines.clear(); }
    // Echo every line to out (nullptr: stop echoing).
    void set_echo(std::ostream* out) { m_echo = out; }

private:
    // A long play session keeps the newest lines only.
    static constexpr std::size_t kMaxLines = 100000;

    std::deque<std::string> m_lines;
    std::ostream* m_echo = nullptr;
};

}  // namespace engine
