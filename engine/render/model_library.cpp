/*
 * Caches built models by name, failures included. get() answers from the map when it can and
 * otherwise has load() read and build the file; load_all() goes through get() too, but drops each
 * old entry first so the file is read afresh. Entries stay until the folder changes or load_all()
 * replaces them.
 */
#include "engine/render/model_library.h"

#include <algorithm>

#include "engine/render/model_file.h"

namespace engine {

// A new folder empties the cache, which ends every mesh pointer get() has handed out; setting the
// same folder again keeps them.
void ModelLibrary::set_folder(const std::filesystem::path& folder) {
    if (folder == m_folder) return;
    m_folder = folder;
    m_models.clear();
}

ModelLibrary::Entry& ModelLibrary::load(const std::string& name, std::string& error) {
    // The entry is created before the file is read, so a failure leaves it with ok false, and
    // later calls find it instead of trying again.
    Entry& entry = m_models[name];
    Model model;
    const Status s = ModelFile::load(m_folder / (name + ".json"), model);
    if (!s) {
        error = s.message();
        return entry;
    }
    entry.meshes = model.build();
    entry.ok = true;
    return entry;
}

namespace {

// Scenes name models; a name is a file in the models folder and never a path out of it.
bool plain_name(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

const std::vector<ModelMesh>* ModelLibrary::get(const std::string& name, std::string& error) {
    error.clear();
    if (!plain_name(name)) {
        // emplace inserts only an unseen name, so the message is given once; later calls return
        // null with error empty.
        const bool first = m_models.emplace(name, Entry{}).second;
        if (first) error = "\"" + name + "\" is no model name (letters, digits, _ and - only)";
        return nullptr;
    }
    const auto found = m_models.find(name);
    const Entry& entry = found != m_models.end() ? found->second : load(name, error);
    return entry.ok ? &entry.meshes : nullptr;
}

Status ModelLibrary::load_all() {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(m_folder, ec)) {
        if (item.path().extension() == ".json") names.push_back(item.path().stem().string());
    }
    if (ec) return Status::error(m_folder.string() + ": cannot be listed: " + ec.message());
    // Sorted so that the fault reported first does not depend on the order in which the system
    // lists files.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string error;
        // Forgetting the entry forces a fresh read and lets a remembered failure give its message
        // again, which the returned Status needs.
        m_models.erase(name);
        if (!get(name, error)) return Status::error(error);
    }
    return Status::ok();
}

}  // namespace engine
