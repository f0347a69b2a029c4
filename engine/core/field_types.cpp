/*
 * Turns JSON values and the runner's text into C++ field values and back, with one shared instance
 * per built-in type. Text normally becomes JSON first, so from_json holds nearly all the checking.
 * Numbers, strings, vectors and colours are written only once the whole input has passed, so an
 * error leaves them as they were. Arrays and records recurse through their element and member
 * types, put the failing index or key in front of the message, and can stop half filled. In an
 * object copy, copy duplicates references as they stand and remap then redirects them.
 */
#include "engine/core/field_types.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

using json = nlohmann::json;

std::string format_number(double v) {
    if (v == 0) return "0";  // no "-0"
    char buf[32];
    // Six significant digits, so the text is for reading and can lose precision: 1234567 gives
    // 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// Wraps s in quotes and escapes quotes, backslashes and newlines; other characters pass through
// unchanged.
std::string quote_string(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    out += '"';
    return out;
}

namespace {

// The value as it appears in error messages, at most 40 characters: longer text keeps its first 37
// plus three dots, so a large array cannot flood the message.
std::string describe(const json& j) {
    std::string text = j.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

Status expected(std::string_view what, const json& j) {
    return Status::error("expected " + std::string(what) + ", got " + describe(j));
}

// The few numbers of a vector, quaternion or colour, kept without an allocation: every object of a
// scene reads two or three of these. More than it holds is too many for any of them.
class Numbers {
public:
    // False when four numbers are already held, and v is then dropped. Readers treat that as bad
    // input, so a fifth number is an error and is not quietly ignored.
    bool push_back(double v) {
        if (m_size == kMax) return false;
        m_values[m_size++] = v;
        return true;
    }
    std::size_t size() const { return m_size; }
    double operator[](std::size_t i) const { return m_values[i]; }

private:
    static constexpr std::size_t kMax = 4;
    double m_values[kMax] = {};
    std::size_t m_size = 0;
};

// Numbers in text such as "(1, 2, 3)" or "1 2 3".
bool parse_numbers(std::string_view text, Numbers& out) {
    std::string cleaned;
    // Brackets and commas become spaces, so the stream sees only numbers: "(1, 2, 3)" is read as
    // 1, 2 and 3. The brackets are not matched against each other.
    for (char c : text) cleaned += (c == '(' || c == ')' || c == ',' || c == '[' || c == ']') ? ' ' : c;
    std::istringstream in(cleaned);
    double v;
    while (in >> v) {
        if (!out.push_back(v)) return false;
    }
    // The loop ends at the first thing that is not a number. Only reaching the end of the text
    // counts as success, so "1 2 x" fails. Empty text succeeds with no numbers, which is why
    // callers check the size.
    return in.eof();
}

// Reads an array, an object with the given keys, or number text into out, which must start empty.
// True means only that the input was well formed; the caller still checks how many numbers came,
// since a Vector2 given [1, 2, 3] gets true here.
bool numbers_of(const json& j, Numbers& out, std::initializer_list<const char*> keys) {
    if (j.is_array()) {
        for (const json& e : j) {
            if (!e.is_number() || !out.push_back(e.get<double>())) return false;
        }
        return true;
    }
    if (j.is_object()) {
        for (const char* k : keys) {
            auto it = j.find(k);
            // Keys must be present in order without a gap, since the numbers are stored by
            // position. Stopping here allows trailing keys to be left out, such as a colour's "a".
            if (it == j.end()) break;
            if (!it->is_number()) return false;
            out.push_back(it->get<double>());
        }
        // Equal counts mean that every key in the object was used. {"x": 1, "z": 3} stops at the
        // missing y with one number against two keys and fails, as does an object with an unknown
        // key.
        return j.size() == out.size();
    }
    if (j.is_string()) return parse_numbers(j.get_ref<const std::string&>(), out);
    return false;
}

// Base for the types that plain assignment copies in full. The casts are unchecked, so the
// pointers passed in must really point at a T.
template <class T>
class SimpleType : public FieldType {
public:
    void copy(const void* from, void* to) const override { *static_cast<T*>(to) = *static_cast<const T*>(from); }

protected:
    static T& at(void* v) { return *static_cast<T*>(v); }
    static const T& at(const void* v) { return *static_cast<const T*>(v); }
};

class IntType final : public SimpleType<int> {
public:
    std::string_view name() const override { return "int"; }
    Status from_json(const json& j, void* v, RefResolver&) const override {
        if (j.is_number_integer()) {
            const long long n = j.get<long long>();
            // Checked in the wider type first, since narrowing to int would otherwise change the
            // value without notice.
            if (n < INT32_MIN || n > INT32_MAX) return Status::error("integer out of range: " + describe(j));
            at(v) = static_cast<int>(n);
            return Status::ok();
        }
        // Whole numbers written as floats are accepted, so 3.0 gives 3 while 3.5 is refused. The
        // 2e9 limit lies inside the int range, which keeps the cast below valid.
        if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() && std::fabs(j.get<double>()) < 2e9) {
            at(v) = static_cast<int>(j.get<double>());
            return Status::ok();
        }
        return expected("an integer", j);
    }
    std::string to_text(const void* v) const override { return std::to_string(at(v)); }
};

template <class T>
class RealType final : public SimpleType<T> {
public:
    explicit RealType(const char* name) : m_name(name) {}
    std::string_view name() const override { return m_name; }
    Status from_json(const json& j, void* v, RefResolver&) const override {
        if (!j.is_number()) return expected("a number", j);
        const double d = j.get<double>();
        if (!std::isfinite(d)) return expected("a finite number", j);
        // Matters for float: 1e39 is a finite double but beyond the largest float, about 3.4e38,
        // and must be refused before the cast.
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return expected("a number in range", j);
        SimpleType<T>::at(v) = static_cast<T>(d);
        return Status::ok();
    }
    std::string to_text(const void* v) const override { return format_number(SimpleType<T>::at(v)); }

private:
    const char* m_name;
};

class BoolType final : public SimpleType<bool> {
public:
    std::string_view name() const override { return "bool"; }
    Status from_json(const json& j, void* v, RefResolver&) const override {
        if (j.is_boolean()) {
            at(v) = j.get<bool>();
            return Status::ok();
        }
        // The integers 0 and 1 also count as false and true; 2 or 1.0 is an error.
        if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1)) {
            at(v) = j.get<long long>() == 1;
            return Status::ok();
        }
        return expected("true or false", j);
    }
    std::string to_text(const void* v) const override { return at(v) ? "true" : "false"; }
};

