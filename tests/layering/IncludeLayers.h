#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

// The folders of src/ and the order they include each other in, as the
// architecture page writes it down in its `layers` block.
struct LayerOrder {
    // Each folder and the folders it stands on directly.
    std::map<std::string, std::vector<std::string>> standsOn;
    // The only folders that may include SDL.
    std::set<std::string> sdl;
    // The game's pure core, and the engine folders it stays out of.
    std::set<std::string> pure;
    std::set<std::string> pureAvoids;

    // Whether `upper` may include `lower`: itself, or anything it stands on,
    // directly or through the folders below it.
    bool Reaches(const std::string& upper, const std::string& lower) const;
};

// Reads the `layers` block of a Markdown page. An unknown folder on the right
// of a line, a line it cannot read, or a cycle is a runtime_error naming it.
LayerOrder ReadLayerOrder(std::istream& page);

// Every include of the sources under root/src and root/app that breaks the
// order, one line each: "src/play/Game.cpp:12: …".
std::vector<std::string> CheckIncludes(const std::filesystem::path& root, const LayerOrder& order);
