#include "engine/core/json_place.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using json = nlohmann::json;
using DomParser = nlohmann::detail::json_sax_dom_parser<json>;

// "line L, column C" of a byte offset (columns count bytes from 1, as the parser's own messages do).
std::string line_column(const std::string& text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The byte offset of the bracket that opens nesting level kMaxNesting + 1 (strings skipped).
std::size_t too_deep_at(const std::string& text) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == ']' || c == '}') --depth;
        else if ((c == '[' || c == '{') && ++depth > JsonPlace::kMaxNesting) return i;
    }
    return text.size();
}

// The nesting limit and the fault kept instead of thrown, over whatever takes the values: the
// parser reports a number beyond the double range as out_of_range, which a catch of parse_error
// alone lets through.
template <class Inner>
class Bounded {
public:
    explicit Bounded(Inner& inner) : m_inner(inner) {}

    bool null() { return m_inner.null(); }
    bool boolean(bool v) { return m_inner.boolean(v); }
    bool number_integer(json::number_integer_t v) { return m_inner.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return m_inner.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& text) { return m_inner.number_float(v, text); }
    bool string(json::string_t& v) { return m_inner.string(v); }
    bool binary(json::binary_t& v) { return m_inner.binary(v); }
    bool start_object(std::size_t n) { return deeper() && m_inner.start_object(n); }
    bool key(json::string_t& k) { return m_inner.key(k); }
    bool end_object() { --m_depth; return m_inner.end_object(); }
    bool start_array(std::size_t n) { return deeper() && m_inner.start_array(n); }
    bool end_array() { --m_depth; return m_inner.end_array(); }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        // The position is just past the token; its start is where a reader looks.
        m_position = position >= token.size() ? position - token.size() : 0;
        m_what = e.what();
        m_faulted = true;
        return false;
    }

    bool faulted() const { return m_faulted || m_too_deep; }
    bool too_deep() const { return m_too_deep; }
    std::size_t position() const { return m_position; }
    const std::string& what() const { return m_what; }

private:
    bool deeper() {
        if (++m_depth <= JsonPlace::kMaxNesting) return true;
        m_too_deep = true;
        return false;
    }

    Inner& m_inner;
    int m_depth = 0;
    bool m_too_deep = false;
    bool m_faulted = false;
    std::size_t m_position = 0;
    std::string m_what;
};

// JsonEvents under the parser's own callback names.
class EventsAdapter {
public:
    explicit EventsAdapter(JsonEvents& events) : m_events(events) {}

    bool null() { return m_events.null(); }
    bool boolean(bool v) { return m_events.boolean(v); }
    bool number_integer(json::number_integer_t v) { return m_events.integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return m_events.unsigned_integer(v); }
    bool number_float(json::number_float_t v, const json::string_t& text) { return m_events.real(v, text); }
    bool string(json::string_t& v) { return m_events.string(v); }
    bool binary(json::binary_t&) { return false; }  // text JSON has none
    bool start_object(std::size_t) { return m_events.start_object(); }
    bool key(json::string_t& k) { return m_events.key(k); }
    bool end_object() { return m_events.end_object(); }
    bool start_array(std::size_t) { return m_events.start_array(); }
    bool end_array() { return m_events.end_array(); }

private:
    JsonEvents& m_events;
};

// "[json.exception.parse_error.101] parse error at line 2, column 13: WHAT" -> "line 2, column 13: WHAT";
// other faults carry no place in their text, so the byte offset gives it.
std::string located(const std::string& text, const std::string& what, std::size_t byte) {
    std::string rest = what.substr(what.find("] ") == std::string::npos ? 0 : what.find("] ") + 2);
    const std::string lead = "parse error at ";
    if (rest.starts_with(lead)) {
        rest = rest.substr(lead.size());
        const std::size_t colon = rest.find(": ");
        if (colon != std::string::npos) return rest.substr(0, colon) + ": invalid JSON: " + rest.substr(colon + 2);
    }
    return line_column(text, byte) + ": invalid JSON: " + rest;
}

template <class Inner>
Status bounded_parse(const std::string& text, const std::string& file, Inner& inner) {
    Bounded<Inner> bounded(inner);
    if (json::sax_parse(text, &bounded) || !bounded.faulted()) return Status::ok();
    if (bounded.too_deep()) {
        return Status::error(file + ": " + line_column(text, too_deep_at(text)) + ": invalid JSON: nested deeper than " +
                             std::to_string(JsonPlace::kMaxNesting) + " levels");
    }
    return Status::error(file + ": " + located(text, bounded.what(), bounded.position()));
}

}  // namespace

Status JsonPlace::parse(const std::string& text, const std::string& file, json& out) {
    json parsed;
    DomParser dom(parsed, false);
    Status s = bounded_parse(text, file, dom);
    if (!s) return s;
    out = std::move(parsed);
    return Status::ok();
}

Status JsonPlace::parse(const std::string& text, const std::string& file, JsonEvents& events) {
    EventsAdapter adapter(events);
    return bounded_parse(text, file, adapter);
}

}  // namespace engine
