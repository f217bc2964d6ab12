// Content of the seed database. Catalogue values are starting points for the engineer to adjust:
// round concrete pipes with Manning's n 0.013 and wall thickness d/12 + 1 in (d/12 + 25 mm), and
// one structure for each of the seven diagram entity classes, in both unit systems. English rows
// are in feet, cubic feet per second and dollars per foot; metric rows in metres, cubic metres per
// second and dollars per metre.
#include "database/engine/seed.h"

#include "database/engine/field_table.h"
#include "platform/jet/jet.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace pz {

namespace {

using Fields = std::vector<std::pair<std::string, jet::Value>>;

constexpr int kEnglish = 0;
constexpr int kMetric = 1;
constexpr int kEnglishPipeGroup = 1;
constexpr int kMetricPipeGroup = 2;   // pipe sizing selects a group by number alone, whatever its units
constexpr double kConcreteN = 0.013;

const int kPipeInches[] = {12, 15, 18, 21, 24, 27, 30, 36, 42, 48, 54, 60, 66, 72};
const int kPipeMillimetres[] = {300, 375, 450, 525, 600, 675, 750, 900, 1050, 1200, 1350, 1500, 1650, 1800};

double round_area(double diameter) { return 4.0 * std::atan(1.0) * diameter * diameter / 4.0; }

// One structure of a diagram class in one unit system.
struct SeedStructure {
    const char* name;
    int eng_met;
    const char* diagram_class;
    const char* type_short;          // TYPE_OF_STR_SHORT, at most 6 characters
    double cost_lt, cost_gt;         // dollars: at most 10 (ft or m) deep, deeper
    double min_pipe_cover;           // ft or m
    double hgl_clear;                // ft or m
    double max_inlet_capacity;       // cfs or m^3/s
};

const SeedStructure kStructures[] = {
    {"MH-E", kEnglish, "Manhole", "MH", 3500, 5200, 1.0, 1.0, 10.0},
    {"EWST-E", kEnglish, "Endwall - Straight", "EW", 1500, 2200, 0.5, 0.0, 100.0},
    {"EWSL-E", kEnglish, "Endwall - Sloped", "MES", 1800, 2600, 0.5, 0.0, 100.0},
    {"DI-E", kEnglish, "Ditch Inlet", "DI", 2500, 3600, 1.0, 0.5, 20.0},
    {"GI-E", kEnglish, "Gutter Inlet", "GI", 2800, 4000, 1.0, 1.0, 5.0},
    {"CI-E", kEnglish, "Curb Inlet", "CI", 3000, 4500, 1.0, 1.0, 6.0},
    {"OUT-E", kEnglish, "Outfall", "OUT", 1000, 1500, 0.5, 0.0, 100.0},
    {"MH-M", kMetric, "Manhole", "MH", 3500, 5200, 0.3, 0.3, 0.28},
    {"EWST-M", kMetric, "Endwall - Straight", "EW", 1500, 2200, 0.15, 0.0, 2.83},
    {"EWSL-M", kMetric, "Endwall - Sloped", "MES", 1800, 2600, 0.15, 0.0, 2.83},
    {"DI-M", kMetric, "Ditch Inlet", "DI", 2500, 3600, 0.3, 0.15, 0.57},
    {"GI-M", kMetric, "Gutter Inlet", "GI", 2800, 4000, 0.3, 0.3, 0.14},
    {"CI-M", kMetric, "Curb Inlet", "CI", 3000, 4500, 0.3, 0.3, 0.17},
    {"OUT-M", kMetric, "Outfall", "OUT", 1000, 1500, 0.15, 0.0, 2.83},
};

// The nominal diameters (inches) of the diagram's twelve pipe relation classes, "12 Inch Pipe" to
// "72 Inch Pipe", in the order of T0's PIPE_CLASS_0 to PIPE_CLASS_11.
const int kPipeClassInches[] = {12, 15, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72};

void add_project_record(jet::Database& db) {
    // The values the windows write into a Null field, so a new project starts as they would leave it.
    std::vector<std::pair<std::string, jet::Value>> fields = {{"ENGLISH_METRIC", jet::Value(false)},
                                                              {"RESULTS_BACKCOLOR", 8421376},
                                                              {"RESULTS_FORECOLOR", 16777215},
                                                              {"PRJ_NUMBER", "."},
                                                              {"PRJ_DESC", "."},
                                                              {"PRJ_COUNTY", "."},
                                                              {"PRJ_STATE_ROAD", "."},
                                                              {"NEXT_NODE_USE_PREFIX", -1},
                                                              {"NEXT_NODE_PREFIX", "S-"},
                                                              {"NEXT_NODE_NUMBER", 1}};
    // Each pipe relation class names the catalogue pipe it stands for, so that a reach drawn with it
    // gets that pipe.
    for (std::size_t n = 0; n < std::size(kPipeClassInches); ++n)
        fields.emplace_back("PIPE_CLASS_" + std::to_string(n), "RCP" + std::to_string(kPipeClassInches[n]));
    db.insert("T0", fields);
}

void add_setting_records(jet::Database& db) {
    // Record 7: the hydraulics window's options, each at the value the window shows for Null.
    db.insert("T27", {{"RECNUM", 7},
                      {"LVSINT1", -1},    // center-to-center lengths
                      {"LVSINT2", -1},    // junction-loss velocity of the downstream pipe
                      {"LVSINT3", -1},    // computed Tc
                      {"LVSINT4", 0},     // no exit loss
                      {"LVSINT5", 0},     // no junction losses
                      {"LVSINT6", -1},    // minimum travel-time velocity on
                      {"LVSINT7", 0},     // no deep well
                      {"LVSINT8", 0},     // no French drain
                      {"LVSINT9", 50},    // pass limit
                      {"LVSINT10", -1},   // no negative total flow
                      {"LVSINT11", -1},   // adjust the HGL up to the crown
                      {"LVSSGL1", 10.0},  // fixed Tc, minutes
                      {"LVSSGL2", 2.0},   // minimum travel-time velocity
                      {"LVSSGL3", 0.01}});// maximum HGL difference between passes
    // Records 101 to 110: the ten label display sets, every switch off.
    for (int set = 101; set <= 110; ++set) db.insert("T27", {{"RECNUM", set}});
}

void add_idf_rows(jet::Database& db) {
    for (const auto& zone : idf_zones())
        for (const auto& freq : idf_frequencies()) db.insert("T2", {{"Zone", zone}, {"Freq", freq}});
}

void add_pipe(jet::Database& db, const std::string& name, const std::string& description, int eng_met,
              int group, double diameter, double thickness, double cost) {
    db.insert("T7", {{"NAME", name},
                     {"ENG_MET", eng_met},
                     {"GROUPP", group},
                     {"HEIGHT", diameter},
                     {"WIDTH", diameter},
                     {"AREA", round_area(diameter)},
                     {"THICKNESS", thickness},
                     {"N", kConcreteN},
                     {"COST", cost},
                     {"DS_DESC", description}});
}

void add_pipes(jet::Database& db) {
    for (int d : kPipeInches) {
        const double cost = 2.5 * d + 15.0;   // dollars per foot
        add_pipe(db, "RCP" + std::to_string(d), "Round RCP " + std::to_string(d) + " in.", kEnglish,
                 kEnglishPipeGroup, d / 12.0, (d / 12.0 + 1.0) / 12.0, cost);
    }
    for (int d : kPipeMillimetres) {
        const double inches = d / 25.4;
        const double cost = std::round((2.5 * inches + 15.0) / 0.3048);   // dollars per metre
        add_pipe(db, "RCP" + std::to_string(d) + "M", "Round RCP " + std::to_string(d) + " mm", kMetric,
                 kMetricPipeGroup, d / 1000.0, (d / 12.0 + 25.0) / 1000.0, cost);
    }
}

void add_structures(jet::Database& db) {
    for (const auto& s : kStructures) {
        db.insert("T6", {{"NAME", s.name},
                         {"ENG_MET", s.eng_met},
                         {"COST_LT", s.cost_lt},
                         {"COST_GT", s.cost_gt},
                         {"MIN_PIPE_COVER", s.min_pipe_cover},
                         {"HGL_CLEAR", s.hgl_clear},
                         {"MAX_INLET_HYD_CAPACITY", s.max_inlet_capacity},
                         {"DIAGRAM_CLASS_NAME", s.diagram_class},
                         {"TYPE_OF_STR_SHORT", s.type_short},
                         {"DESC_SHORT", s.diagram_class}});
    }
}

}  // namespace

const std::vector<std::string>& idf_zones() {
    static const std::vector<std::string> zones = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    return zones;
}

const std::vector<std::string>& idf_frequencies() {
    static const std::vector<std::string> freqs = {"2", "3", "5", "10", "25", "50", "100"};
    return freqs;
}

void write_seed_database(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string part = path + ".part";
    fs::remove(part);
    try {
        {
            auto db = jet::Database::create(part);
            jet::Transaction tx(*db);
            for (const auto& spec : field_table()) create_table_from_field_table(*db, spec.name);
            add_project_record(*db);
            add_setting_records(*db);
            add_idf_rows(*db);
            add_pipes(*db);
            add_structures(*db);
            tx.commit();
        }
        fs::rename(part, path);
    } catch (...) {
        std::error_code ignored;
        fs::remove(part, ignored);
        throw;
    }
}

}  // namespace pz
