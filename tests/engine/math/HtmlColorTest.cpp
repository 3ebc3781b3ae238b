/*
 * Checks that ParseHtmlColor turns "#RRGGBB" and "#RRGGBBAA" into colours, with alpha 1 when left
 * out, and gives no value for other text.
 */
#include "engine/math/HtmlColor.h"

#include <gtest/gtest.h>

using Engine::Color;
using Engine::ParseHtmlColor;

TEST(HtmlColor, ReadsSixAndEightDigitForms) {
    EXPECT_EQ(ParseHtmlColor("#FFACE4"), Color(1.0f, 172 / 255.0f, 228 / 255.0f, 1.0f));
    EXPECT_EQ(ParseHtmlColor("#0b7a75"), Color(11 / 255.0f, 122 / 255.0f, 117 / 255.0f, 1.0f));
    EXPECT_EQ(ParseHtmlColor("#00000080"), Color(0.0f, 0.0f, 0.0f, 128 / 255.0f));
}

TEST(HtmlColor, RefusesEverythingElse) {
    // "#-1ACE4" has a valid length, so it catches number parsing that accepts a sign.
    for (const char* text : {"", "#", "FFACE4", "#FFACE", "#FFACE4F", "#FFACE4FFF", "#GGACE4",
                             "#FFAC E4", "red", "#-1ACE4"})
        EXPECT_FALSE(ParseHtmlColor(text).has_value()) << '"' << text << '"';
}
