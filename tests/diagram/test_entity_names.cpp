#include "diagram/engine/diagram_state.h"
#include "diagram/engine/entity_names.h"
#include "platform/vb/errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class EntityNames : public ::testing::Test {
protected:
    void SetUp() override { pz::reset_diagram_state(); }
    void TearDown() override { pz::reset_diagram_state(); }
};

TEST_F(EntityNames, IdsRunFromOneAndAreSharedByEveryCaller) {
    EXPECT_EQ(pz::NEXT_DIAGRAM_ID(), 1);
    EXPECT_EQ(pz::NEXT_DIAGRAM_ID(), 2);
    EXPECT_EQ(pz::DIAGRAM_OBJECT_ID, 2);
}

TEST_F(EntityNames, TheIdAfterTheLargestIsAnOverflowAndKeepsTheCounter) {
    pz::DIAGRAM_OBJECT_ID = std::numeric_limits<std::int32_t>::max();
    try {
        pz::NEXT_DIAGRAM_ID();
        FAIL() << "no overflow";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_EQ(pz::DIAGRAM_OBJECT_ID, std::numeric_limits<std::int32_t>::max());
}

TEST_F(EntityNames, TheNameIsTheFirstLineOfTheText) {
    struct Case {
        const char* text;
        const char* name;
    };
    const Case cases[] = {
        {"N-12\rInEl: 101.50", "N-12"},
        {"  N-12  ", "N-12"},              // no carriage return: trimmed
        {" N-12 \rInEl: 101.50\rTc: 5.00", " N-12 "},   // first line as it stands
        {"", ""},
        {"\rN-12", ""},
        {"N-12\r\nInEl", "N-12"},          // the line feed belongs to the second line
        {"N-12\nInEl", "N-12\nInEl"},      // a line feed alone is no separator
    };
    for (const Case& c : cases) EXPECT_EQ(pz::GET_ENTITY_NAME(c.text), c.name) << c.text;
}

}  // namespace
