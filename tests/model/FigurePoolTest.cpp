/*
 * Exercises the pool that tracks which figures are on the board and which still wait, mostly
 * through the events it raises. Tests build a pool from Figures, bring it into a starting state,
 * attach a Recorder and then make the call under test, so the log holds just that call's events.
 * Taking a figure back names that figure, placing one so that a single figure remains names the
 * remaining one, and placing the last raises Empty.
 */
#include "model/FigurePool.h"
#include "ModelFixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Vantor::Quiltor;
using namespace Vantor::Quiltor::Testing;

namespace {

std::vector<FigurePtr> Figures(int count) {
    std::vector<FigurePtr> out;
    // All figures have the same shape, so a test can tell them apart only by pointer.
    for (int i = 0; i < count; ++i)
        out.push_back(Square({{0, 0}}));
    return out;
}

// Records the pool's events in order as "placed:<index>" and "empty", checking the sender.
struct Recorder {
    // Both handlers capture `this` and are not unsubscribed, so a recorder must stay in place for
    // as long as its pool can raise events.
    explicit Recorder(FigurePool& pool) : pool(pool) {
        pool.FigurePlacedToPool().Subscribe(this, [this](const void* sender, FigurePoolArgs& e) {
            // The sender arrives as a void pointer, so it is compared with the address of the
            // interface part, which may differ from that of the whole object.
            EXPECT_EQ(sender, static_cast<const IFigurePool*>(&this->pool));
            log.push_back("placed:" + std::to_string(e.FigureIndex()));
        });
        pool.Empty().Subscribe(this, [this](const void* sender) {
            EXPECT_EQ(sender, static_cast<const IFigurePool*>(&this->pool));
            log.push_back("empty");
        });
    }
    FigurePool& pool;
    std::vector<std::string> log;
};

} // namespace

TEST(FigurePool, StartsWithEveryFigureUnplaced) {
    const auto figures = Figures(3);
    const FigurePool pool(figures);
    ASSERT_EQ(pool.FigurePoolElements().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pool.FigurePoolElements()[i].Figure(), figures[i]);
        EXPECT_FALSE(pool.FigurePoolElements()[i].Placed());
        EXPECT_EQ(pool.FigurePoolElements()[i].PlacedCorePosition(), (Position{0, 0}));
    }
    EXPECT_TRUE(FigurePool({}).FigurePoolElements().empty());
}

TEST(FigurePool, EventSequences) {
    struct Case {
        const char* what;
        int size;
        std::vector<int> placedBefore;
        int index;
        bool isPlaced;
        std::vector<std::string> events;
    };
    // Taking one back from a full board meets both conditions for naming a figure, being returned
    // and being the last one left, yet logs a single event.
    const Case cases[] = {
        {"last of one placed", 1, {}, 0, true, {"empty"}},
        {"only one taken back", 1, {0}, 0, false, {"placed:0"}},
        {"one left in the pool is named", 3, {1}, 0, true, {"placed:2"}},
        {"placing the last", 3, {0, 1}, 2, true, {"empty"}},
        {"two still left", 3, {}, 1, true, {}},
        {"taking back an unplaced figure", 3, {}, 1, false, {"placed:1"}},
        {"taking one back from a full board", 3, {0, 1, 2}, 1, false, {"placed:1"}},
        {"placing a placed figure again", 2, {0, 1}, 0, true, {"empty"}},
    };
    for (const Case& c : cases) {
        FigurePool pool(Figures(c.size));
        for (int i : c.placedBefore)
            pool.SetPlacedStatus(i, true);
        // Attached after the setup calls, whose own events would otherwise appear in the log.
        Recorder recorder(pool);
        pool.SetPlacedStatus(c.index, c.isPlaced);
        EXPECT_EQ(recorder.log, c.events) << c.what;
        EXPECT_EQ(pool.FigurePoolElements()[c.index].Placed(), c.isPlaced) << c.what;
    }
}

TEST(FigurePool, SubscribersSeeTheNewFlagAndRunBeforeTheEmptyTest) {
    FigurePool pool(Figures(2));
    Recorder recorder(pool);
    // Like a handler that drops the last figure at once: its nested call empties
    // the pool, and the outer call then finds it empty too.
    const int key = 0;
    // The address of `key` identifies this subscription. The handler removes itself before the
    // nested call, so it runs once.
    pool.FigurePlacedToPool().Subscribe(&key, [&](const void*, FigurePoolArgs& e) {
        EXPECT_TRUE(pool.FigurePoolElements()[0].Placed());
        pool.FigurePlacedToPool().Unsubscribe(&key);
        pool.SetPlacedStatus(e.FigureIndex(), true);
    });
    pool.SetPlacedStatus(0, true);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"placed:1", "empty", "empty"}));
}

TEST(FigurePool, ReplaceFigureKeepsTheSlotStateAndRaisesNothing) {
    FigurePool pool(Figures(2));
    pool.SetPlacedStatus(1, true);
    pool.FigurePoolElements()[1].SetPlacedCorePosition({4, 3});
    EXPECT_EQ(pool.FigurePoolElements()[1].PlacedCorePosition(), (Position{4, 3}));

    Recorder recorder(pool);
    const FigurePtr rotated = Square({{0, 0}, {0, 1}});
    pool.ReplaceFigure(rotated, 1);
    const FigurePoolElement& slot = pool.FigurePoolElements()[1];
    EXPECT_EQ(slot.Figure(), rotated);
    EXPECT_TRUE(slot.Placed());
    EXPECT_EQ(slot.PlacedCorePosition(), (Position{4, 3}));
    // Has to precede the return to the pool below, which raises an event of its own.
    EXPECT_TRUE(recorder.log.empty());

    // Going back to the pool keeps the last placement.
    pool.SetPlacedStatus(1, false);
    EXPECT_EQ(pool.FigurePoolElements()[1].PlacedCorePosition(), (Position{4, 3}));
}

TEST(FigurePool, IndexOutsideThePoolThrows) {
    FigurePool pool(Figures(2));
    EXPECT_THROW(pool.SetPlacedStatus(2, true), std::out_of_range);
    EXPECT_THROW(pool.SetPlacedStatus(-1, false), std::out_of_range);
    EXPECT_THROW(pool.ReplaceFigure(Square({{0, 0}}), 2), std::out_of_range);
}