class StringType final : public SimpleType<std::string> {
public:
    std::string_view name() const override { return "string"; }
    Status from_json(const json& j, void* v, RefResolver&) const override {
        if (!j.is_string()) return expected("a string", j);
        at(v) = j.get<std::string>();
        return Status::ok();
    }
    // The runner's word is the string itself, even when it looks like a number.
    Status from_text(std::string_view text, void* v, RefResolver&) const override {
        at(v) = std::string(text);
        return Status::ok();
    }
    std::string to_text(const void* v) const override { return quote_string(at(v)); }
};

std::string vec_text(std::initializer_list<double> values) {
    std::string out = "(";
    bool first = true;
    for (double d : values) {
        if (!first) out += ", ";
        out += format_number(d);
        first = false;
    }
    return out + ")";
}

class Vec2Type final : public SimpleType<Vec2> {
public:
    std::string_view name() const override { return "Vector2"; }
    Status from_json(const json& j, void* v, RefResolver&) const override {
        Numbers n;
        // The size test is needed because numbers_of accepts up to four numbers of any well-formed
        // input.
        if (!numbers_of(j, n, {"x", "y"}) || n.size() != 2) return expected("two numbers [x, y]", j);
        at(v) = {n[0], n[1]};
        return Status::ok();
    }
    std::string to_text(const void* v) const override { return vec_text({at(v).x, at(v).y}); }
};

