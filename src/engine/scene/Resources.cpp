/*
 * Keeps template nodes in a map sorted by path. Register takes ownership and checks its arguments
 * before anything is stored, while Load lends out a pointer to a node the map still owns.
 */
#include "engine/scene/Resources.h"

#include <stdexcept>

namespace Engine {

void Resources::Register(std::string path, std::unique_ptr<Node> prefab) {
    if (path.empty())
        throw std::invalid_argument("Resources: the path is empty");
    if (!prefab)
        throw std::invalid_argument("Resources: the template for '" + path + "' is null");
    if (prefabs_.count(path))
        throw std::invalid_argument("Resources: '" + path + "' is already registered");
    prefabs_.emplace(std::move(path), std::move(prefab));
}

const Node* Resources::Load(std::string_view path) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = prefabs_.find(path);
    return it == prefabs_.end() ? nullptr : it->second.get();
}

std::vector<std::string> Resources::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, prefab] : prefabs_)
        paths.push_back(path);
    return paths;
}

} // namespace Engine
