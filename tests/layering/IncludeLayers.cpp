/*
 * Turns the `layers` block of a page into a LayerOrder and holds the #include lines of a source
 * tree against it. ReadLayerOrder parses the block, then makes sure that each folder named is also
 * declared and that no chain of folders leads back to itself; Reaches recurses on the strength of
 * that second check. CheckIncludes finds the folder at both ends of an include with FolderOf and
 * asks Reaches whether the one may use the other. A page that cannot be read as an order throws,
 * while a forbidden include becomes one line of the returned list.
 */
#include "layering/IncludeLayers.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Extraction with >> swallows leading, trailing and repeated blanks, so a line of spaces gives an
// empty list; ReadLayerOrder uses that to spot blank lines.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The separator goes in only once the text holds something: {"a", "b"} with ", " gives "a, b", and
// an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& words, const std::string& between) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : between) + word;
    return text;
}

// A depth-first walk in which a folder met again while still in state 1 closes a cycle. Every
// folder on the right must already be a key, since at() throws on one that is not.
void RefuseCycles(const LayerOrder& order) {
    std::map<std::string, int> state; // 1 on the walk, 2 done
    std::vector<std::string> walk;
    const std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        walk.push_back(folder);
        for (const std::string& lower : order.standsOn.at(folder)) {
            if (state[lower] == 1) {
                // The walk may have entered the cycle from outside, so the part before `lower` is
                // cut off: with x, a, b on the walk and b standing on a, the message shows a -> b
                // -> a.
                std::vector<std::string> cycle(std::find(walk.begin(), walk.end(), lower),
                                               walk.end());
                cycle.push_back(lower);
                throw std::runtime_error("the layer order has a cycle: " + Joined(cycle, " -> "));
            }
            // A folder in state 2 has had everything below it walked already, so one shared by
            // several upper folders is visited once.
            if (state[lower] == 0)
                visit(lower);
        }
        walk.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, below] : order.standsOn)
        if (state[folder] == 0)
            visit(folder);
}

bool IsSourceFile(const fs::path& path) {
    static const std::set<std::string> endings{".h", ".hpp", ".cpp", ".cc", ".inl", ".ipp"};
    return endings.count(path.extension().string()) != 0;
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// <SDL.h>, <SDL2/SDL_ttf.h>, "SDL_mixer.h", in any case.
bool IsSdl(const std::string& included) {
    // Matched against the whole lowercased file name: "sdl.h" and "sdl_ttf.h" fit, "sdlfoo.h" does
    // not.
    static const std::regex header("sdl(_[a-z0-9_]+)?\\.h");
    const fs::path path(Lower(included));
    // A parent folder called sdl or sdl2 is enough, whatever the file itself is called.
    for (const fs::path& part : path.parent_path())
        if (part == "sdl" || part == "sdl2")
            return true;
    return std::regex_match(path.filename().string(), header);
}

// The folder a path under root belongs to: "app" for the programs, otherwise
// the longest folder of the order that holds it; empty when none does.
std::string FolderOf(const fs::path& relative, const LayerOrder& order) {
    const auto first = relative.begin();
    if (first == relative.end())
        return {};
    // However deep a program's file lies, it counts as "app"; if the order does not list app, the
    // result is empty and CheckIncludes reports it.
    if (*first == "app")
        return order.standsOn.count("app") != 0 ? "app" : std::string();
    if (*first != "src")
        return {};
    // The prefix grows one part at a time and a later match replaces an earlier one. With both
    // "engine" and "engine/math" in the order, src/engine/math/E.h ends as "engine/math". The keys
    // carry no "src/".
    std::string best;
    fs::path folder;
    for (auto part = std::next(first); part != relative.end(); ++part) {
        if (std::next(part) == relative.end())
            break; // the file's own name
        folder /= *part;
        if (order.standsOn.count(folder.generic_string()) != 0)
            best = folder.generic_string();
    }
    return best;
}

// The project file an include names, relative to root, or empty for a
// system or library header.
fs::path Resolve(const fs::path& root, const fs::path& includer, const std::string& included,
                 bool quoted) {
    // With an error_code, a lookup that fails counts as "no such file" and does not throw.
    std::error_code ec;
    if (quoted) {
        // Normalising folds the dots away: "../frontend/Map.h" in src/view/Beside.cpp becomes
        // src/frontend/Map.h, a path FolderOf can split.
        const fs::path beside = (includer.parent_path() / included).lexically_normal();
        if (fs::is_regular_file(root / beside, ec))
            return beside;
    }
    const fs::path inSrc = (fs::path("src") / included).lexically_normal();
    if (fs::is_regular_file(root / inSrc, ec))
        return inSrc;
    return {};
}

std::string SetText(const std::set<std::string>& folders) {
    return Joined(std::vector<std::string>(folders.begin(), folders.end()), ", ");
}

} // namespace

bool LayerOrder::Reaches(const std::string& upper, const std::string& lower) const {
    if (upper == lower)
        return true;
    // The recursion keeps no record of folders seen; it ends because ReadLayerOrder refuses
    // cycles. An order filled in by hand must be free of them as well.
    const auto it = standsOn.find(upper);
    if (it == standsOn.end())
        return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const std::string& next) { return Reaches(next, lower); });
}

