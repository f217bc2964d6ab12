// Generated storm sewer systems as a design would hold them before their pipes are sized and their
// inverts set: a branching tree of n nodes on ground that rises away from the outfall, each with
// a small drainage area, every reach marked for pipe sizing and for computed inverts. The same
// seed gives the same rows on every run (only the raw output of std::mt19937 is used).
// Shared by the whole-run golden test and the benchmarks; no test framework here.
#pragma once

#include "platform/jet/jet.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace pz::generated {

// "N" + i, built by appending (no false -Wrestrict from GCC 12 in Release builds).
inline std::string node_name(int i) {
    std::string name("N");
    name += std::to_string(i);
    return name;
}

// The pipe group of the generated projects: round concrete pipes of 12 to 144 inches in group 1.
inline void add_pipe_catalogue(jet::Database& db) {
    for (int inches = 12; inches <= 144; inches += 6) {
        const double d = inches / 12.0;
        std::string name = std::to_string(inches);
        name += "RCP";
        db.insert("T7", {{"NAME", name}, {"ENG_MET", 0}, {"GROUPP", 1}, {"HEIGHT", d},
                         {"WIDTH", d}, {"AREA", std::atan(1.0) * d * d}, {"N", 0.013},
                         {"THICKNESS", (inches / 12.0 + 1.0) / 12.0}, {"COST", 2.5 * inches}});
    }
}

// The layout of a generated tree of n nodes: for each node i, in order, its parent (-1 for node 0,
// which drains to the outfall OUT), its reach's length and its ground elevation, and `pick` for the
// node's own draws. The parent of node i is about i / 2.4, so that trunks, branches and laterals form
// (at most three reaches drain into a node); reaches are 150 to 400 ft long on ground rising 0.4 % to
// 2 % away from the outfall, from 100 ft there.
template <class Node>
void lay_out_tree(int n, std::uint32_t seed, Node&& node) {
    std::mt19937 random(seed);
    auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<std::uint32_t>(count)); };
    std::vector<double> ground(static_cast<std::size_t>(n));
    std::vector<int> children(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        int parent = i == 0 ? -1 : std::max(0, static_cast<int>((i - 1) * 10 / 24) - pick(3));
        while (parent >= 0 && children[static_cast<std::size_t>(parent)] == 3) ++parent;   // at most 3 pipes in
        if (parent >= 0) ++children[static_cast<std::size_t>(parent)];
        const double length = 150.0 + 10.0 * pick(26);
        const double slope = 0.004 + 0.001 * pick(17);
        const double below = parent < 0 ? 100.0 : ground[static_cast<std::size_t>(parent)];
        ground[static_cast<std::size_t>(i)] = std::round((below + length * slope) * 100.0) / 100.0;
        node(i, parent, length, ground[static_cast<std::size_t>(i)], pick);
    }
}

// The rows of system `system` with n nodes (NODE, REACH, its T16 row), the structure MH (T6), the
// pipe group (T7) and the IDF row of zone 1, 10 years (T2), on the tree of lay_out_tree; each node
// drains 0.02 to 0.3 acre.
inline void add_generated_system(jet::Database& db, const std::string& system, int n, std::uint32_t seed = 20) {
    db.insert("T16", {{"SYSTEM", system}, {"OUT_NODE", "OUT"}, {"AREA1", 0.9}, {"AREA2", 0.35}, {"AREA3", 0.6},
                      {"ZONE", 1}, {"FREQ", 10}, {"OUT_TW", 95.0}, {"EXIT_LOSS_COEFF", 1.0}, {"INTENSITY_METHOD", 0}});
    db.insert("T2", {{"Zone", "1"}, {"Freq", "10"}, {"A", 12.6688}, {"B", -1.6754}, {"C", -0.5455}, {"D", 0.0849}});
    db.insert("T6", {{"NAME", "MH"}, {"ENG_MET", 0}, {"MIN_PIPE_COVER", 2.0}, {"COST_LT", 3000.0}, {"COST_GT", 4500.0}});
    add_pipe_catalogue(db);
    lay_out_tree(n, seed, [&](int i, int parent, double length, double ground, auto& pick) {
        db.insert("NODE", {{"SYSTEM", system}, {"NAME", node_name(i)}, {"STRUCT_NAME", "MH"},
                           {"P_C1DA", 0.02 + 0.01 * pick(29)}, {"TC", 10.0 + pick(6)},
                           {"INLET_ELEV", ground}, {"JUNC_LOSS_COEFF", 0.5}});
        db.insert("REACH", {{"SYSTEM", system}, {"NAME", node_name(i)}, {"NODE1", node_name(i)},
                            {"NODE2", parent < 0 ? std::string("OUT") : node_name(parent)}, {"PIPE_NAME", "12RCP"},
                            {"LENGTH", length}, {"HYD_LENGTH", length}, {"BARRELS", 1}, {"CALC_PIPESIZE", -1},
                            {"FROM_FL_CL", -1}, {"TO_FL_CL", -1}, {"CALC_FROM_ELEV", true}, {"CALC_TO_ELEV", true}});
    });
}