class Vec3Type final : public SimpleType<Vec3> {
public:
    std::string_view name() const override { return "Vector3"; }
    Status from_json(const json& j, void* v, RefResolver&) const override {
        Numbers n;
        if (!numbers_of(j, n, {"x", "y", "z"}) || n.size() != 3) return expected("three numbers [x, y, z]", j);
        at(v) = {n[0], n[1], n[2]};
        return Status::ok();
    }
    std::string to_text(const void* v) const override { return vec_text({at(v).x, at(v).y, at(v).z}); }
};

// Rotations are written as Euler angles in degrees, or as a quaternion {x, y, z, w}.
class QuatType final : public SimpleType<Quat> {
public:
    std::string_view name() const override { return "Quaternion"; }
    Status from_json(const json& j, void* v, RefResolver&) const override {
        Numbers n;
        // The number count decides the meaning: three numbers are Euler angles, four are
        // quaternion parts. An object with x, y and z but no w is therefore read as angles too.
        if (!numbers_of(j, n, {"x", "y", "z", "w"})) return expected("Euler angles [x, y, z]", j);
        if (n.size() == 3) {
            at(v) = Quat::euler(n[0], n[1], n[2]);
            return Status::ok();
        }
        if (n.size() == 4) {
            // Four numbers typed by hand or rounded in a file rarely have length exactly 1, and a
            // rotation needs a unit quaternion.
            at(v) = Quat{n[0], n[1], n[2], n[3]}.normalized();
            return Status::ok();
        }
        return expected("Euler angles [x, y, z]", j);
    }
    std::string to_text(const void* v) const override {
        // Printed as angles in the "(x, y, z)" form, which from_text can read back as a rotation,
        // to the precision format_number keeps.
        const Vec3 e = at(v).euler_angles();
        return vec_text({e.x, e.y, e.z});
    }
};

// Reads "#rrggbb" or "#rrggbbaa", with digits in either case. c is written only on success, so the
// caller can go on to try another format after a false.
bool parse_hex_color(const std::string& s, Color& c) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned value = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char ch = s[i];
        unsigned d;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        else return false;
        // Each digit shifts the earlier ones up by four bits; eight digits at most fill the 32
        // bits exactly.
        value = value * 16 + d;
    }
    // Without alpha digits the colour is opaque. "#ff8000" becomes 0xff8000ff, which gives r 1, g
    // 128/255 (about 0.502), b 0 and a 1.
    if (s.size() == 7) value = (value << 8) | 0xff;
    c = {((value >> 24) & 0xff) / 255.0, ((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0,
         (value & 0xff) / 255.0};
    return true;
}

class ColorType final : public SimpleType<Color> {
public:
    std::string_view name() const override { return "Color"; }
    Status from_json(const json& j, void* v, RefResolver&) const override {
        // A string that is not a hex colour falls through to numbers_of, so "1 0 0" also works.
        if (j.is_string() && parse_hex_color(j.get<std::string>(), at(v))) return Status::ok();
        Numbers n;
        if (!numbers_of(j, n, {"r", "g", "b", "a"}) || n.size() < 3 || n.size() > 4) {
            return expected("a colour [r, g, b, a] or \"#rrggbb\"", j);
        }
        // Alpha defaults to 1 when only three numbers are given.
        at(v) = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0};
        return Status::ok();
    }
    std::string to_text(const void* v) const override { return vec_text({at(v).r, at(v).g, at(v).b, at(v).a}); }
};

class ObjectRefType final : public SimpleType<Ref<GameObject>> {
public:
    std::string_view name() const override { return "GameObject"; }
    Status from_json(const json& j, void* v, RefResolver& resolver) const override {
        if (j.is_null()) {
            at(v).reset();
            return Status::ok();
        }
        if (!j.is_string()) return expected("an object path or null", j);
        std::string error;
        GameObject* o = resolver.resolve_object(j.get<std::string>(), error);
        if (!o) return Status::error(error);
        at(v) = o;
        return Status::ok();
    }
    Status from_text(std::string_view text, void* v, RefResolver& resolver) const override {
        // The text is not parsed as JSON, so an object whose path looks like a number, such as
        // "12", is still looked up by path. Only the word null clears the reference.
        return from_json(text == "null" ? json(nullptr) : json(std::string(text)), v, resolver);
    }
    std::string to_text(const void* v) const override {
        const GameObject* o = at(v).get();
        return o ? o->path() : "null";
    }
    // An empty reference is passed on too, so map has to accept nullptr.
    void remap(void* v, const RefRemap& remap) const override { at(v) = remap.map(at(v).get()); }
    PathTarget target(const void* v) const override { return {at(v).get(), nullptr}; }
    bool is_reference() const override { return true; }
};

}  // namespace

