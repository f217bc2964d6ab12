// Build-time tool: writes the sample project from the seed database.
// Usage: pz_make_sample <seed database> <output path>
//
// The sample holds two storm sewer systems a new user can run every step on:
//   MAIN   ten nodes (curb and gutter inlets, manholes, an endwall) in three branches on ground
//          falling about 1 % towards a channel, round concrete pipes of the seed catalogue, rainfall
//          from the IDF equation of zone 1, 10 years. Sized, given its flow lines and computed with
//          the windows' options, its pipes run part full at 0.8 to 1.6 % and about 6 to 9 ft/s
//          (the outfall pipe full, at 4 ft/s) and the grade line settles in four passes;
//   DITCH  four nodes with a trapezoidal ditch reach from the ditch node DI-2 to the ditch inlet
//          DI-3, rainfall from the user time-intensity table SAMPLE / 10.
// The outfall pipe of each system, and the pipe discharging into the ditch, end at the invert the
// engineer set (the channel's, the ditch's), locked for the flow lines.
// The IDF row is I = A + B·L + C·L² + D·L³ (L = ln t, t in minutes, I in in/hr), fitted by least
// squares to I = 82.108 / (t + 10)^0.82188 over 5 to 180 minutes: 6.96 in/hr at 10 minutes, 2.49 at 60.
#include "platform/jet/jet.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::pair<std::string, jet::Value>>;

constexpr double IDF_A = 12.6688;
constexpr double IDF_B = -1.6754;
constexpr double IDF_C = -0.5455;
constexpr double IDF_D = 0.0849;

struct SampleNode {
    const char* name;
    const char* structure;     // a seed T6 NAME
    const char* station;
    double inlet_elev;         // ft
    double area1, area2, area3;  // acres of runoff classes 1 (paved), 2 (grass), 3 (mixed)
    double xd, yd;             // diagram position
    int node_type = 0;         // 1: a ditch node, the head of a ditch reach
};

struct SampleReach {
    const char* from;
    const char* to;
    const char* pipe;          // a seed T7 NAME; empty for a ditch
    double elev1, elev2;       // inverts (ft)
    double length;             // ft
    bool to_invert_fixed = false;  // the downstream invert is the engineer's (the pipe discharges into
                                   // the receiving channel or a ditch): locked for the flow lines
};

const SampleNode MAIN_NODES[] = {
    {"CI-1", "CI-E", "10+00", 111.0, 0.6, 0.4, 0.0, 100, 100},
    {"CI-2", "CI-E", "12+50", 108.5, 0.5, 0.3, 0.0, 350, 100},
    {"CI-3", "CI-E", "10+00", 111.4, 0.7, 0.2, 0.0, 100, 400},
    {"GI-1", "GI-E", "12+40", 109.0, 0.4, 0.6, 0.0, 350, 400},
    {"MH-1", "MH-E", "14+50", 106.6, 0.0, 0.0, 0.0, 600, 250},
    {"CI-4", "CI-E", "16+50", 104.6, 0.7, 0.5, 0.0, 850, 250},
    {"CI-5", "CI-E", "17+00", 104.9, 0.8, 0.3, 0.0, 1100, 500},
    {"MH-2", "MH-E", "19+30", 101.8, 0.0, 0.0, 0.0, 1100, 250},
    {"MH-3", "MH-E", "22+30", 98.8, 0.0, 0.0, 0.3, 1400, 250},
    {"EW-1", "EWST-E", "24+80", 96.3, 0.2, 0.5, 0.0, 1650, 250},
};

const SampleReach MAIN_REACHES[] = {
    {"CI-1", "CI-2", "RCP15", 108.55, 106.00, 250},
    {"CI-2", "MH-1", "RCP18", 105.80, 104.00, 200},
    {"CI-3", "GI-1", "RCP15", 108.95, 106.50, 240},
    {"GI-1", "MH-1", "RCP18", 106.30, 104.00, 230},
    {"MH-1", "CI-4", "RCP24", 103.90, 101.90, 200},
    {"CI-4", "MH-2", "RCP30", 101.20, 98.50, 280},
    {"CI-5", "MH-2", "RCP18", 102.40, 99.00, 200},
    {"MH-2", "MH-3", "RCP30", 98.40, 95.40, 300},
    {"MH-3", "EW-1", "RCP36", 94.90, 92.60, 250},
    {"EW-1", "OUT-1", "RCP36", 92.50, 91.10, 60, true},
};

