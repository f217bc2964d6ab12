#include "flowline_cost/engine/cost.h"

#include "database/engine/reach_type.h"
#include "flowline_cost/engine/catalogues.h"
#include "flowline_cost/engine/cost_listing.h"
#include "flowline_cost/engine/flowline_rules.h"
#include "hydraulics/engine/field_reads.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

#include <map>
#include <optional>

namespace pz::flowline_cost {

namespace {

constexpr char CR = '\r';

// ---- The computation's messages, together (names trimmed). None stops the run. ----

RunMessage bad_data(const std::string& text) { return {"INVALID DATA", text, MessageIcon::exclamation, true}; }
std::string reach_not_found(const std::string& node) { return "Node '" + node + "' outgoing reach not found."; }
std::string pipe_name_missing(const std::string& node) { return "Node '" + node + "' is missing the pipe name."; }
std::string pipe_not_found(const std::string& pipe) { return "Pipe '" + pipe + "' can not be found in the pipe table."; }
std::string pipe_cost_invalid(const std::string& pipe) { return "Pipe '" + pipe + "' has an invalid cost."; }
std::string inlet_name_missing(const std::string& node) { return "Node '" + node + "' is missing the inlet name."; }
std::string inlet_not_found(const std::string& s) { return "Inlet '" + s + "' can not be found in the inlet table."; }
std::string shallow_cost_invalid(const std::string& s) { return "Inlet '" + s + "' has an invalid <10' cost."; }
std::string deep_cost_invalid(const std::string& s) { return "Inlet '" + s + "' has an invalid >10' cost."; }

// Listing notes under the detail line of a node without an outgoing reach.
std::string depth_to_incoming_note(double elevation) {
    return "         (no outgoing reach: depth taken to the lowest reach end entering the node, " +
           vb::Format(elevation, "0.00") + ")";
}
std::string depth_unknown_note(bool metric) {
    return std::string("         (no reach at the node: priced as a structure at most ") +
           (metric ? "3.048 m" : "10 ft") + " deep)";
}

// A numeric field's value; none when it is Null or holds an empty text. Any other text stops the
// run (field_reads).
std::optional<double> stored_number(const jet::Recordset& rs, const std::string& field) {
    if (const auto v = field_reads::value(rs, field); v && v->is_text() && v->as_string().empty()) return std::nullopt;
    return field_reads::as_double(rs, field);
}

// A numeric field; Null or an empty text counts as 0.
double number(const jet::Recordset& rs, const std::string& field) { return stored_number(rs, field).value_or(0.0); }

// A Single field (elevation, length, cost) as the decimal it stands for; 0 as number() gives it.
double single(const jet::Recordset& rs, const std::string& field) {
    return decimal_value(static_cast<float>(number(rs, field)));
}

// A name field; Null or blank counts as missing ("").
std::string name(const jet::Recordset& rs, const std::string& field) {
    return vb::Trim(field_reads::as_text(rs, field).value_or(""));
}

// The lowest downstream elevation stored among the reaches that end at node.
std::optional<double> lowest_incoming_end(jet::Recordset& reaches, const std::string& node) {
    std::optional<double> lowest;
    const jet::Criteria ends_here = jet::eq("NODE2", node);
    for (bool more = reaches.find_first(ends_here); more; more = reaches.find_next(ends_here)) {
        const auto stored = stored_number(reaches, "ELEV2");
        if (!stored) continue;
        const double e = decimal_value(static_cast<float>(*stored));
        if (!lowest || e < *lowest) lowest = e;
    }
    return lowest;
}

// Whether a structure from inlet down to upstream is at most limit deep. The depth is taken to six
// decimals, so that a depth of exactly the limit in the stored decimals (10.048 - 7.000 = 3.048) is
// at the limit whatever the binary error of the difference.
bool at_most(double inlet, double upstream, double limit) {
    return vb::round_half_away(inlet - upstream, 6) <= limit;
}

// The accumulators COST_QTY and COST_DOLLARS of a catalogue's rows. Where both fields hold a Double
// (as a project's tables declare them), a stored sum reads back as the sum itself, so the sums are
// kept in memory and each row used is written once at the end; of a field of another type (which
// rounds what it stores) every sum is written and read back at once, as it always was.
class Accumulators {
public:
    explicit Accumulators(jet::Recordset& rows) : rows_(rows) {
        const std::string table = rows.source().table_name();
        auto is_double = [&](const char* field) {
            const auto def = rows.database().field_def(table, field);
            return def && def->type == jet::FieldType::Double;
        };
        held_ = is_double("COST_QTY") && is_double("COST_DOLLARS");
    }