Status FieldType::from_text(std::string_view text, void* value, RefResolver& resolver) const {
    // The last argument turns parse exceptions off; text that is not JSON comes back as a
    // discarded value.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    // Bare words such as an enum name, and forms such as "(1, 2, 3)", are not valid JSON and go on
    // as strings for from_json to interpret. Text such as 3 or [1, 2] keeps its JSON type.
    if (j.is_discarded()) j = std::string(text);
    return from_json(j, value, resolver);
}

// Each accessor builds its instance on first use, so it can be called while other statics are
// still being set up. Later calls return the same pointer, which callers must not delete.
const FieldType* int_field_type() { static const IntType t; return &t; }
const FieldType* float_field_type() { static const RealType<float> t("float"); return &t; }
const FieldType* double_field_type() { static const RealType<double> t("double"); return &t; }
const FieldType* bool_field_type() { static const BoolType t; return &t; }
const FieldType* string_field_type() { static const StringType t; return &t; }
const FieldType* vec2_field_type() { static const Vec2Type t; return &t; }
const FieldType* vec3_field_type() { static const Vec3Type t; return &t; }
const FieldType* quat_field_type() { static const QuatType t; return &t; }
const FieldType* color_field_type() { static const ColorType t; return &t; }
const FieldType* object_ref_field_type() { static const ObjectRefType t; return &t; }

// ---- component references: "path" (first of the type there) or "path#N" (the Nth) ----

Status ComponentRefTypeBase::from_json(const json& j, void* value, RefResolver& resolver) const {
    if (j.is_null()) {
        assign(value, nullptr);
        return Status::ok();
    }
    if (!j.is_string()) return expected("an object path or null", j);
    std::string path = j.get<std::string>();
    int nth = 1;
    // The last '#' starts the index, so an earlier one can be part of the path. Without an index
    // nth stays 1, the first match.
    if (auto hash = path.rfind('#'); hash != std::string::npos) {
        try {
            nth = std::stoi(path.substr(hash + 1));
        } catch (...) {
            return Status::error("bad component index in \"" + path + "\"");
        }
        path.resize(hash);
    }
    std::string error;
    GameObject* o = resolver.resolve_object(path, error);
    if (!o) return Status::error(error);
    for (const auto& c : o->components()) {
        // Only components of the accepted type count down. For "Door#2" the first match takes nth
        // from 2 to 1 and the second takes it to 0, which selects it.
        if (accepts(*c) && --nth == 0) {
            assign(value, c.get());
            return Status::ok();
        }
    }
    // Built with append: GCC 12 warns falsely (-Wrestrict) on a chain of + here.
    std::string message = "\"";
    message.append(o->path()).append("\" has no ").append(name());
    // The index is mentioned only if one was written: path differs from the input once its suffix
    // has been cut off. With "Door#5" and two matches, nth ends at 3 and the message says so.
    if (nth > 0 && path != j.get<std::string>()) message.append(" of that index");
    return Status::error(message);
}

std::string ComponentRefTypeBase::to_text(const void* value) const {
    const Component* c = get(value);
    // Gives the object's path without an index, so a second component of the same type prints the
    // same text as the first.
    return c ? c->game_object().path() : "null";
}

void ComponentRefTypeBase::remap(void* value, const RefRemap& remap) const { assign(value, remap.map(get(value))); }

// ---- arrays ----

