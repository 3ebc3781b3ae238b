/*
 * Builds files, a pipe and a link in a temporary folder and checks which of them ReadRegularFile
 * returns and which it refuses with a std::runtime_error.
 */
#include "engine/io/BoundedFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <stdexcept>
#include <string>

using Engine::ReadRegularFile;

TEST(BoundedFile, ReadsARegularFileWithinItsCap) {
    TempFolder folder;
    std::ofstream(folder / "a.txt") << "four";
    // The cap is inclusive: four bytes pass a cap of 4, while the five of "fives" below are
    // refused.
    EXPECT_EQ(ReadRegularFile(folder / "a.txt", 4), "four");
    std::ofstream(folder / "empty.txt");
    EXPECT_EQ(ReadRegularFile(folder / "empty.txt", 4), "");
}

// Each refused at once, without reading to the end or waiting for a writer.
TEST(BoundedFile, RefusesAnythingElseInOneLineNamingIt) {
    TempFolder folder;
    std::ofstream(folder / "big.txt") << "fives";
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    // The link is judged by what it leads to, hence the same refusal as for the pipe itself.
    std::filesystem::create_symlink(folder / "fifo", folder / "link");
    struct Case {
        std::filesystem::path path;
        std::string why;
    };
    const Case cases[] = {
        {folder / "big.txt", "it is larger than 4 bytes"},
        {"/dev/zero", "it is not a regular file"},
        {folder / "fifo", "it is not a regular file"},
        {folder / "link", "it is not a regular file"},
        {folder.Path(), "it is a folder"},
        {folder / "missing", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            ReadRegularFile(c.path, 4);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.path.string() + ": cannot be read: " + c.why);
        }
    }
}
