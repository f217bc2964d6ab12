// Names as the project compares them: the diagram's click, move and deletion and renumbering all
// find a node, a reach and the outfall by this one rule.
#include "database/engine/names.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

TEST(Names, BlanksAroundAndTheCaseOfAToZDoNotCount) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"OUT-1", "out-1 ", true},   {"  OF", "of", true},     {"Mh-2", "MH-2", true},
        {"", "   ", true},           {"OF", "OF2", false},     {"O F", "OF", false},   // a blank inside counts
        {"\xC3\x89", "\xC3\xA9", false},                                                // only A to Z fold
        {"OUT\t", "OUT", false},                                                        // a tab is no blank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(same_name(c.a, c.b), c.same);
        EXPECT_EQ(name_key(c.a) == name_key(c.b), c.same);
    }
    EXPECT_EQ(name_key("  Out-1 "), "out-1");
}

}  // namespace
}  // namespace pz
