#include "hydraulics/engine/error_trap.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

TEST(ErrorTrap, KnownCodeWithoutCauseHasAnEmptyLine) {
    EXPECT_EQ(error_trap_text(6, ""), "ERROR: Overflow. Code:  6\r\r ");
    EXPECT_EQ(error_trap_text(11, "Drawing"), "ERROR: Division by Zero. Code:  11\r\rDrawing");
}

TEST(ErrorTrap, UnknownCodesShareOneText) {
    for (int code : {8, 10, 12, 3021})
        EXPECT_EQ(error_trap_text(code, "x"), "*** ERROR ***  Code:  " + std::to_string(code) + "\r\rx");
    EXPECT_EQ(error_trap_text(-5, "x"), "*** ERROR ***  Code: -5\r\rx");
}

TEST(ErrorTrap, CauseLinesReplaceTheEmptyLine) {
    EXPECT_EQ(error_trap_text(94, "a"),
              "ERROR: Invalid Use of Null. Code:  94\rCAUSE: This is caused when a required field is left blank.\ra");
    const std::string activity = "Attempting to find Structure Name in the System Outfall and Header Detail record.";
    EXPECT_EQ(error_trap_text(3058, activity),
              "ERROR: Can not have Null value in index. Code:  3058\r"
              "CAUSE: This may be caused by updating/writing to a primary key field with a Null value\r"
              "Primary keys are Node name, Reach name, Pipe name, Structure name, etc..\r" + activity);
}

TEST(ErrorTrap, ReadOnlyProjectIsSaidInWords) {
    EXPECT_EQ(error_trap_text(3027, "Writing results"),
              "ERROR: The project is read-only, so the results cannot be saved. Code:  3027\r"
              "CAUSE: The project file or its folder cannot be written.\r"
              "Make them writable, or copy the project to a folder you can write to, and rerun this calculation.\r"
              "Writing results");
}

TEST(ErrorTrap, ShowsTitledBoxAndKeepsTheActivity) {
    CURRENT_ACTIVITY = "Drawing system";
    std::string text, title;
    ERROR_TRAP(13, [&](const std::string& t, const std::string& ti) { text = t; title = ti; });
    EXPECT_EQ(title, "ERROR TRAP");
    EXPECT_EQ(text.substr(0, 30), "ERROR: Type Mismatch. Code:  1");
    EXPECT_EQ(text.substr(text.size() - 14), "Drawing system");
    EXPECT_EQ(CURRENT_ACTIVITY, "Drawing system");
    CURRENT_ACTIVITY.clear();
}

}  // namespace
}  // namespace pz
