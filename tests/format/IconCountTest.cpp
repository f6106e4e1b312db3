// The two readings of "iconcount" side by side: the compiler's strict one and the builder's and
// the viewer's whole-number one.
#include <gtest/gtest.h>

#include <optional>

#include "format/IconCount.h"

namespace qv {
namespace {

TEST(IconCountTest, TheCompilersRuleAndTheViewersRuleSideBySide) {
    struct TCase {
        const char* text;
        std::optional<size_t> strict;
        std::optional<int32_t> whole;
    };
    const TCase cases[] = {
        {"0", 0, 0},
        {"12", 12, 12},
        {"007", 7, 7},
        {"999999999", 999999999, 999999999},
        {"1000000000", std::nullopt, 1000000000},  // ten digits: more than a build may name
        {"2147483648", std::nullopt, std::nullopt},
        {"-1", std::nullopt, -1},                  // the viewer and the builder show no icons
        {"+3", std::nullopt, 3},
        {" 3 ", std::nullopt, 3},
        {"", std::nullopt, std::nullopt},
        {"3x", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ParseIconCountStrict(c.text), c.strict) << c.text;
        EXPECT_EQ(ParseIconCount(c.text), c.whole) << c.text;
    }
    EXPECT_EQ(IconNameKey(0), "iconname0");
    EXPECT_EQ(IconNameKey(42), "iconname42");
}

}  // namespace
}  // namespace qv
