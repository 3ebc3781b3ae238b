/*
 * Checks list matching and box covering, first on small worked cases and then on random input from
 * fixed seeds, so a failure repeats. Match runs the comparison and Kept turns the resulting flags
 * back into text, which must be the same for both lists. The random rounds don't expect a
 * particular answer: they test the length against a plain table method, and covers for their
 * count, overlap and missed pixels.
 */
#include "engine/render/GraphicsDeviceDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Length of a longest common subsequence, the slow sure way.
std::size_t CommonLength(const std::string& a, const std::string& b) {
    // Cell (i, j) holds the answer for the first i and first j characters. Row and column 0 stay
    // zero for the empty prefix, which also keeps the i - 1 and j - 1 lookups in range.
    std::vector<std::vector<std::size_t>> t(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j)
            t[i][j] =
                a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
    return t[a.size()][b.size()];
}

// The flags run parallel to s, so there must be at least as many of them as characters.
std::string Kept(const std::string& s, const std::vector<bool>& kept) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (kept[i])
            out += s[i];
    return out;
}

bool Match(ListMatch& match, const std::string& a, const std::string& b, std::size_t maxEdits) {
    return match.Run(a.data(), a.size(), b.data(), b.size(), maxEdits,
                     [](char x, char y) { return x == y; });
}

} // namespace

// What is kept of both lists must be one and the same subsequence, as long as any.
TEST(ListMatch, KeepsALongestCommonSubsequenceOfBoth) {
    struct Case {
        std::string a, b, kept;
    };
    const Case cases[] = {
        {"", "", ""},
        {"abc", "", ""},
        {"", "abc", ""},
        {"abc", "abc", "abc"},
        {"abc", "abxc", "abc"},
        {"abxc", "abc", "abc"},
        {"abcd", "abdc", "abd"}, // a swapped pair keeps one of the two
        {"abc", "xyz", ""},
        {"xabcx", "abc", "abc"},
    };
    // One matcher serves all the cases, so flags left from a longer run must not leak into a
    // shorter one.
    ListMatch match;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        // The costliest pair, abc against xyz, takes 6 edits, so a limit of 16 never cuts a case
        // short.
        ASSERT_TRUE(Match(match, c.a, c.b, 16));
        EXPECT_EQ(Kept(c.a, match.KeptA()), c.kept);
        EXPECT_EQ(Kept(c.b, match.KeptB()), c.kept);
    }
    std::mt19937 random(7);
    // Lengths run from 0 to 39, empty strings included. With four letters there are many repeats,
    // and so many equally long answers.
    for (int round = 0; round < 300; ++round) {
        std::string a(random() % 40, ' ');
        std::string b(random() % 40, ' ');
        for (char& ch : a)
            ch = static_cast<char>('a' + random() % 4);
        for (char& ch : b)
            ch = static_cast<char>('a' + random() % 4);
        SCOPED_TRACE(a + " / " + b);
        // Removing all of a and adding all of b is enough for any pair, so this limit can't be the
        // cause of a failure.
        ASSERT_TRUE(Match(match, a, b, a.size() + b.size()));
        const std::string keptA = Kept(a, match.KeptA());
        EXPECT_EQ(keptA, Kept(b, match.KeptB()));
        EXPECT_EQ(keptA.size(), CommonLength(a, b));
    }
}

TEST(ListMatch, GivesUpPastTheEditsAllowed) {
    ListMatch match;
    // An edit is one removal or one insertion. Here c and f go and X and Y come, 4 in all; a
    // replaced character counts as two.
    EXPECT_TRUE(Match(match, "abcdef", "abXdeY", 4));
    EXPECT_FALSE(Match(match, "abcdef", "abXdeY", 3));
    EXPECT_FALSE(Match(match, "abc", "xyz", 5));
    EXPECT_TRUE(Match(match, "abc", "xyz", 6));
}

