#include "hydraulics/engine/field_reads.h"

#include "support/test_project.h"

#include <gtest/gtest.h>

namespace pz::flowline_cost {
namespace {

// A field the table lacks is left out (the recordset itself refuses it), names match in any case,
// and the fields taken at once read as they are stored.
TEST(Prefetch, TakesTheFieldsTheTableHas) {
    test::TempDir dir;
    auto db = test::make_test_project(dir.file("p.mdb"));
    db->insert("T6", {{"NAME", "MH"}, {"ENG_MET", 0}, {"COST_LT", 3000.0}});
    db->insert("T6", {{"NAME", "CI"}, {"ENG_MET", 0}});
    jet::Recordset rs(db, jet::Source::table("T6").order_by({"NAME"}));
    EXPECT_THROW(rs.prefetch({"NAME", "NO_SUCH_FIELD"}), jet::JetError);
    EXPECT_NO_THROW(field_reads::prefetch_present(rs, {"name", "NO_SUCH_FIELD", "Cost_LT"}));
    EXPECT_EQ(rs.field("NAME").as_string(), "CI");
    EXPECT_TRUE(rs.field("COST_LT").is_null());
    rs.move_next();
    EXPECT_EQ(rs.field("COST_LT").as_double(), 3000.0);
    EXPECT_NO_THROW(field_reads::prefetch_present(rs, {"NO_SUCH_FIELD"}));
}

}  // namespace
}  // namespace pz::flowline_cost