    // Adds to the accumulators of the current row.
    void add(double quantity, double dollars) {
        if (!held_) {
            const double q = number(rows_, "COST_QTY");
            const double d = number(rows_, "COST_DOLLARS");
            write(q + quantity, d + dollars);
            return;
        }
        auto [sum, first] = sums_.try_emplace(rows_.bookmark());
        if (first) sum->second = {number(rows_, "COST_QTY"), number(rows_, "COST_DOLLARS")};
        sum->second.first += quantity;
        sum->second.second += dollars;
    }

    // Writes the sums kept in memory into their rows.
    void write_all() {
        for (const auto& [row, sum] : sums_) {
            rows_.set_bookmark(row);
            write(sum.first, sum.second);
        }
        sums_.clear();
    }

private:
    void write(double quantity, double dollars) {
        rows_.edit();
        rows_.set("COST_QTY", quantity);
        rows_.set("COST_DOLLARS", dollars);
        rows_.update();
    }

    jet::Recordset& rows_;
    bool held_ = false;
    std::map<jet::Bookmark, std::pair<double, double>> sums_;   // by row, COST_QTY and COST_DOLLARS
};

// Every row of a cursor, first to last.
template <class F>
void each_row(jet::Recordset& rs, F f) {
    if (rs.record_count() == 0) return;
    for (rs.move_first(); !rs.eof(); rs.move_next()) f(rs);
}

class CostRun {
public:
    CostRun(ProjectCursors& cursors, RunReporter& reporter, const CostOptions& options)
        : cursors_(cursors), reporter_(reporter), options_(options),
          structures_(cursors.db, structure_catalogue(options.metric)), pipes_(cursors.db, pipe_catalogue(options.metric)) {}

    void reset_accumulators() {
        for (const char* table : {"T6", "T7"})
            cursors_.db->update_where(table, jet::Criteria(), {{"COST_QTY", 0.0}, {"COST_DOLLARS", 0.0}});
    }

    // The fields the pricing reads, each table's in one statement; after the reset, whose writes
    // would drop what the catalogues held.
    void prefetch() {
        field_reads::prefetch_present(cursors_.Data51.recordset(), {"SYSTEM", "NAME", "INLET_ELEV", "STRUCT_NAME"});
        field_reads::prefetch_present(cursors_.Data52.recordset(), {"NODE1", "NODE2", "ELEV1", "ELEV2", "LENGTH", "PIPE_NAME", "REACH_TYPE"});
        field_reads::prefetch_present(structures_, {"NAME", "COST_LT", "COST_GT", "COST_QTY", "COST_DOLLARS"});
        field_reads::prefetch_present(pipes_, {"NAME", "COST", "COST_QTY", "COST_DOLLARS"});
    }

    void price_nodes(CostListingInput& in) {
        jet::Recordset& nodes = cursors_.Data51.recordset();
        const jet::Criteria of_system = jet::eq("SYSTEM", options_.SYSTEM);
        int count = 0;
        for (bool more = nodes.find_first(of_system); more; more = nodes.find_next(of_system)) {
            CostDetail d;
            d.node = field_reads::as_text(nodes, "NAME").value_or("");
            reporter_.status_text("Computing cost for structure . . ." + d.node);
            if (++count <= 100) reporter_.progress(count);
            price_node(nodes, d);
            in.nodes.push_back(std::move(d));
        }
    }

    // The catalogue rows take the sums the pricing kept.
    void write_sums() {
        structure_sums_.write_all();
        pipe_sums_.write_all();
    }

