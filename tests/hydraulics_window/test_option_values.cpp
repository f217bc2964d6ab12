// The run command's reading of the option texts: leading numbers, the pass limit and tolerance
// corrections, the slots' ranges, and the storm tabulation report's template and formula.
#include "hydraulics/windows/option_values.h"
#include "hydraulics/windows/storm_tab_report.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace pz;

TEST(OptionValues, TextValueIsTheLeadingNumberAndNeverFails) {
    EXPECT_EQ(text_value("12abc"), 12);
    EXPECT_EQ(text_value("abc"), 0);
    EXPECT_EQ(text_value(" .5"), 0.5);
    EXPECT_EQ(text_value("9e999"), INFINITY);
    EXPECT_EQ(text_value(" -9e999"), -INFINITY);
}

TEST(OptionValues, PassLimitIsRoundedAndCorrectedToItsRange) {
    struct Case { const char* text; double value; bool corrected; };
    for (Case c : {Case{"3", 4, true}, Case{"abc", 4, true}, Case{"4", 4, false}, Case{"32000", 32000, false},
                   Case{"32001", 32000, true}, Case{"40000", 32000, true}, Case{"4.5", 4, false},
                   Case{"5.5", 6, false}, Case{"1e300", 32000, true}, Case{"-70000", 4, true}}) {
        const Corrected p = corrected_pass_limit(c.text);
        EXPECT_EQ(p.value, c.value) << c.text;
        EXPECT_EQ(p.corrected, c.corrected) << c.text;
    }
}

TEST(OptionValues, ToleranceIsASingleCorrectedToItsRange) {
    struct Case { const char* text; float value; bool corrected; };
    for (Case c : {Case{"0.0001", 0.0001f, false}, Case{".0001", 0.0001f, false}, Case{"0.00009", 0.0001f, true},
                   Case{"0.25", 0.25f, false}, Case{"0.5", 0.25f, true}, Case{"", 0.0001f, true},
                   Case{"1e300", 0.25f, true}}) {
        const Corrected d = corrected_tolerance(c.text);
        EXPECT_EQ(static_cast<float>(d.value), c.value) << c.text;
        EXPECT_EQ(d.corrected, c.corrected) << c.text;
    }
}

TEST(OptionValues, SlotRanges) {
    EXPECT_TRUE(fits_integer_slot(32767));
    EXPECT_FALSE(fits_integer_slot(32768));
    EXPECT_TRUE(fits_integer_slot(-32768));
    EXPECT_FALSE(fits_integer_slot(NAN));
    EXPECT_TRUE(fits_single_slot(3.0e38));
    EXPECT_FALSE(fits_single_slot(1e39));
    EXPECT_FALSE(fits_single_slot(INFINITY));
}

// 2 m/s x 3.2808 = 6.5616 ft/s; an English value is taken as typed; none (0) below or at 0.
TEST(OptionValues, TravelVelocityInFeetPerSecond) {
    EXPECT_FLOAT_EQ(travel_velocity_fps(2.0, true), 6.5616f);
    EXPECT_FLOAT_EQ(travel_velocity_fps(0.61, true), 2.001288f);   // the metric default, about 2 ft/s
    EXPECT_FLOAT_EQ(travel_velocity_fps(6.0, false), 6.0f);
    EXPECT_FLOAT_EQ(travel_velocity_fps(2.0, false), 2.0f);
    for (double none : {0.0, -1.0, std::nan("")}) {
        EXPECT_EQ(travel_velocity_fps(none, true), 0.0f) << none;
        EXPECT_EQ(travel_velocity_fps(none, false), 0.0f) << none;
    }
}

// The minimum physical velocity box: a typed value above 0 is taken; empty, 0, negative, no number
// or beyond a Single falls back to 2.5 ft/s.
TEST(OptionValues, MinimumPhysicalVelocityFallsBackToTwoAndAHalf) {
    const std::pair<const char*, float> cases[] = {
        {"", 2.5f},     {"0", 2.5f},   {"0.0", 2.5f}, {"abc", 2.5f}, {"-1.5", 2.5f},
        {"1e39", 2.5f}, {"3.2", 3.2f}, {" 2 ", 2.0f}, {"0.5", 0.5f}, {"4ft", 4.0f},
    };
    for (const auto& [text, expected] : cases) EXPECT_FLOAT_EQ(minimum_physical_velocity(text), expected) << text;
}

// The sheet's heading line: the design storm by method, the tailwater in the sheet's units
// (90.50 ft is 27.58 m), "not given" without one.
TEST(StormTabReport, HeadingNamesTheSystemItsStormAndTailwater) {
    SheetStorm idf;
    idf.method = 0;
    idf.zone = 3;
    idf.frequency_years = 25;
    idf.tailwater_ft = 90.5;
    EXPECT_EQ(storm_tab_notes("MAIN", idf, false),
              std::vector<std::string>{"System: MAIN   Design storm: IDF zone 3, 25-year frequency   Tailwater: 90.50 ft"});
    EXPECT_EQ(storm_tab_notes("MAIN", idf, true),
              std::vector<std::string>{"System: MAIN   Design storm: IDF zone 3, 25-year frequency   Tailwater: 27.58 m"});
    SheetStorm table;
    table.method = 1;
    table.table_location = "TAMPA ";
    table.table_frequency = " 10 YR";
    EXPECT_EQ(storm_tab_notes("S", table, false),
              std::vector<std::string>{"System: S   Design storm: time-intensity table TAMPA, 10 YR   Tailwater: not given"});
    SheetStorm curve;
    curve.method = 2;
    curve.tailwater_ft = 0;
    EXPECT_EQ(storm_tab_notes("S", curve, false),
              std::vector<std::string>{"System: S   Design storm: built-in time-intensity curve   Tailwater: 0.00 ft"});
}

TEST(StormTabReport, TemplateByUnitsAndIntensityMethod) {
    EXPECT_EQ(storm_tab_template(true, 0), "T60v11.RPT");
    EXPECT_EQ(storm_tab_template(true, 1), "T60v11u.RPT");
    EXPECT_EQ(storm_tab_template(true, 2), "T60v11u.RPT");
    for (int method : {0, 1, 2}) EXPECT_EQ(storm_tab_template(false, method), "T60v11m.RPT");
    EXPECT_EQ(storm_tab_formula("MAIN"), "{T60.SYSTEM} = 'MAIN'");
    EXPECT_EQ(storm_tab_formula("O'NEIL"), "{T60.SYSTEM} = 'O''NEIL'");
}

}  // namespace
