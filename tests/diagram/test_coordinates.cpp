// The coordinate check, extents, shift, defaults and write-back of a drawing.
#include "diagram/engine/coordinates.h"
#include "support/system_project.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Pos = std::optional<std::pair<double, double>>;

class Coordinates : public ::testing::Test {
protected:
    void add(const std::string& name, Pos pos) {
        if (pos) pz::test::add_node(*p.db, "S1", name, {{"XD", pos->first}, {"YD", pos->second}});
        else pz::test::add_node(*p.db, "S1", name);
    }
    std::pair<jet::Value, jet::Value> stored(const std::string& name) {
        jet::Recordset rs(p.db, jet::Source::table("NODE").where("NAME", name));
        return {rs.field("XD"), rs.field("YD")};
    }
    pz::test::SystemProject<> p;
};

TEST_F(Coordinates, NormalisationExamples) {
    struct Case {
        std::vector<std::pair<std::string, Pos>> before;
        double min_x, max_x, min_y, max_y;
        bool shift;
        std::vector<std::pair<double, double>> after;
    };
    const std::vector<Case> cases = {
        {{{"A", std::pair{100.0, 200.0}}, {"B", std::pair{300.0, 400.0}}}, 100, 300, 200, 400, false, {{100, 200}, {300, 400}}},
        {{{"A", std::pair{0.0, 0.0}}, {"B", std::pair{2000.0, 1000.0}}}, 0, 2000, 0, 1000, true, {{50, 50}, {2050, 1050}}},
        {{{"A", std::pair{500.0, 600.0}}, {"B", std::nullopt}}, 0, 500, 0, 600, true, {{550, 650}, {150, 150}}},
        {{{"A", std::pair{250.0, 250.0}}, {"B", std::pair{12250.0, 3250.0}}}, 250, 12250, 250, 3250, true, {{50, 50}, {12050, 3050}}},
        {{{"A", std::nullopt}, {"B", std::nullopt}, {"C", std::pair{400.0, 400.0}}}, 0, 400, 0, 400, true,
         {{150, 150}, {200, 200}, {450, 450}}},
        {{{"A", std::pair{1.0, 1.0}}}, 1, 1, 1, 1, false, {{1, 1}}},
        {{{"A", std::pair{0.5, 100.0}}}, 0.5, 0.5, 100, 100, true, {{50, 50}}},
    };
    for (const Case& c : cases) {
        p.db->delete_where("NODE", jet::Criteria());
        p.db->delete_where("T16", jet::Criteria());
        pz::test::add_system(*p.db, "S1", {{"XD", 60}, {"YD", 70}});   // no outfall named: not in the extents
        for (const auto& [name, pos] : c.before) add(name, pos);
        p.open("S1");
        const pz::CoordinateExtents e = pz::coordinate_extents(p.cursors, "S1");
        EXPECT_EQ(e.min_x, c.min_x);
        EXPECT_EQ(e.max_x, c.max_x);
        EXPECT_EQ(e.min_y, c.min_y);
        EXPECT_EQ(e.max_y, c.max_y);
        EXPECT_EQ(e.shift, c.shift);
        pz::normalise_coordinates(p.cursors, "S1", e);
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            const auto [x, y] = stored(c.before[i].first);
            EXPECT_EQ(x.as_double(), c.after[i].first) << c.before[i].first;
            EXPECT_EQ(y.as_double(), c.after[i].second) << c.before[i].first;
        }
    }
}

TEST_F(Coordinates, DefaultsCountEachAxisAndGoOnIntoTheSystemRow) {
    pz::test::add_system(*p.db, "S1");
    pz::test::add_node(*p.db, "S1", "A", {{"YD", 700}});
    add("B", std::nullopt);
    p.open("S1");
    const pz::CoordinateExtents e = pz::coordinate_extents(p.cursors, "S1");
    pz::CoordinateExtents no_shift = e;
    no_shift.shift = false;
    pz::normalise_coordinates(p.cursors, "S1", no_shift);
    EXPECT_EQ(stored("A").first.as_double(), 100);
    EXPECT_EQ(stored("A").second.as_double(), 700);
    EXPECT_EQ(stored("B").first.as_double(), 150);
    EXPECT_EQ(stored("B").second.as_double(), 100);
    jet::Recordset t16(p.db, jet::Source::table("T16").where("SYSTEM", "S1"));
    EXPECT_EQ(t16.field("XD").as_double(), 200) << "the counters go on from the nodes";
    EXPECT_EQ(t16.field("YD").as_double(), 150);
}

TEST_F(Coordinates, OnlyANamedOutfallEntersTheExtents) {
    for (const jet::Value& name : {jet::Value(), jet::Value(""), jet::Value("OF")}) {
        p.db->delete_where("NODE", jet::Criteria());
        p.db->delete_where("T16", jet::Criteria());
        pz::test::add_system(*p.db, "S1", {{"OUT_NODE", name}, {"XD", 0}, {"YD", 0}});
        add("A", std::pair{100.0, 100.0});
        p.open("S1");
        const pz::CoordinateExtents e = pz::coordinate_extents(p.cursors, "S1");
        EXPECT_EQ(e.min_x, name.to_string() == "OF" ? 0 : 100) << name.to_string();
        EXPECT_EQ(e.shift, name.to_string() == "OF");
    }
}

TEST_F(Coordinates, TheCheckAcceptsZeroToFiveThousand) {
    struct Case {
        jet::Value x, y;
        bool valid;
    };
    const Case cases[] = {{0, 0, true},         {5000, 5000, true},    {-0.01, 10, false},
                          {10, 5001, false},    {jet::Value(), 10, true}, {jet::Value(), jet::Value(), true}};
    for (const Case& c : cases) {
        p.db->delete_where("NODE", jet::Criteria());
        p.db->delete_where("T16", jet::Criteria());
        pz::test::add_system(*p.db, "S1");
        pz::test::add_node(*p.db, "S1", "A", {{"XD", c.x}, {"YD", c.y}});
        p.open("S1");
        EXPECT_EQ(pz::coordinates_in_range(p.cursors, "S1"), c.valid) << c.x.to_string() << "," << c.y.to_string();
    }
    // The system row counts whether or not it names an outfall.
    p.db->delete_where("NODE", jet::Criteria());
    p.db->update_where("T16", jet::Criteria(), {{"XD", 6000}});
    p.open("S1");
    EXPECT_FALSE(pz::coordinates_in_range(p.cursors, "S1"));
}

}  // namespace