Status ArrayTypeBase::from_json(const json& j, void* value, RefResolver& resolver) const {
    if (!j.is_array()) return expected("an array", j);
    // Sized before any element is read, since each one is parsed in place. After an error the
    // array keeps the new size, and the elements before the failing one are already set.
    resize(value, j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        Status s = m_element->from_json(j[i], element(value, i), resolver);
        // Nested types each add their own prefix, so an error deep inside reads as a path, such as
        // "[2]: [0]: expected a number, got true".
        if (!s) return Status::error(std::string("[").append(std::to_string(i)).append("]: ").append(s.message()));
    }
    return Status::ok();
}

std::string ArrayTypeBase::to_text(const void* value) const {
    std::string out = "[";
    for (std::size_t i = 0; i < size(value); ++i) {
        if (i) out += ", ";
        out += m_element->to_text(element_const(value, i));
    }
    return out + "]";
}

void ArrayTypeBase::copy(const void* from, void* to) const {
    resize(to, size(from));
    // Elements are copied through their own type, so nested arrays and records are copied in
    // depth.
    for (std::size_t i = 0; i < size(from); ++i) m_element->copy(element_const(from, i), element(to, i));
}

void ArrayTypeBase::remap(void* value, const RefRemap& remap) const {
    for (std::size_t i = 0; i < size(value); ++i) m_element->remap(element(value, i), remap);
}

// ---- enums ----

Status EnumTypeBase::from_json(const json& j, void* value, RefResolver&) const {
    if (j.is_string()) {
        // A name's place in the list is its value, so m_names has to follow the enum's numbering
        // from 0 without gaps. Matching is case-sensitive.
        for (std::size_t i = 0; i < m_names.size(); ++i) {
            if (m_names[i] == j.get<std::string>()) {
                set(value, static_cast<long long>(i));
                return Status::ok();
            }
        }
        std::string known;
        for (const auto& n : m_names) known += (known.empty() ? "" : ", ") + n;
        return Status::error("no " + m_name + " named " + describe(j) + " (one of " + known + ")");
    }
    // A plain number is accepted only if it has a name: with three names, 0 to 2 pass and 3 is an
    // error.
    if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() < static_cast<long long>(m_names.size())) {
        set(value, j.get<long long>());
        return Status::ok();
    }
    return expected("a " + m_name + " name", j);
}

std::string EnumTypeBase::to_text(const void* value) const {
    const long long v = get(value);
    if (v >= 0 && v < static_cast<long long>(m_names.size())) return m_names[static_cast<std::size_t>(v)];
    // A value outside the named range prints as its number, so a bad value can still be seen.
    return std::to_string(v);
}

// ---- records ----

Status StructTypeBase::from_json(const json& j, void* value, RefResolver& resolver) const {
    if (!j.is_object()) return expected("an object of " + m_name + " fields", j);
    // Goes through the keys given, not the members, so a member the JSON leaves out keeps its
    // present value. Members read before an error stay changed.
    for (const auto& [key, item] : j.items()) {
        const Field* f = nullptr;
        for (const Field& m : m_members) {
            if (m.name == key) f = &m;
        }
        // An unknown key is an error, so a misspelt field name is reported and not silently
        // skipped.
        if (!f) return Status::error(m_name + " has no field \"" + key + "\"");
        Status s = f->type->from_json(item, f->access(value), resolver);
        if (!s) return Status::error(key + ": " + s.message());
    }
    return Status::ok();
}

std::string StructTypeBase::to_text(const void* value) const {
    std::string out = "{";
    // access takes a non-const pointer; the members are only read here.
    void* v = const_cast<void*>(value);
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (i) out += ", ";
        out += m_members[i].name + "=" + m_members[i].type->to_text(m_members[i].access(v));
    }
    return out + "}";
}

void StructTypeBase::copy(const void* from, void* to) const {
    void* f = const_cast<void*>(from);
    // The same accessor is applied to both records, so from and to must be of the same record
    // type.
    for (const Field& m : m_members) m.type->copy(m.access(f), m.access(to));
}

void StructTypeBase::remap(void* value, const RefRemap& remap) const {
    for (const Field& m : m_members) m.type->remap(m.access(value), remap);
}

}  // namespace engine