// The structures of the seed's English catalogue that a node of a generated network may have.
inline const std::vector<std::string>& catalogue_structures() {
    static const std::vector<std::string> names = {"MH-E", "CI-E", "GI-E", "DI-E", "EWST-E", "EWSL-E"};
    return names;
}

// A system of n nodes in a project made from the seed, on its own catalogues: the tree of
// lay_out_tree with the seed's English structures mixed at random (catalogue_structures), every pipe
// the seed's 12-inch one until pipe sizing chooses, the reach into the outfall ending at a known
// invert (90 ft, tailwater 92 ft), and drainage areas that the catalogue's pipes can carry up to
// 30,000 nodes: each node 0.5 to 1.5 times 1/1,500 acre at C 0.9 (20 acres at 30,000 nodes, whose
// reach into the outfall then carries about 35 cfs; 45 acres there surcharge the whole tree). The
// IDF row of zone 1, 10 years gets its coefficients.
inline void add_catalogue_system(jet::Database& db, const std::string& system, int n, std::uint32_t seed = 20) {
    constexpr double kOutfallInvert = 90.0;
    db.insert("T16", {{"SYSTEM", system}, {"OUT_NODE", "OUT"}, {"AREA1", 0.9}, {"AREA2", 0.35}, {"AREA3", 0.6},
                      {"ZONE", 1}, {"FREQ", 10}, {"OUT_TW", 92.0}, {"EXIT_LOSS_COEFF", 1.0}, {"INTENSITY_METHOD", 0}});
    db.update_where("T2", jet::Criteria::all_of({jet::eq("Zone", "1"), jet::eq("Freq", "10")}),
                    {{"A", 12.6688}, {"B", -1.6754}, {"C", -0.5455}, {"D", 0.0849}});
    const std::vector<std::string>& structures = catalogue_structures();
    const double share = 1.0 / 1500;
    lay_out_tree(n, seed, [&](int i, int parent, double length, double ground, auto& pick) {
        const std::string& structure = structures[static_cast<std::size_t>(pick(static_cast<int>(structures.size())))];
        db.insert("NODE", {{"SYSTEM", system}, {"NAME", node_name(i)}, {"STRUCT_NAME", structure},
                           {"P_C1DA", share * (0.5 + 0.05 * pick(21))}, {"TC", 10.0 + pick(6)},
                           {"INLET_ELEV", ground}, {"JUNC_LOSS_COEFF", 0.5}});
        db.insert("REACH", {{"SYSTEM", system}, {"NAME", node_name(i)}, {"NODE1", node_name(i)},
                            {"NODE2", parent < 0 ? std::string("OUT") : node_name(parent)}, {"PIPE_NAME", "RCP12"},
                            {"LENGTH", length}, {"HYD_LENGTH", length}, {"BARRELS", 1}, {"CALC_PIPESIZE", -1},
                            {"FROM_FL_CL", -1}, {"TO_FL_CL", -1}, {"CALC_FROM_ELEV", true},
                            {"CALC_TO_ELEV", parent >= 0}, {"ELEV2", parent < 0 ? jet::Value(kOutfallInvert) : jet::Value()}});
    });
}

}  // namespace pz::generated
