// A copy of the sample project of the data folder, bound to a set of cursors, and its storm
// tabulation with the options the sample's tests run it with: centre-to-centre lengths, junction
// and exit losses, 50 passes to 0.01 ft, minor losses from 1 ft/s, 2 ft/s for travel times, no
// negative flows, backwater. Header only: the tests that use it link the hydraulics.
#pragma once

#include "database/engine/globals.h"
#include "database/engine/project_cursors.h"
#include "hydraulics/engine/calc_hydraulics.h"
#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/storm_services.h"
#include "support/recording_reporter.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace pz::test {

// The storm tabulation of `system` on cursors (pointed at the system first). `args`, when given,
// receives the arguments after the run.
inline RunResult run_sample_storm_tabulation(ProjectCursors& cursors, NodalArray& nodal, RunReporter& reporter,
                                             StormTabulationServices& services, const std::string& system,
                                             CalcHydraulicsArguments* args_out = nullptr) {
    cursors.select_system(system);
    RunContext ctx{cursors, nodal, reporter};
    ctx.window.Option3D7_0 = true;   // centre-to-centre lengths
    ctx.window.Check3D1 = true;      // junction losses
    ctx.window.Check3D2 = true;      // exit loss
    CalcHydraulicsArguments args;
    args.SYSTEM_NAME = system;
    args.MAX_PASSES = 50;
    args.MAX_HGL_DIFFERENCE = 0.01f;
    args.MINOR_LOSS_VELOCITY = 1;
    args.MIN_VELOCITY = 2.0f;
    args.NO_NEGATIVE_Q = -1;
    args.BACKWATER_OPTION = -1;
    const RunResult result = CALC_HYDRAULICS(ctx, services, args);
    if (args_out != nullptr) *args_out = args;
    return result;
}

// A fresh copy of the sample project for each test, with the shared state reset around it.
struct SampleProjectTest : ::testing::Test {
    TempDir dir;
    std::shared_ptr<jet::Database> db;
    ProjectCursors cursors;
    NodalArray nodal;
    RecordingReporter reporter;
    StormTabulationServices services;

    void SetUp() override {
        reset_globals();
        reset_intensity_state();
        const std::string sample = sample_project_file();
        ASSERT_TRUE(std::filesystem::exists(sample)) << sample;
        std::filesystem::copy_file(sample, dir.file("sample.mdb"));
        db = jet::Database::open(dir.file("sample.mdb"));
        cursors.bind(db);
    }
    void TearDown() override {
        reset_globals();
        reset_intensity_state();
    }

    RunResult storm_tabulation(const std::string& system, CalcHydraulicsArguments* args_out = nullptr) {
        return run_sample_storm_tabulation(cursors, nodal, reporter, services, system, args_out);
    }
};

}  // namespace pz::test