// Folders may be declared in any sequence, because the names used are gathered in `mentioned` and
// looked up only after the last line. Line numbers count from the top of the page, not of the
// block.
LayerOrder ReadLayerOrder(std::istream& page) {
    LayerOrder order;
    bool inBlock = false;
    bool found = false;
    int number = 0;
    std::vector<std::pair<int, std::string>> mentioned;
    for (std::string line; std::getline(page, line);) {
        ++number;
        if (!inBlock) {
            if (line.rfind("```layers", 0) == 0)
                inBlock = found = true;
            continue;
        }
        if (line.rfind("```", 0) == 0) {
            inBlock = false;
            continue;
        }
        // Without a '#', find gives npos and substr keeps the whole line.
        const std::string text = line.substr(0, line.find('#'));
        if (Words(text).empty())
            continue;
        const auto assign = text.find('=');
        const auto colon = text.find(':');
        const std::string where = "layer order line " + std::to_string(number);
        // The '=' is looked at first, so a line holding both signs is read as a set.
        if (assign != std::string::npos) {
            const std::vector<std::string> name = Words(text.substr(0, assign));
            std::set<std::string>* set = nullptr;
            if (name.size() == 1 && name[0] == "sdl")
                set = &order.sdl;
            else if (name.size() == 1 && name[0] == "pure")
                set = &order.pure;
            else if (name.size() == 1 && name[0] == "pure-avoids")
                set = &order.pureAvoids;
            else
                throw std::runtime_error(where + ": unknown set \"" + Joined(name, " ") + "\"");
            // A set named on two lines collects the folders of both, whereas a folder declared
            // twice is refused.
            for (const std::string& folder : Words(text.substr(assign + 1))) {
                set->insert(folder);
                mentioned.emplace_back(number, folder);
            }
        } else if (colon != std::string::npos) {
            const std::vector<std::string> name = Words(text.substr(0, colon));
            if (name.size() != 1)
                throw std::runtime_error(where + ": wants one folder before the colon");
            if (order.standsOn.count(name[0]) != 0)
                throw std::runtime_error(where + ": " + name[0] + " is listed twice");
            // Nothing after the colon still makes the folder a key with an empty list; that is how
            // a bottom layer such as "a:" becomes known.
            order.standsOn[name[0]] = Words(text.substr(colon + 1));
            for (const std::string& folder : order.standsOn[name[0]])
                mentioned.emplace_back(number, folder);
        } else {
            throw std::runtime_error(where + ": wants \"folder: folders below\" or \"set = "
                                             "folders\"");
        }
    }
    if (!found)
        throw std::runtime_error("the page has no ```layers block");
    // This has to come before RefuseCycles, whose at() would otherwise fail on the unknown name
    // without giving its line.
    for (const auto& [line, folder] : mentioned)
        if (order.standsOn.count(folder) == 0)
            throw std::runtime_error("layer order line " + std::to_string(line) +
                                     ": unknown folder " + folder);
    RefuseCycles(order);
    return order;
}

std::vector<std::string> CheckIncludes(const fs::path& root, const LayerOrder& order) {
    // Group 1 is the opening quote or bracket, group 2 the name. Only blanks may precede the '#',
    // so an include behind // does not match.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<fs::path> files;
    for (const char* top : {"src", "app"}) {
        std::error_code ec;
        if (!fs::is_directory(root / top, ec))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top))
            if (entry.is_regular_file() && IsSourceFile(entry.path()))
                files.push_back(entry.path().lexically_relative(root));
    }
    // Directory iteration has no set order; sorting keeps the list of faults the same from run to
    // run.
    std::sort(files.begin(), files.end());

    std::vector<std::string> faults;
    for (const fs::path& file : files) {
        const std::string name = file.generic_string();
        const std::string folder = FolderOf(file, order);
        if (folder.empty()) {
            // Without a folder there is nothing to compare, so the file gets this one fault and
            // its includes are not read.
            faults.push_back(name + ": its folder is not in the layer order");
            continue;
        }
        std::ifstream in(root / file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include))
                continue;
            const std::string included = m[2];
            const bool quoted = m[1] == "\"";
            const std::string spelled = quoted ? "\"" + included + "\"" : "<" + included + ">";
            const std::string at = name + ":" + std::to_string(number) + ": includes " + spelled;
            if (IsSdl(included)) {
                if (order.sdl.count(folder) == 0)
                    faults.push_back(at + ": SDL stays inside " + SetText(order.sdl));
                // SDL includes end here, allowed or not, and are never looked up as project files.
                continue;
            }
            const fs::path target = Resolve(root, file, included, quoted);
            if (target.empty())
                continue;
            const std::string lower = FolderOf(target, order);
            if (lower.empty()) {
                faults.push_back(at + ": its folder is not in the layer order");
            } else if (order.pure.count(folder) != 0 && order.pureAvoids.count(lower) != 0) {
                // Tested ahead of Reaches, so a pure folder is kept out of these even where the
                // order itself would let it in.
                faults.push_back(at + ": the pure core stays out of " + lower);
            } else if (!order.Reaches(folder, lower)) {
                // Asking Reaches the other way round picks the wording: either the included folder
                // stands on this one, or the two are unrelated.
                faults.push_back(at + ": " + folder + " may not include " + lower +
                                 (order.Reaches(lower, folder)
                                      ? ", which the layer order puts above it"
                                      : ", which it does not stand on"));
            }
        }
    }
    return faults;
}
