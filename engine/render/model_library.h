// ModelLibrary: the models a renderer has asked for by name, read from a models folder and built
// once. A name that fails to load is remembered with its message, so it is reported once and not
// read again every frame.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/status.h"
#include "engine/render/model.h"

namespace engine {

class ModelLibrary {
public:
    explicit ModelLibrary(std::filesystem::path folder = {}) : m_folder(std::move(folder)) {}

    void set_folder(const std::filesystem::path& folder);
    // The built model NAME (folder/NAME.json); null when it cannot be read, with error set the
    // first time only.
    const std::vector<ModelMesh>* get(const std::string& name, std::string& error);
    // Reads and builds every model in the folder, stopping at the first fault.
    Status load_all();

private:
    struct Entry {
        std::vector<ModelMesh> meshes;
        bool ok = false;
    };

    Entry& load(const std::string& name, std::string& error);

    std::filesystem::path m_folder;
    std::map<std::string, Entry, std::less<>> m_models;
};

}  // namespace engine
