// A store file from any bytes: opening it keeps what it can read and sets the rest aside, and what
// it kept writes out and reads back as the same table.
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/store.h"
#include "fuzz_input.h"

namespace {

// Every value as text with its type, so two tables compare whole.
std::map<std::string, std::string> table(const engine::Store& store) {
    std::map<std::string, std::string> out;
    for (const std::string& key : store.keys()) {
        switch (*store.type_of(key)) {
            case engine::Store::Type::Int: out[key] = "i" + std::to_string(store.get_int(key)); break;
            case engine::Store::Type::Float: out[key] = "f" + std::to_string(store.get_float(key)); break;
            case engine::Store::Type::String: out[key] = "s" + store.get_string(key); break;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::scratch_dir() / "store";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "progress.json";
    fuzz::write_file(file, fuzz::text(data, size));
    std::map<std::string, std::string> kept;
    {
        engine::Store store(file);
        store.set_int("fuzz.touched", 1);
        if (!store.flush()) std::abort();
        kept = table(store);
    }
    engine::Store again(file);
    if (!again.notice().empty() || table(again) != kept) std::abort();
    return 0;
}
