#include "pipe_sizing/engine/header.h"

#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/intensity.h"
#include "platform/vb/text.h"

namespace pz::pipe_sizing {

bool LOAD_SYSTEM_HEADER(RunContext& ctx, RunServices& services, const std::string& system, bool full_flow,
                        bool include_junction_losses, bool include_exit_loss, PipeSizingHeader& header) {
    ctx.reporter.status_text("Loading system header");
    ctx.reporter.progress(43);
    if (!find_system_row(ctx, system)) return false;
    {
        const jet::Recordset& row = ctx.cursors.Data16.recordset();
        header.storm.STORM_ZONE = field_reads::as_integer(row, "ZONE").value_or(0);
        header.storm.STORM_FREQ = field_reads::as_integer(row, "FREQ").value_or(0);
        CURRENT_INTENSITY_METHOD = field_reads::as_integer(row, "INTENSITY_METHOD").value_or(0);
        if (CURRENT_INTENSITY_METHOD == 1) {
            header.storm.STORM_LOCATION = field_reads::as_text(row, "LOCATION").value_or("");
            header.storm.STORM_FREQUENCY = field_reads::as_text(row, "FREQUENCY").value_or("");
        }
    }
    if (CURRENT_INTENSITY_METHOD == 1) {
        if (!services.LOAD_USER_STORM(ctx, vb::Trim(header.storm.STORM_LOCATION),
                                      vb::Trim(header.storm.STORM_FREQUENCY)))
            return false;
        // The user table's loader may have moved the system cursor.
        if (!find_system_row(ctx, system)) return false;
    }
    if (full_flow) {
        header.INCLUDE_JUNCTION_LOSSES = include_junction_losses;
        header.INCLUDE_EXIT_LOSS = include_exit_loss;
        header.EXIT_LOSS_COEFF = field_reads::as_single(ctx.cursors.Data16.recordset(), "EXIT_LOSS_COEFF");
        header.TAILWATER = read_tailwater(ctx);
    }
    return true;
}

IdfOutcome LOAD_IDF_COEFFICIENTS(RunContext& ctx, PipeSizingHeader& header) {
    bool row_missing = false;
    IdfTexts texts;
    texts.zone_freq_joiner = "' FREQ '";
    if (load_idf_coefficients(ctx, header.storm, texts, &row_missing)) return IdfOutcome::loaded;
    return row_missing ? IdfOutcome::row_missing : IdfOutcome::stopped;
}

}  // namespace pz::pipe_sizing
