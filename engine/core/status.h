// Status: what a boundary call (a file, a script line, a lookup by name) returns instead of throwing.
#pragma once

#include <string>
#include <utility>

namespace engine {

class [[nodiscard]] Status {
public:
    static Status ok() { return Status{}; }
    static Status error(std::string message) { return Status{std::move(message), false}; }

    bool is_ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const std::string& message() const { return m_message; }

private:
    Status() = default;
    Status(std::string message, bool ok) : m_message(std::move(message)), m_ok(ok) {}

    std::string m_message;
    bool m_ok = true;
};

}  // namespace engine