// The cover holds every pixel of every box, in few boxes that overlap nowhere.
TEST(CoverBoxes, CoversEveryBoxWithFewDisjointOnes) {
    const std::vector<PixelBox> apart{{0, 0, 10, 10}, {100, 100, 110, 120}};
    // Boxes are half-open, and these two lie 90 pixels apart, well past the joining distance of 8.
    // In the next case the gap is 15 - 10 = 5, so the boxes join.
    EXPECT_EQ(CoverBoxes(apart, 4, 8, 1000), apart);
    EXPECT_EQ(CoverBoxes({{0, 0, 10, 10}, {15, 0, 20, 10}, {}}, 4, 8, 1000),
              (std::vector<PixelBox>{{0, 0, 20, 10}}))
        << "near ones join, empty ones go";
    EXPECT_EQ(CoverBoxes(apart, 1, 8, 1000), (std::vector<PixelBox>{{0, 0, 110, 120}}));
    // A slanting run of boxes is covered strip by strip, not by its bounds.
    const std::vector<PixelBox> stair{{0, 0, 20, 20}, {10, 10, 30, 30}, {20, 20, 40, 40}};
    // Strips are 10 rows high. Rows 10 to 20 touch the first two boxes, x 0..20 and 10..30, which
    // gives 0..30 for that strip.
    EXPECT_EQ(CoverBoxes(stair, 8, 0, 10),
              (std::vector<PixelBox>{
                  {0, 0, 20, 10}, {0, 10, 30, 20}, {10, 20, 40, 30}, {20, 30, 40, 40}}));
    // A strip height of 1000 takes in all 40 rows at once, which leaves the bounds of the whole
    // stair.
    EXPECT_EQ(CoverBoxes(stair, 8, 0, 1000), (std::vector<PixelBox>{{0, 0, 40, 40}}));
    // Many boxes: taller strips, in which a column of them joins; dots everywhere end
    // as one box round them all.
    std::vector<PixelBox> rows;
    std::vector<PixelBox> dots;
    for (int i = 0; i < 40; ++i) {
        rows.push_back({0, i * 50, 5, i * 50 + 5});
        rows.push_back({100, i * 50, 105, i * 50 + 5});
        for (int j = 0; j < 20; ++j)
            dots.push_back({j * 50, i * 50, j * 50 + 2, i * 50 + 2});
    }
    const std::vector<PixelBox> columns = CoverBoxes(rows, 4, 0, 10);
    EXPECT_LE(columns.size(), 4u);
    for (const PixelBox& b : columns)
        EXPECT_EQ(b.x1 - b.x0, 5) << "the two columns stay apart";
    // The last dot starts at (19 * 50, 39 * 50) and is 2 pixels wide and high, hence 952 and 1952.
    EXPECT_EQ(CoverBoxes(dots, 4, 0, 10), (std::vector<PixelBox>{{0, 0, 952, 1952}}));

    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        // There may be no boxes at all, and a width or height of 0 makes some of them empty; those
        // add no pixels to check below.
        std::vector<PixelBox> boxes(random() % 12);
        for (PixelBox& b : boxes) {
            b.x0 = static_cast<int>(random() % 60);
            b.y0 = static_cast<int>(random() % 60);
            b.x1 = b.x0 + static_cast<int>(random() % 10);
            b.y1 = b.y0 + static_cast<int>(random() % 10);
        }
        const std::size_t limit = 1 + random() % 8;
        const int strip = 1 + static_cast<int>(random() % 20);
        const std::vector<PixelBox> cover = CoverBoxes(boxes, limit, 2, strip);
        EXPECT_LE(cover.size(), limit);
        for (std::size_t i = 0; i < cover.size(); ++i)
            for (std::size_t j = i + 1; j < cover.size(); ++j)
                EXPECT_FALSE(cover[i].Intersects(cover[j]));
        for (const PixelBox& b : boxes)
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = b.x0; x < b.x1; ++x)
                    EXPECT_TRUE(std::any_of(cover.begin(), cover.end(),
                                            [&](const PixelBox& c) {
                                                // A box of one pixel intersects c exactly when that
                                                // pixel lies in c.
                                                return c.Intersects(PixelBox{x, y, x + 1, y + 1});
                                            }))
                        << "pixel (" << x << ", " << y << ") left out";
    }
}