// The ditch reach DI-2 -> DI-3 takes its flow lines from the two ditch inlets' elevations.
const SampleNode DITCH_NODES[] = {
    {"DI-1", "DI-E", "30+00", 100.5, 0.3, 1.2, 0.0, 100, 900},
    {"DI-2", "DI-E", "31+50", 96.0, 0.0, 1.5, 0.0, 350, 900, 1},
    {"DI-3", "DI-E", "34+50", 95.0, 0.2, 1.0, 0.0, 650, 900},
    {"EW-2", "EWST-E", "36+50", 93.0, 0.0, 0.3, 0.0, 900, 900},
};

const SampleReach DITCH_REACHES[] = {
    {"DI-1", "DI-2", "RCP18", 97.80, 96.50, 150, true},
    {"DI-2", "DI-3", "", 96.00, 95.00, 300},
    {"DI-3", "EW-2", "RCP24", 91.80, 90.30, 200},
    {"EW-2", "OUT-2", "RCP24", 90.25, 89.20, 50, true},
};

// User time-intensity table SAMPLE / 10: minutes, in/hr.
const std::pair<double, double> USER_STORM_ROWS[] = {
    {5, 7.6}, {10, 6.9}, {15, 5.9}, {20, 5.1}, {30, 4.0}, {45, 3.1}, {60, 2.5}, {90, 1.85}, {120, 1.5},
};

void add_nodes(jet::Database& db, const std::string& system, const SampleNode* nodes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const SampleNode& n = nodes[i];
        db.insert("NODE", {{"SYSTEM", system},
                           {"NAME", n.name},
                           {"STRUCT_NAME", n.structure},
                           {"STATION", n.station},
                           {"OFFSET", 0.0},
                           {"BASELINE", "CL"},
                           {"INLET_ELEV", n.inlet_elev},
                           {"P_C1DA", n.area1},
                           {"P_C2DA", n.area2},
                           {"P_C3DA", n.area3},
                           {"CALC_RUNOFF_C1", -1},
                           {"CALC_RUNOFF_C2", -1},
                           {"CALC_RUNOFF_C3", -1},
                           {"TC", 10.0},
                           {"BASE_FLOW", 0.0},
                           {"JUNC_LOSS_COEFF", 0.5},
                           {"NODE_TYPE", n.node_type},
                           {"SEQUENCER", static_cast<int>(i + 1)},
                           {"XD", n.xd},
                           {"YD", n.yd},
                           {"AUTO_ROTATE", 0}});
    }
}

void add_reaches(jet::Database& db, const std::string& system, const SampleReach* reaches, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const SampleReach& r = reaches[i];
        const bool ditch = std::string(r.pipe).empty();
        Fields row = {{"SYSTEM", system},
                      {"NAME", r.from},
                      {"NODE1", r.from},
                      {"NODE2", r.to},
                      {"ELEV1", r.elev1},
                      {"ELEV2", r.elev2},
                      {"FROM_FL_CL", -1},
                      {"TO_FL_CL", -1},
                      {"LENGTH", r.length},
                      {"HYD_LENGTH", r.length},
                      {"BARRELS", 1},
                      {"CALC_FROM_ELEV", true},
                      {"CALC_TO_ELEV", !r.to_invert_fixed},
                      {"CALC_PIPESIZE", -1},
                      {"REACH_TYPE", ditch ? 2 : 0}};
        if (ditch) {
            // Trapezoid with 3:1 banks and a 2 ft bottom, grass lined; warn above 4 fps, 1.5 ft deep.
            row.insert(row.end(), {{"DITCH_TYPE", 0},
                                   {"DITCH_DIM_0", 3.0},
                                   {"DITCH_DIM_1", 2.0},
                                   {"DITCH_DIM_2", 3.0},
                                   {"DITCH_MANNINGS", 0.03},
                                   {"WARN_VELOCITY_MAX_OPTION", -1},
                                   {"WARN_VELOCITY_MAX", 4.0},
                                   {"WARN_NORMAL_DEPTH_MAX_OPTION", -1},
                                   {"WARN_NORMAL_DEPTH_MAX", 1.5},
                                   {"WARN_EGL_DEPTH_MAX_OPTION", -1},
                                   {"WARN_EGL_DEPTH_MAX", 2.0}});
        } else {
            row.push_back({"PIPE_NAME", r.pipe});
        }
        db.insert("REACH", row);
    }
}

