/*
 * Pulls the start options out of a list of words and checks a level id against a count.
 * TakeGameStartOptions walks the words once and writes those it does not know back over args in
 * their old order. It does not judge the level's range; that is CheckLevelId, a separate call that
 * needs the count.
 */
#include "scenes/GameStart.h"

#include <charconv>
#include <stdexcept>

namespace Vantor::Quiltor {

namespace {

int ParseInt(const std::string& option, const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(option + ": '" + text + "' is not a whole number");
    return value;
}

} // namespace

GameStartOptions TakeGameStartOptions(std::vector<std::string>& args) {
    GameStartOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Steps i onto the value, so the loop does not read it again as an option.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw std::invalid_argument(word + ": a value is missing");
            return args[++i];
        };
        if (word == "--level")
            options.levelId = ParseInt(word, value());
        else if (word == "--prefs")
            options.preferencesPath = value();
        else if (word == "--assets")
            options.assets = value();
        else if (word == "--help" || word == "-h")
            options.help = true;
        else
            rest.push_back(word);
    }
    // args is untouched until here, so a throw above leaves it as it was.
    args = std::move(rest);
    return options;
}

std::string CheckLevelId(int levelId, int count) {
    if (levelId >= 1 && levelId <= count)
        return {};
    return "Invalid levelId, must be >= 1 and <= Levels count (" + std::to_string(count) + ")";
}

} // namespace Vantor::Quiltor
