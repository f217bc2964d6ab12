// Set-up of the structure data export tests: the export project worked by hand (its expected file
// is tests/data/exchange/structure_export_all.txt), the exporter's cursors over it and a reporter
// that records the listing and the message boxes.
//
// Systems and diagram positions (XD, YD; YD grows downwards, so "north" is a smaller YD):
//   MAIN, outfall OUT-1 at (0, 0):  MH-1 (100, 0) -> OUT-1;  MH-2 (100, 100) -> MH-1;
//     CI-3 (200, 0) -> MH-1 (due east of MH-1);  CI-4 (140, 130) -> MH-2;  CB'5 (60, 140) -> MH-2
//     (a diagonal, 45 degrees);  ND-6 (every field but its name Null, no reach);
//     CI-8 (10, 10) -> GHOST (no node and not the outfall).
//   EAST, outfall OUT-1 at (600, 500), the same outfall name as MAIN's: E1 (500, 600) -> MH-2;
//     MH-2 (500, 500) -> OUT-1: a second MH-2, in another system and at another place.
//   DRN: a drain system without nodes.
// Records: E1 first, then MAIN's nodes, then EAST's MH-2; EAST's reaches before MAIN's, so that a
// search across systems would find EAST's reach into OUT-1 and MAIN's MH-2 first.
#pragma once

#include "export/engine/export_engine.h"
#include "platform/vb/codepage.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pz_test {

using pz::test::add_node;
using pz::test::add_reach;
using pz::test::add_system;

inline void add_export_rows(jet::Database& db) {
    add_system(db, "MAIN", {{"OUT_NODE", "OUT-1"}, {"STRUCT_NAME", "EWST-E"}, {"OUT_EL", 95.0}, {"OUT_STA", "10+00.00"},
                            {"OUT_OFF", 0.0}, {"XD", 0.0}, {"YD", 0.0}});
    add_system(db, "EAST", {{"OUT_NODE", "OUT-1"}, {"XD", 600.0}, {"YD", 500.0}});
    add_system(db, "DRN", {{"DRAIN_TYPE", 1}});

    auto node = [&db](const char* system, const char* name, const char* station, double offset, const char* structure,
                      double top, double xd, double yd) {
        add_node(db, system, name, {{"STATION", station}, {"OFFSET", offset}, {"STRUCT_NAME", structure},
                                    {"INLET_ELEV", top}, {"XD", xd}, {"YD", yd}});
    };
    node("EAST", "E1", "1+00", 5, "GR\u00c2TE", 50.5, 500, 600);
    node("MAIN", "MH-1", "  10+50.00 ", 12.5, " MH-E", 104.25, 100, 0);
    node("MAIN", "MH-2", "11+70.40", 0.5, "MH-E", 106, 100, 100);
    node("MAIN", "CI-3", "10+50.00", -3.5, "CI-E", 103, 200, 0);
    node("MAIN", "CI-4", "12,30", 0, "CI-E", 107.5, 140, 130);
    node("MAIN", "CB'5", "12+90", 0.125, "CI-E", 108, 60, 140);
    add_node(db, "MAIN", "ND-6");
    node("MAIN", "CI-8", "9+00", 0, "CI-E", 101, 10, 10);
    node("EAST", "MH-2", "2+00", 0, "MH-E", 49, 500, 500);

    auto reach = [&db](const char* system, const char* from, const char* to, const char* pipe, double length,
                       jet::Value elev1, double elev2) {
        add_reach(db, system, from, to, {{"PIPE_NAME", pipe}, {"LENGTH", length}, {"ELEV1", elev1}, {"ELEV2", elev2}});
    };
    reach("EAST", "E1", "MH-2", "RCP12", 100, 45.0, 44.5);
    reach("EAST", "MH-2", "OUT-1", "RCP18", 100, 44.0, 43.5);
    reach("MAIN", "MH-1", "OUT-1", "RCP24", 150, 96.5, 96.2);
    reach("MAIN", "MH-2", "MH-1", "RCP18", 220.4, 98.125, 97.9);
    reach("MAIN", "CI-3", "MH-1", "RCP15", 42.75, 100.0, 99.1);
    reach("MAIN", "CI-4", "MH-2", "RCP15", 50, 101.0, 99.5);
    reach("MAIN", "CB'5", "MH-2", "RCP15", 0, jet::Value(), 98.6);
    reach("MAIN", "CI-8", "GHOST", "RCP15", 30, 99.0, 98);
}

// Records what a run shows; `on_line` (when set) runs before each listing line is kept and may throw,
// to stand for a failure in the middle of a run.
class RecordingExportReporter : public pz::exchange::ExportReporter {
public:
    void clear_listing() override {
        listing.clear();
        ++clears;
    }
    void add_listing_line(const std::string& line) override {
        if (on_line) on_line(listing.size());
        listing.push_back(line);
    }
    void message_box(const pz::exchange::ExportMessage& m) override { boxes.push_back(m); }

    std::vector<std::string> listing;
    std::vector<pz::exchange::ExportMessage> boxes;
    int clears = 0;
    std::function<void(std::size_t)> on_line;
};

class ExportTest : public ::testing::Test {
protected:
    // A project with the given rows (the hand-worked export project by default), the cursors bound.
    void open(const std::function<void(jet::Database&)>& rows = add_export_rows) {
        db = pz::test::make_test_project(dir.file("project.mdb"));
        rows(*db);
        cursors.bind(db);
    }

    pz::exchange::ExportResult run(const std::string& system, const std::string& file_name) {
        return pz::exchange::run_structure_export(cursors, reporter, {system, file_name});
    }

    // The names in the folder, sorted.
    static std::vector<std::string> folder_names(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    void TearDown() override { cursors.close(); }

    pz::test::TempDir dir;
    std::shared_ptr<jet::Database> db;
    pz::exchange::ExportCursors cursors;
    RecordingExportReporter reporter;
};

// The expected file of the hand-worked project, as bytes.
inline std::string golden_export() {
    const char* source = std::getenv("PZ_SOURCE_DIR");
    return pz::test::read_file_bytes(std::string(source != nullptr ? source : ".") +
                                     "/tests/data/exchange/structure_export_all.txt");
}

// Its lines without the line ends, as the listing shows them (UTF-8).
inline std::vector<std::string> golden_lines() {
    std::vector<std::string> lines;
    const std::string bytes = golden_export();
    std::size_t at = 0;
    for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(vb::cp1252_to_utf8(bytes.substr(at, end - at)));
    return lines;
}

}  // namespace pz_test