void add_system(jet::Database& db, const std::string& system, const std::string& outfall, const char* station,
                double outfall_el, double tailwater, double xd, double yd, int intensity_method) {
    db.insert("T16", {{"SYSTEM", system},
                      {"DRAIN_TYPE", 0},
                      {"OUT_NODE", outfall},
                      {"OUT_STA", station},
                      {"OUT_OFF", 0.0},
                      {"OUT_EL", outfall_el},
                      {"OUT_TW", tailwater},
                      {"EXIT_LOSS_COEFF", 1.0},
                      {"STRUCT_NAME", "OUT-E"},
                      {"XD", xd},
                      {"YD", yd},
                      {"AUTO_ROTATE", -1},
                      {"MIRROR", 0},
                      {"ANGLE", 0.0},
                      {"NODE_TYPE", 0},
                      {"TOP_STATUS", 1},
                      {"BOTTOM_STATUS", 1},
                      {"AREA1", 0.9},
                      {"AREA2", 0.35},
                      {"AREA3", 0.6},
                      {"ZONE", 1},
                      {"FREQ", 10},
                      {"INTENSITY_METHOD", intensity_method},
                      {"LOCATION", "SAMPLE"},
                      {"FREQUENCY", "10"},
                      {"DESIGNED BY", "Sample"},
                      {"CHECKED BY", "Sample"}});
    db.insert("T1", {{"SYSTEM", system}});
}

void write_sample(const std::string& seed, const std::string& path) {
    namespace fs = std::filesystem;
    const std::string part = path + ".part";
    fs::remove(part);
    fs::create_directories(fs::path(path).parent_path());
    fs::copy_file(seed, part);
    try {
        {
            auto db = jet::Database::open(part);
            jet::Transaction tx(*db);
            db->update_where("T0", jet::Criteria(), {{"PRJ_NUMBER", "SAMPLE-01"},
                                                     {"PRJ_DESC", "Sample storm sewer project"},
                                                     {"PRJ_COUNTY", "Sample County"},
                                                     {"PRJ_STATE_ROAD", "SR 1"},
                                                     {"CURRENT_SYSTEM", "MAIN"}});
            db->update_where("T2", jet::eq("Zone", "1") && jet::eq("Freq", "10"),
                             {{"A", IDF_A}, {"B", IDF_B}, {"C", IDF_C}, {"D", IDF_D}});
            for (const auto& [t, i] : USER_STORM_ROWS)
                db->insert("T85", {{"LOCATION", "SAMPLE"}, {"FREQUENCY", "10"}, {"TIME", t}, {"INTENSITY", i}});
            add_system(*db, "MAIN", "OUT-1", "25+40", 95.5, 92.7, 1900, 250, 0);
            add_nodes(*db, "MAIN", MAIN_NODES, std::size(MAIN_NODES));
            add_reaches(*db, "MAIN", MAIN_REACHES, std::size(MAIN_REACHES));
            add_system(*db, "DITCH", "OUT-2", "37+00", 92.0, 90.6, 1150, 900, 1);
            add_nodes(*db, "DITCH", DITCH_NODES, std::size(DITCH_NODES));
            add_reaches(*db, "DITCH", DITCH_REACHES, std::size(DITCH_REACHES));
            tx.commit();
        }
        fs::rename(part, path);
    } catch (...) {
        fs::remove(part);
        throw;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pz_make_sample <seed database> <output path>\n";
        return 2;
    }
    try {
        write_sample(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "pz_make_sample: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
