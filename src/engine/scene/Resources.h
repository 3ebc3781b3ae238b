#pragma once

#include "engine/scene/Node.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Template nodes by resource path ("Prefabs/SpriteSquare"), registered at start-up and
// kept for the whole run. Templates are never in a scene; copy them with Instantiate.
class Resources {
public:
    // An empty path, a null template or a path already taken is an argument error.
    void Register(std::string path, std::unique_ptr<Node> prefab);
    // The template, or nullptr when nothing is registered under path.
    const Node* Load(std::string_view path) const;
    bool Contains(std::string_view path) const { return Load(path) != nullptr; }
    std::vector<std::string> Paths() const;

private:
    std::map<std::string, std::unique_ptr<Node>, std::less<>> prefabs_;
};

} // namespace Engine
