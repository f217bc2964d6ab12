#include "hydraulics/engine/header_loading.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/intensity.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

namespace pz {

namespace {

constexpr double kTailwaterFeetPerMetre = 3.2808;  // the outfall's own factor

void stop(RunReporter& reporter, const std::string& text) {
    reporter.message_box({"INVALID DATA", text, MessageIcon::critical, true});
}

}  // namespace

const char* const PROJECT_IDENTIFICATION_FIELDS[4] = {"PRJ_NUMBER", "PRJ_DESC", "PRJ_COUNTY", "PRJ_STATE_ROAD"};

bool find_system_row(RunContext& ctx, const std::string& system) {
    if (ctx.cursors.Data16.recordset().find_first(jet::eq("SYSTEM", system))) return true;
    stop(ctx.reporter, "System '" + system + "' has no system header record." + "\r" +
                           " Correct the system and rerun this calculation.");
    return false;
}

std::string read_outfall_node(ProjectCursors& cursors, const std::string& system) {
    jet::Recordset& row = cursors.Data16.recordset();
    if (!row.find_first(jet::eq("SYSTEM", system))) return {};
    return vb::Trim(field_reads::as_text(row, "OUT_NODE").value_or(""));
}

DefaultRunoff read_default_runoff(RunContext& ctx) {
    const jet::Recordset& row = ctx.cursors.Data16.recordset();
    return {field_reads::as_single(row, "AREA1").value_or(0.0f), field_reads::as_single(row, "AREA2").value_or(0.0f),
            field_reads::as_single(row, "AREA3").value_or(0.0f)};
}

float read_tailwater(RunContext& ctx) {
    const jet::Recordset& row = ctx.cursors.Data16.recordset();
    if (const auto tailwater = field_reads::as_single(row, "OUT_TW")) {
        if (METRIC_UNITS) return static_cast<float>(*tailwater * kTailwaterFeetPerMetre);
        return *tailwater;
    }
    ctx.reporter.message_box({"WARNING",
                              std::string("Missing TAILWATER elevation in system header.") + "\r" +
                                  "TAILWATER elevation set to 0.00",
                              MessageIcon::exclamation, true});
    return 0;
}

bool load_system_header(RunContext& ctx, RunServices& services, const std::string& system, SystemHeader& header) {
    ctx.reporter.status_text("Loading system header");
    ctx.reporter.progress(43);
    if (!find_system_row(ctx, system)) return false;
    jet::Recordset& row = ctx.cursors.Data16.recordset();

    const DefaultRunoff defaults = read_default_runoff(ctx);
    header.DEFAULT_C1 = defaults.C1;
    header.DEFAULT_C2 = defaults.C2;
    header.DEFAULT_C3 = defaults.C3;
    header.STORM_ZONE = field_reads::as_integer(row, "ZONE").value_or(0);
    header.STORM_FREQ = field_reads::as_integer(row, "FREQ").value_or(0);
    CURRENT_INTENSITY_METHOD = field_reads::as_integer(row, "INTENSITY_METHOD").value_or(0);
    if (CURRENT_INTENSITY_METHOD == 1) {
        header.STORM_LOCATION = field_reads::as_text(row, "LOCATION").value_or("");
        header.STORM_FREQUENCY = field_reads::as_text(row, "FREQUENCY").value_or("");
        if (!services.LOAD_USER_STORM(ctx, vb::Trim(header.STORM_LOCATION), vb::Trim(header.STORM_FREQUENCY)))
            return false;
        // The loader may have moved the system cursor; stand on the system row again.
        if (!find_system_row(ctx, system)) return false;
    }
    header.INCLUDE_JUNCTION_LOSSES = ctx.window.Check3D1 ? -1 : 0;
    header.INCLUDE_EXIT_LOSS = ctx.window.Check3D2 ? -1 : 0;
    header.OUTFALL_EXIT_LOSS_COEFF = field_reads::as_single(row, "EXIT_LOSS_COEFF").value_or(0.0f);

    header.OUTFALL_TAILWATER = read_tailwater(ctx);

    // Project identification of T0, written with the run's results; two blanks where T0 has none.
    jet::Recordset& project = ctx.cursors.Data0.recordset();
    project.move_first();
    for (int k = 0; k < 4; ++k) {
        const auto v = project.has_current() ? field_reads::as_text(project, PROJECT_IDENTIFICATION_FIELDS[k])
                                             : std::nullopt;
        header.PROJECT_IDENTIFICATION[k] = (v && !v->empty()) ? *v : "  ";
    }
    return true;
}

bool load_idf_coefficients(RunContext& ctx, SystemHeader& header, const IdfTexts& texts, bool* row_missing) {
    ctx.reporter.status_text("Load IDF coefficints from IDF table");
    ctx.reporter.progress(49);
    if (CURRENT_INTENSITY_METHOD != 0) return true;

    jet::Recordset& idf = ctx.cursors.Data2.recordset();
    const std::string z = vb::Str(header.STORM_ZONE);
    const std::string f = vb::Str(header.STORM_FREQ);
    const jet::Criteria storm = jet::eq("Zone", std::to_string(header.STORM_ZONE)) &&
                                jet::eq("Freq", std::to_string(header.STORM_FREQ));
    if (!idf.find_first(storm)) {
        stop(ctx.reporter, "ZONE '" + z + texts.zone_freq_joiner + f + "' cannot be found in the IDF Table.");
        if (row_missing) *row_missing = true;
        return false;
    }
    CURRENT_IDF_ROW = field_reads::detail::row_name(idf);
    header.IDF_A = field_reads::as_single(idf, "A").value_or(0.0f);
    header.IDF_B = field_reads::as_single(idf, "B").value_or(0.0f);
    header.IDF_C = field_reads::as_single(idf, "C").value_or(0.0f);
    header.IDF_D = field_reads::as_single(idf, "D").value_or(0.0f);
    const float product = static_cast<float>(static_cast<double>(header.IDF_A) * header.IDF_B * header.IDF_C *
                                             header.IDF_D);
    if (product == 0) {
        stop(ctx.reporter, "Coefficients for ZONE '" + z + "' FREQ '" + f +
                               "' contain zero values. Correct these values in the IDF Table.");
        return false;
    }
    return true;
}

}  // namespace pz
