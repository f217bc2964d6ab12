#include "hydraulics/engine/reach_loading.h"

#include "database/engine/reach_type.h"
#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/impossible_values.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

namespace pz {

namespace {

constexpr double kFeetPerMetre = 3.28083339792;
constexpr double kSquareFeetPerSquareMetre = 10.763911;

using field_reads::need;
using field_reads::take;

void stop(RunReporter& reporter, const std::string& text) {
    reporter.message_box({"INVALID DATA", text, MessageIcon::critical, true});
}

// The fields every reach reads: read with the rows, in one statement (those of a ditch or a
// French-drain length rule are read when a reach needs them).
const std::vector<std::string> kReachReads = {
    "NODE1",        "NAME",         "NODE2",        "LENGTH",       "HYD_LENGTH",      "BARRELS",   "FR_LEN_OPTION",
    "REACH_TYPE",   "PIPE_NAME",    "ELEV1",        "FROM_FL_CL",   "ELEV2",           "TO_FL_CL",  "FD_DESIGN_GW_EL",
    "FD_TO_DEPTH1", "FD_TO_DEPTH2", "FD_TO_DEPTH3", "FD_K1",        "FD_K2",           "FD_K3",     "FD_GND_EL"};
// The fields of the pipe catalogue each pipe reach looks up, read with its rows.
const std::vector<std::string> kPipeReads = {"NAME", "WIDTH", "HEIGHT", "AREA", "N"};

// A dimension as the ditch texts write it: no blanks, ".5" for 0.5, up to 15 digits.
std::string dim(double v) { return vb::Trim(vb::Str(v)); }

}  // namespace

ReachRows::ReachRows(const std::shared_ptr<jet::Database>& db, const std::string& system, bool metric)
    : reaches(db, jet::Source::table("REACH").where("SYSTEM", system), field_reads::present_fields(*db, "REACH", kReachReads)),
      pipes(db, jet::Source::table("T7").where("ENG_MET", metric ? 1 : 0), field_reads::present_fields(*db, "T7", kPipeReads)),
      reach_fields(reaches),
      pipe_fields(pipes) {}

ReachRows::ReachFields::ReachFields(const jet::Recordset& rs) {
    using field_reads::field_of;
    NODE1 = field_of(rs, "NODE1");
    NAME = field_of(rs, "NAME");
    NODE2 = field_of(rs, "NODE2");
    LENGTH = field_of(rs, "LENGTH");
    HYD_LENGTH = field_of(rs, "HYD_LENGTH");
    BARRELS = field_of(rs, "BARRELS");
    FR_LEN_OPTION = field_of(rs, "FR_LEN_OPTION");
    FR_LEN_LESS = field_of(rs, "FR_LEN_LESS");
    FR_LEN_FIXED = field_of(rs, "FR_LEN_FIXED");
    FR_LEN_PERCENT = field_of(rs, "FR_LEN_PERCENT");
    REACH_TYPE = field_of(rs, "REACH_TYPE");
    PIPE_NAME = field_of(rs, "PIPE_NAME");
    ELEV1 = field_of(rs, "ELEV1");
    FROM_FL_CL = field_of(rs, "FROM_FL_CL");
    ELEV2 = field_of(rs, "ELEV2");
    TO_FL_CL = field_of(rs, "TO_FL_CL");
    FD_DESIGN_GW_EL = field_of(rs, "FD_DESIGN_GW_EL");
    FD_TO_DEPTH1 = field_of(rs, "FD_TO_DEPTH1");
    FD_TO_DEPTH2 = field_of(rs, "FD_TO_DEPTH2");
    FD_TO_DEPTH3 = field_of(rs, "FD_TO_DEPTH3");
    FD_K1 = field_of(rs, "FD_K1");
    FD_K2 = field_of(rs, "FD_K2");
    FD_K3 = field_of(rs, "FD_K3");
    FD_GND_EL = field_of(rs, "FD_GND_EL");
    DITCH_TYPE = field_of(rs, "DITCH_TYPE");
    DITCH_MANNINGS = field_of(rs, "DITCH_MANNINGS");
    WARN_VELOCITY_MAX_OPTION = field_of(rs, "WARN_VELOCITY_MAX_OPTION");
    WARN_NORMAL_DEPTH_MAX_OPTION = field_of(rs, "WARN_NORMAL_DEPTH_MAX_OPTION");
    WARN_EGL_DEPTH_MAX_OPTION = field_of(rs, "WARN_EGL_DEPTH_MAX_OPTION");
    WARN_VELOCITY_MAX = field_of(rs, "WARN_VELOCITY_MAX");
    WARN_NORMAL_DEPTH_MAX = field_of(rs, "WARN_NORMAL_DEPTH_MAX");
    WARN_EGL_DEPTH_MAX = field_of(rs, "WARN_EGL_DEPTH_MAX");
    for (int k = 0; k < 7; ++k) DITCH_DIM[k] = field_of(rs, "DITCH_DIM_" + std::to_string(k));
}

ReachRows::PipeFields::PipeFields(const jet::Recordset& rs)
    : NAME(field_reads::field_of(rs, "NAME")),
      WIDTH(field_reads::field_of(rs, "WIDTH")),
      HEIGHT(field_reads::field_of(rs, "HEIGHT")),
      AREA(field_reads::field_of(rs, "AREA")),
      N(field_reads::field_of(rs, "N")) {}

DitchTexts ditch_report_texts(int ditch_type, const double (&d)[7]) {
    switch (ditch_type) {
    case 0: return {"TRAPEZOID:", dim(d[0]) + ":1 " + dim(d[1]) + " Wide " + dim(d[2]) + ":1 ", ""};
    case 1: return {"V BOTTOM:", dim(d[0]) + ":1 " + dim(d[1]) + ":1 ", ""};
    case 2: return {"BOX:", dim(d[0]) + " Wide ", ""};
    case 3: return {"ROUND:", dim(d[0]) + " Radius", ""};
    case 4:
        return {"3-SIDED:", dim(d[0]) + ":1 " + dim(d[1]) + " Wide ",
                dim(d[2]) + ":1 @ht " + dim(d[4]) + " " + dim(d[3]) + ":1"};
    case 5:
        return {"4-SIDED:", dim(d[0]) + ":1 @ht " + dim(d[2]) + " " + dim(d[1]) + ":1 " + dim(d[3]) + " Wide",
                dim(d[4]) + ":1 @ht " + dim(d[6]) + " " + dim(d[5]) + ":1"};
    default: return {};
    }
}

bool load_reach_data(NODAL_RECORD& r, ReachRows& rows, bool metric, RunReporter& reporter) {
    jet::Recordset& reach = rows.reaches;
    const ReachRows::ReachFields& f = rows.reach_fields;
    const ReachRows::PipeFields& pf = rows.pipe_fields;
    const std::string node = field_reads::without_trailing_blanks(r.NAME);
    if (!field_reads::find_text(reach, f.NODE1, node)) {
        stop(reporter, "The reach from node '" + vb::Trim(node) + "' cannot be found." + "\r" +
                           " Correct this reach and rerun this calculation.");
        return false;
    }
    const std::string reach_name = vb::Trim(field_reads::as_text(reach, f.NAME).value_or(node));

    take(reach, f.NODE2, r.TO, 8);
    need(reach, f.LENGTH, r.LENGTH);
    take(reach, f.HYD_LENGTH, r.HYD_LENGTH);
    take(reach, f.BARRELS, r.BARRELS);
    if (const std::string impossible = below_zero(
            "REACH", reach_name, {{"LENGTH", r.LENGTH}, {"HYD_LENGTH", r.HYD_LENGTH}, {"BARRELS", double(r.BARRELS)}});
        !impossible.empty()) {
        stop(reporter, impossible);
        return false;
    }
    // A center-to-center length of 0 would give the reach no slope, capacity or travel time.
    if (rows.centre_to_centre && r.HYD_LENGTH <= 0.0f) {
        const bool empty = !field_reads::as_single(reach, f.HYD_LENGTH);
        stop(reporter, field_reads::stop_text("REACH", reach_name, "HYD_LENGTH",
                                              std::string(empty ? "is empty" : "is 0") +
                                                  ", and the run uses center-to-center lengths for hydraulics"));
        return false;
    }

    // French-drain length, in the project's units.
    const auto option = field_reads::as_integer(reach, f.FR_LEN_OPTION);
    switch (option.value_or(0)) {
    case 1:
        if (auto less = field_reads::as_double(reach, f.FR_LEN_LESS)) r.FR_LENGTH = r.LENGTH - *less;
        break;
    case 2:
        take(reach, f.FR_LEN_FIXED, r.FR_LENGTH);
        break;
    case 3:
        if (auto percent = field_reads::as_double(reach, f.FR_LEN_PERCENT)) r.FR_LENGTH = r.LENGTH * (*percent / 100);
        break;
    default:
        r.FR_LENGTH = r.LENGTH;
        break;
    }

    take(reach, f.REACH_TYPE, r.REACH_TYPE);
    if (r.REACH_TYPE < 0) r.REACH_TYPE = 0;
    if (r.REACH_TYPE > 2) r.REACH_TYPE = 2;

    if (!is_ditch_reach(r.REACH_TYPE)) {
        // Pipe: the section from the catalogue pipes of the project's units.
        const auto pipe = field_reads::as_text(reach, f.PIPE_NAME);
        const std::string pipe_name = vb::Trim(pipe.value_or(""));
        if (pipe_name.empty()) {
            stop(reporter, "Reach '" + reach_name + "' has no pipe." + "\r" +
                               " Correct this reach and rerun this calculation.");
            return false;
        }
        r.PIPE_NAME = fixed_text(*pipe, 8);
        if (!field_reads::find_text(rows.pipes, pf.NAME, pipe_name)) {
            stop(reporter, "Pipe '" + pipe_name + "' of reach '" + reach_name +
                               "' cannot be found in the pipe definitions of the project's units." + "\r" +
                               " Correct this reach and rerun this calculation.");
            return false;
        }
        need(rows.pipes, pf.WIDTH, r.WIDTH);
        need(rows.pipes, pf.HEIGHT, r.HEIGHT);
        need(rows.pipes, pf.AREA, r.AREA);
        need(rows.pipes, pf.N, r.N);
        std::string impossible = below_zero("T7", pipe_name, {{"WIDTH", r.WIDTH}, {"HEIGHT", r.HEIGHT},
                                                              {"AREA", r.AREA}, {"N", r.N}});
        if (impossible.empty()) impossible = zero_height_of_non_round_pipe(pipe_name, r.WIDTH, r.HEIGHT);
        if (!impossible.empty()) {
            stop(reporter, impossible);
            return false;
        }
        // Elevations given at the crown (FROM_FL_CL / TO_FL_CL False) become inverts.
        need(reach, f.ELEV1, r.ELEV1);
        if (auto invert = field_reads::as_integer(reach, f.FROM_FL_CL); invert && *invert == 0)
            r.ELEV1 = static_cast<float>(static_cast<double>(r.ELEV1) - r.HEIGHT);
        need(reach, f.ELEV2, r.ELEV2);
        if (auto invert = field_reads::as_integer(reach, f.TO_FL_CL); invert && *invert == 0)
            r.ELEV2 = static_cast<float>(static_cast<double>(r.ELEV2) - r.HEIGHT);
        r.CL_DN = static_cast<float>(static_cast<double>(r.ELEV2) + r.HEIGHT);
        r.CL_UP = static_cast<float>(static_cast<double>(r.ELEV1) + r.HEIGHT);
        r.FLOW_TYPE = fixed_text("FULL", 7);
        take(reach, f.FD_DESIGN_GW_EL, r.FD_DESIGN_GW_EL);
        take(reach, f.FD_TO_DEPTH1, r.FD_TO_DEPTH1);
        take(reach, f.FD_TO_DEPTH2, r.FD_TO_DEPTH2);
        take(reach, f.FD_TO_DEPTH3, r.FD_TO_DEPTH3);
        take(reach, f.FD_K1, r.FD_K1);
        take(reach, f.FD_K2, r.FD_K2);
        take(reach, f.FD_K3, r.FD_K3);
        take(reach, f.FD_GND_EL, r.FD_GND_EL);
    } else {
        need(reach, f.ELEV1, r.ELEV1);
        need(reach, f.ELEV2, r.ELEV2);
        take(reach, f.DITCH_TYPE, r.DITCH_TYPE);
        need(reach, f.DITCH_MANNINGS, r.DITCH_MANNINGS);
        if (const std::string impossible = below_zero("REACH", reach_name, {{"DITCH_MANNINGS", r.DITCH_MANNINGS}});
            !impossible.empty()) {
            stop(reporter, impossible);
            return false;
        }
        double* dims[7] = {&r.DITCH_DIM_0, &r.DITCH_DIM_1, &r.DITCH_DIM_2, &r.DITCH_DIM_3,
                           &r.DITCH_DIM_4, &r.DITCH_DIM_5, &r.DITCH_DIM_6};
        for (int k = 0; k < 7; ++k) take(reach, f.DITCH_DIM[k], *dims[k]);
        // Six ditch shapes (0 to 5); any other would have no section at all.
        if (r.DITCH_TYPE < 0 || r.DITCH_TYPE > 5) {
            stop(reporter, field_reads::stop_text("REACH", reach_name, "DITCH_TYPE",
                                                  "is " + std::to_string(r.DITCH_TYPE) + ", not a ditch shape (0 to 5)"));
            return false;
        }
        // The dimensions the shape has (slopes, widths, heights, a radius) are none of them below zero.
        constexpr int kDimensionsOfShape[6] = {3, 2, 1, 1, 5, 7};
        static const char* const kDimensionFields[7] = {"DITCH_DIM_0", "DITCH_DIM_1", "DITCH_DIM_2", "DITCH_DIM_3",
                                                        "DITCH_DIM_4", "DITCH_DIM_5", "DITCH_DIM_6"};
        for (int k = 0; k < kDimensionsOfShape[r.DITCH_TYPE]; ++k) {
            if (const std::string impossible = below_zero("REACH", reach_name, {{kDimensionFields[k], *dims[k]}});
                !impossible.empty()) {
                stop(reporter, impossible);
                return false;
            }
        }
        take(reach, f.WARN_VELOCITY_MAX_OPTION, r.WARN_VELOCITY_MAX_OPTION);
        take(reach, f.WARN_NORMAL_DEPTH_MAX_OPTION, r.WARN_NORMAL_DEPTH_MAX_OPTION);
        take(reach, f.WARN_EGL_DEPTH_MAX_OPTION, r.WARN_EGL_DEPTH_MAX_OPTION);
        take(reach, f.WARN_VELOCITY_MAX, r.WARN_VELOCITY_MAX);
        take(reach, f.WARN_NORMAL_DEPTH_MAX, r.WARN_NORMAL_DEPTH_MAX);
        take(reach, f.WARN_EGL_DEPTH_MAX, r.WARN_EGL_DEPTH_MAX);
        r.FLOW_TYPE = fixed_text("PARTIAL", 7);
        const double values[7] = {r.DITCH_DIM_0, r.DITCH_DIM_1, r.DITCH_DIM_2, r.DITCH_DIM_3,
                                  r.DITCH_DIM_4, r.DITCH_DIM_5, r.DITCH_DIM_6};
        const DitchTexts texts = ditch_report_texts(r.DITCH_TYPE, values);
        if (!texts.type.empty()) r.DITCH_TYPE_RPT = fixed_text(texts.type, 20);
        if (!texts.first.empty()) r.DITCH_DESC_1_RPT = fixed_text(texts.first, 50);
        if (!texts.second.empty()) r.DITCH_DESC_2_RPT = fixed_text(texts.second, 50);
    }

    if (metric) {
        auto feet = [](float& v) { v = static_cast<float>(v * kFeetPerMetre); };
        feet(r.LENGTH);
        feet(r.HYD_LENGTH);
        feet(r.WIDTH);
        feet(r.HEIGHT);
        r.AREA = static_cast<float>(r.AREA * kSquareFeetPerSquareMetre);
        feet(r.ELEV1);
        feet(r.ELEV2);
        feet(r.CL_UP);
        feet(r.CL_DN);
    }
    return true;
}

}  // namespace pz
