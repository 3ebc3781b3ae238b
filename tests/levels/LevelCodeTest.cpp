#include "levels/LevelCode.h"
#include "levels/LevelFile.h"
#include "levels/LevelsListFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <random>

using namespace Vantor::Quiltor;

namespace {

const std::filesystem::path Assets = std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets";

std::vector<unsigned char> Deflate(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<unsigned char> packed(size);
    compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), 9);
    packed.resize(size);
    return packed;
}

// What decoding a code ends in: the level's file text, or the one-line fault.
std::string Outcome(const std::string& code) {
    try {
        return LevelToJson(DecodeLevelCode(code));
    } catch (const LevelCodeError& e) {
        return std::string("fault: ") + e.what();
    } catch (const LevelFileError& e) {
        return std::string("fault: ") + e.what();
    }
}

} // namespace

// Every authored level comes back from its code as its file holds it, in a
// code of letters that pass through a URL or a chat message unchanged.
TEST(LevelCode, EveryAuthoredLevelComesBackFromItsCode) {
    const auto names = ReadLevelsListFile(Assets / "LevelsList.json");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Level level = ReadLevelFile(Assets / "Levels" / name);
        const std::string code = EncodeLevelCode(level);
        EXPECT_EQ(code.rfind("QL1-", 0), 0u);
        EXPECT_EQ(code.find_first_not_of("QL1-ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789_"),
                  std::string::npos);
        EXPECT_LT(code.size(), std::filesystem::file_size(Assets / "Levels" / name) / 2);
        EXPECT_EQ(LevelToJson(DecodeLevelCode(code)), LevelToJson(level));
        // Broken over lines and padded, as a message may show it.
        EXPECT_EQ(LevelToJson(
                      DecodeLevelCode("  " + code.substr(0, 20) + "\n" + code.substr(20) + "\r\n")),
                  LevelToJson(level));
    }
}

// A hundred codes damaged the ways codes get damaged (cut short, a letter
// changed, dropped or doubled, a stray character) each end in one line
// naming the fault, never in a level that was not sent.
TEST(LevelCode, DamagedCodesEndInOneLineEach) {
    const Level level = ReadLevelFile(Assets / "Levels" / "Apple.json");
    const std::string code = EncodeLevelCode(level);
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::mt19937 random(18);
    const auto at = [&](std::size_t from) {
        return std::uniform_int_distribution<std::size_t>(from, code.size() - 1)(random);
    };
    for (int n = 0; n < 100; ++n) {
        std::string damaged = code;
        switch (n % 5) {
        case 0:
            damaged.resize(at(0));
            break;
        case 1: {
            const std::size_t i = at(4);
            const char was = damaged[i];
            while (damaged[i] == was)
                damaged[i] = letters[random() % letters.size()];
            break;
        }
        case 2:
            damaged.erase(at(4), 1);
            break;
        case 3: {
            const std::size_t i = at(4);
            damaged.insert(i, 1, damaged[i]);
            break;
        }
        default:
            damaged.insert(at(4), 1, "!%=+/\"\x01\xff"[n % 8]);
            break;
        }
        SCOPED_TRACE("damage " + std::to_string(n) + ": " + damaged);
        const std::string outcome = Outcome(damaged);
        ASSERT_EQ(outcome.rfind("fault: ", 0), 0u) << outcome;
        EXPECT_EQ(outcome.find('\n'), std::string::npos);
    }
}

// Codes made to hurt: packed data that unpacks past the cap, that is not
// zlib, that is cut off or followed by more, and JSON that is no level.
TEST(LevelCode, HostileCodesAreRefusedByName) {
    const std::string json = R"({"isGenerated":false})";
    std::vector<unsigned char> trailing = Deflate(json);
    trailing.push_back(0);
    std::vector<unsigned char> cut = Deflate(std::string(5000, 'x'));
    cut.resize(cut.size() / 2);
    struct Case {
        std::string code;
        std::string fault;
    };
    const Case cases[] = {
        {LevelCodeOfPacked(Deflate(std::string(64u << 20, ' '))),
         "level code: it unpacks to more than 1 MiB"},
        {LevelCodeOfPacked({1, 2, 3, 4, 5, 6, 7, 8, 9}), "level code: the packed level is damaged"},
        {LevelCodeOfPacked(cut), "level code: the packed level is cut off"},
        {LevelCodeOfPacked(trailing), "level code: there is more after the packed level"},
        {LevelCodeOfPacked(Deflate("[1, 2]")), "level code"},
        {LevelCodeOfPacked(Deflate(R"({"SizeX": 1e300})")), "level code"},
        {LevelCodeOfPacked(Deflate(std::string(100000, '['))), "level code"},
        {"", "level code: it is empty"},
        {"QL1-", "level code: it is too short to hold a level"},
        {"QL7-abcd", "level code: version 7 is not known"},
        {"https://example.org/QL1-abcd", "level code: it does not start with QL1-"},
        {"QL1-abcde", "level code: it is cut off"},
        {"QL1-" + std::string(2u << 20, 'A'), "level code: longer than 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.substr(0, 60));
        const std::string outcome = Outcome(c.code);
        EXPECT_EQ(outcome.rfind("fault: " + c.fault, 0), 0u) << outcome;
        EXPECT_EQ(outcome.find('\n'), std::string::npos) << outcome;
    }
}
