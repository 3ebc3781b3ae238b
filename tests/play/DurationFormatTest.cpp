#include "play/DurationFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace Vantor::Quiltor {
namespace {

TEST(DurationFormat, RoundsToMillisecondsThenDropsWholeDays) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {0.0f, "00:00:00"},     {0.0004f, "00:00:00"}, // under half a millisecond
        {0.9996f, "00:00:01"},                         // under half a millisecond short of a second
        {0.9994f, "00:00:00"},                         // more than half a millisecond short
        {59.9996f, "00:01:00"},                        // the rounding carries into the minutes
        {83.4f, "00:01:23"},    {3725.5f, "01:02:05"},
        {86399.0f, "23:59:59"}, {90000.0f, "01:00:00"}, // 25 hours: the day is not shown
        {-83.4f, "00:01:23"},                           // components carry no sign
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDuration(c.seconds), c.shown) << c.seconds;
}

TEST(DurationFormat, NonFiniteAndHugeTimesStayInRange) {
    EXPECT_EQ(FormatDuration(1e30f).size(), 8u);
    EXPECT_EQ(FormatDuration(std::numeric_limits<float>::infinity()), "00:00:00");
}

} // namespace
} // namespace Vantor::Quiltor