    void list_rows(CostListingInput& in) {
        if (!options_.subtotals && !options_.grand_totals) return;
        each_row(pipes_, [&](jet::Recordset& rs) {
            const double dollars = number(rs, "COST_DOLLARS");
            in.pipe_total += dollars;
            const double qty = number(rs, "COST_QTY");
            if (options_.subtotals && qty > 0) in.pipes.push_back({name(rs, "NAME"), qty, single(rs, "COST"), dollars});
        });
        each_row(structures_, [&](jet::Recordset& rs) {
            const double dollars = number(rs, "COST_DOLLARS");
            in.structure_total += dollars;
            const double qty = number(rs, "COST_QTY");
            if (options_.subtotals && qty > 0) in.structures.push_back({name(rs, "NAME"), qty, dollars});
        });
    }

private:
    void price_node(jet::Recordset& nodes, CostDetail& d) {
        const std::string node = vb::Trim(d.node);
        jet::Recordset& reaches = cursors_.Data52.recordset();
        std::optional<double> upstream;
        const bool has_reach = reaches.find_first(jet::eq("NODE1", node));
        if (!has_reach) box(reach_not_found(node));
        else upstream = single(reaches, "ELEV1");
        const double inlet = single(nodes, "INLET_ELEV");

        // A ditch has no pipe to price, whatever pipe name its row still holds.
        if (has_reach && !is_ditch_reach(reaches.field("REACH_TYPE"))) price_pipe(reaches, node, d);

        const std::string structure = name(nodes, "STRUCT_NAME");
        if (structure.empty()) return box(inlet_name_missing(node));
        d.structure = structure;
        if (!structures_.find_first(jet::eq("NAME", structure))) return box(inlet_not_found(structure));

        if (!has_reach) {
            upstream = lowest_incoming_end(reaches, node);
            d.notes.push_back(upstream ? depth_to_incoming_note(*upstream) : depth_unknown_note(options_.metric));
        }
        const double limit = options_.metric ? DEPTH_LIMIT_M : DEPTH_LIMIT_FT;
        const bool shallow = !upstream || at_most(inlet, *upstream, limit);
        d.structure_cost = single(structures_, shallow ? "COST_LT" : "COST_GT");
        if (d.structure_cost <= 0) box(shallow ? shallow_cost_invalid(structure) : deep_cost_invalid(structure));
        structure_sums_.add(1, d.structure_cost);
    }

    void price_pipe(jet::Recordset& reaches, const std::string& node, CostDetail& d) {
        d.length = single(reaches, "LENGTH");
        const std::string pipe = name(reaches, "PIPE_NAME");
        if (pipe.empty()) return box(pipe_name_missing(node));
        d.pipe = pipe;
        if (!pipes_.find_first(jet::eq("NAME", pipe))) return box(pipe_not_found(pipe));
        d.unit_cost = single(pipes_, "COST");
        if (d.unit_cost <= 0) box(pipe_cost_invalid(pipe));
        pipe_sums_.add(d.length, d.unit_cost * d.length);
    }

    void box(const std::string& text) { reporter_.message_box(bad_data(text)); }

    ProjectCursors& cursors_;
    RunReporter& reporter_;
    const CostOptions& options_;
    jet::Recordset structures_;   // the catalogues of the project's units (catalogues.h)
    jet::Recordset pipes_;
    Accumulators structure_sums_{structures_};
    Accumulators pipe_sums_{pipes_};
};

}  // namespace

RunResult compute_system_cost(ProjectCursors& cursors, RunReporter& reporter, const CostOptions& options,
                              std::vector<std::string>& listing) {
    listing.clear();
    if (!cursors.db) {
        reporter.message_box(bad_data("No project is open: open a project first."));
        return RunResult::failed;
    }
    reporter.hourglass(true);
    RunResult result = RunResult::completed;
    try {
        CostListingInput in;
        in.details = options.details;
        in.subtotals = options.subtotals;
        in.grand_totals = options.grand_totals;
        jet::Transaction transaction(*cursors.db);
        CostRun run(cursors, reporter, options);
        run.reset_accumulators();
        run.prefetch();
        run.price_nodes(in);
        run.write_sums();
        run.list_rows(in);
        transaction.commit();
        listing = build_cost_listing(in);
    } catch (const field_reads::UnusableValue& e) {
        // A value the run cannot use: nothing is priced and the totals keep their earlier values.
        reporter.message_box(bad_data(e.what()));
        listing = {"The cost of system '" + options.SYSTEM + "' could not be computed.", e.what()};
        result = RunResult::stopped_on_bad_data;
    } catch (const std::exception& e) {
        const std::string text = "Error in the cost computation of system '" + options.SYSTEM + "':" + CR + e.what() +
                                 CR + "The catalogue totals keep their earlier values.";
        reporter.message_box({"ERROR", text, MessageIcon::exclamation, true});
        listing = {"The cost of system '" + options.SYSTEM + "' could not be computed.", e.what()};
        result = RunResult::failed;
    }
    reporter.status_text("");
    reporter.progress(0);
    reporter.hourglass(false);
    return result;
}

}  // namespace pz::flowline_cost
