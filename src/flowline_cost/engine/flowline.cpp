#include "flowline_cost/engine/flowline.h"

#include "database/engine/globals.h"
#include "database/engine/reach_type.h"
#include "flowline_cost/engine/catalogues.h"
#include "flowline_cost/engine/flowline_report.h"
#include "flowline_cost/engine/flowline_rules.h"
#include "hydraulics/engine/accumulation.h"
#include "hydraulics/engine/ditch_slope.h"
#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/header_loading.h"
#include "hydraulics/engine/impossible_values.h"
#include "hydraulics/engine/loader.h"
#include "hydraulics/engine/node_loading.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace pz::flowline_cost {

namespace {

// ---- The run's messages, together. Names in them are trimmed. ----

constexpr char CR = '\r';

RunMessage invalid_data(const std::string& text) { return {"INVALID DATA", text, MessageIcon::exclamation, true}; }
RunMessage missing_record(const std::string& text) { return {"MISSING RECORD", text, MessageIcon::exclamation, true}; }
RunMessage missing_data(const std::string& text) { return {"MISSING DATA", text, MessageIcon::exclamation, true}; }

std::string node_row_missing(const std::string& node) {
    return "Node '" + node + "' cannot be found in the node table.";
}
std::string reach_missing(const std::string& node) { return "Node '" + node + " cannot be found reach table."; }
std::string structure_missing(const std::string& structure) {
    return "Structure '" + structure + "' cannot be found in inlet table.";
}
std::string pipe_missing(const std::string& pipe) { return "Pipe '" + pipe + "' cannot be found in pipe table."; }
std::string pipe_name_missing(const std::string& reach) { return "Reach '" + reach + "' has no pipe name."; }
std::string no_minimum_slope(const std::string& pipe) {
    return "Pipe '" + pipe + "' has no height or no Manning's n, so its minimum slope cannot be computed.";
}
std::string locked_without_value(const std::string& reach, bool upstream) {
    return "Reach '" + reach + "' is locked at its " + (upstream ? "upstream" : "downstream") +
           " end but has no elevation there." + CR + "Enter the elevation or unlock the end, and rerun this calculation.";
}
std::string no_upstream_elevation(const std::string& reach) {
    return "Reach '" + reach + "' has no upstream elevation to set its downstream end from.";
}
const char* const NO_PROJECT = "No project is open: open a project first.";
const char* const THICKNESS_WARNING =
    "WARNING: Pipe thickness defined as zero (or negative) value.\nEDIT|Pipe Definitions to correct the pipe thickness field";

std::string lock_message(LockFailure failure, const std::string& node, const std::string& reach) {
    const std::string at = " at node '" + node + "' (reach '" + reach + "') ";
    switch (failure) {
    case LockFailure::outgoing_flowline: return "Outgoing pipe flowline" + at + "is locked too high";
    case LockFailure::outgoing_flowline_cl: return "Outgoing pipe flowline(CL)" + at + "is locked too high";
    case LockFailure::incoming_flowline: return "Incoming pipe flowline" + at + "is locked too low";
    case LockFailure::outgoing_crownline: return "Outgoing pipe crownline" + at + "is locked too high";
    case LockFailure::none: break;
    }
    return {};
}

// The list after a stop: nothing was set, and why.
std::vector<std::string> stop_notice(const std::string& system, const std::string& message) {
    std::vector<std::string> lines{"Flow lines of system '" + system + "' were NOT set: the run stopped.",
                                   "No elevation has been changed.", " "};
    std::string line;
    for (char c : message) {
        if (c == '\r' || c == '\n') {
            if (!vb::Trim(line).empty()) lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!vb::Trim(line).empty()) lines.push_back(line);
    return lines;
}

// ---- Reads of the current row ----

std::string trimmed(const std::string& s) { return vb::Trim(s); }
std::string key(const std::string& name) { return vb::UCase(vb::Trim(name)); }

using field_reads::Field;
using field_reads::field_of;

// A text field of the current row as a name, by `make`: blank when Null or unreadable, the held
// text taken without the copy as_text makes.
template <class Make>
std::string name_field(const jet::Recordset& rs, const Field& field, Make make) {
    if (const jet::Peek p = rs.peek_at(field.position); p.kind == jet::Peek::text) return make(p.text_value);
    return make(field_reads::as_text(rs, field).value_or(""));
}
// In 8 columns, as a record holds it.
std::string fixed_field(const jet::Recordset& rs, const Field& field) {
    return name_field(rs, field, [](std::string_view text) { return fixed_text(text, 8); });
}
std::string trimmed_field(const jet::Recordset& rs, const Field& field) {
    return name_field(rs, field, [](std::string_view text) { return vb::Trim(text); });
}

// A calculate flag or reference switch: True (-1) unless it holds 0; Null counts as True.
std::int16_t flag(const jet::Recordset& rs, const Field& field) {
    const auto v = field_reads::as_integer(rs, field);
    return v && *v == 0 ? std::int16_t{0} : std::int16_t{-1};
}

std::int16_t reach_type(const jet::Recordset& rs, const Field& field) {
    const auto v = field_reads::as_integer(rs, field);
    return v && *v >= 0 && *v <= 2 ? *v : std::int16_t{0};
}

// The fields the run reads, by position in their tables (looked up once; a field a table lacks
// reads as unreadable, as by name).
struct NodeFields {
    Field NAME, STRUCT_NAME, INLET_ELEV;
};
struct ReachFields {
    Field NAME, NODE1, NODE2, CALC_FROM_ELEV, ELEV1, FROM_FL_CL, CALC_TO_ELEV, ELEV2, TO_FL_CL, REACH_TYPE, LENGTH, PIPE_NAME;
};

// What the run takes of a catalogue pipe, and what it works out of it once (the same for every
// reach of that pipe).
struct PipeData {
    float HEIGHT = 0, THICKNESS = 0, N = 0;
    double MIN_SLOPE = 0;              // by SLOPE_OPTION 0: the pipe's minimum slope
    std::int16_t MATCH_APPLIES = -1;
};

class Stopped {};   // a stop after its message: unwinds to the run's end

// Remembers the last message box, for the notice of a stop the loader made.
class MessageMemory : public RunReporter {
public:
    explicit MessageMemory(RunReporter& inner) : inner_(inner) {}
    void status_text(const std::string& text) override { inner_.status_text(text); }
    void progress(int percent) override { inner_.progress(percent); }
    void add_message_line(const std::string& line) override { inner_.add_message_line(line); }
    void message_box(const RunMessage& message) override {
        last = message.text;
        inner_.message_box(message);
    }
    void hourglass(bool busy) override { inner_.hourglass(busy); }
    std::string last;

private:
    RunReporter& inner_;
};

// The rows of a recordset by the text of one field, found as find_first_text and find_next_text
// find them: in recordset order, texts equal but for the case of ASCII letters (as the database's
// look-ups compare them), a Null matching nothing. The rows are gone over once instead of a look-up
// per node. Where the field is no text field, or a row's value is not held in memory as a text or
// Null, the finds are the recordset's own.
class TextFinds {
public:
    void build(jet::Recordset& rs, const Field& field, bool text_field) {
        field_ = field;
        texts_.clear();
        keys_.clear();
        rows_.clear();
        built_ = false;
        if (field.position < 0 || !text_field) return;
        const auto count = static_cast<std::size_t>(rs.record_count());
        std::size_t size = 16;
        while (size < 2 * count) size *= 2;
        slots_.assign(size, -1);
        rows_.reserve(count);
        if (!(rs.bof() && rs.eof())) {
            for (rs.move_first(); !rs.eof(); rs.move_next()) {
                const jet::Peek p = rs.peek_at(field.position);
                if (p.kind == jet::Peek::null) continue;
                if (p.kind != jet::Peek::text) return;
                const int at = static_cast<int>(rows_.size());
                rows_.push_back({rs.bookmark(), -1});
                const std::uint64_t h = hash(p.text_value);
                int& slot = slots_[probe(p.text_value, h)];
                if (slot < 0) {
                    slot = static_cast<int>(keys_.size());
                    keys_.push_back({texts_.size(), p.text_value.size(), h, at, at});
                    texts_.append(p.text_value);
                } else {
                    Key& k = keys_[static_cast<std::size_t>(slot)];
                    rows_[static_cast<std::size_t>(k.last)].next = at;
                    k.last = at;
                }
            }
        }
        built_ = true;
    }

    // find_first_text of key: the recordset stands on the row found.
    bool first(jet::Recordset& rs, std::string_view key) {
        if (!built_) return field_reads::find_text(rs, field_, key);
        const int slot = slots_[probe(key, hash(key))];
        at_ = slot < 0 ? -1 : keys_[static_cast<std::size_t>(slot)].first;
        return stand_on(rs);
    }
    // find_next_text of key from the row first or next found last.
    bool next(jet::Recordset& rs, std::string_view key) {
        if (!built_) return field_reads::find_text(rs, field_, key, true);
        if (at_ >= 0) at_ = rows_[static_cast<std::size_t>(at_)].next;
        return stand_on(rs);
    }

private:
    static char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
    static std::uint64_t hash(std::string_view text) {
        std::uint64_t h = 14695981039346656037ull;
        for (char c : text) h = (h ^ static_cast<unsigned char>(fold(c))) * 1099511628211ull;
        return h ^ (h >> 29);
    }
    // The slot of text: the one that holds it, or the free one where it would go.
    std::size_t probe(std::string_view text, std::uint64_t h) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t j = h & mask;; j = (j + 1) & mask) {
            const int slot = slots_[j];
            if (slot < 0) return j;
            const Key& k = keys_[static_cast<std::size_t>(slot)];
            if (k.hash == h && k.size == text.size() && same(std::string_view(texts_).substr(k.at, k.size), text))
                return j;
        }
    }
    static bool same(std::string_view a, std::string_view b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (fold(a[i]) != fold(b[i])) return false;
        return true;
    }
    bool stand_on(jet::Recordset& rs) const {
        if (at_ < 0) return false;
        rs.set_bookmark(rows_[static_cast<std::size_t>(at_)].row);
        return true;
    }
    struct Key {
        std::size_t at, size;   // the text in texts_
        std::uint64_t hash;
        int first, last;        // its first and last row
    };
    struct Row {
        jet::Bookmark row;
        int next;   // the next row of the same text, -1 for none
    };
    Field field_;
    bool built_ = false;
    std::string texts_;
    std::vector<Key> keys_;
    std::vector<int> slots_;   // open addressing: an index into keys_, -1 for free
    std::vector<Row> rows_;
    int at_ = -1;
};

// The REACH fields the run reads of every row.
const std::vector<std::string> kReachReads = {"NAME",       "NODE1",        "NODE2",    "CALC_FROM_ELEV",
                                              "ELEV1",      "FROM_FL_CL",   "CALC_TO_ELEV", "ELEV2",
                                              "TO_FL_CL",   "REACH_TYPE",   "LENGTH",   "PIPE_NAME"};

struct Run {
    Run(ProjectCursors& c, NodalArray& n, MessageMemory& r, const FlowlineArguments& a)
        : cursors(c), nodal(n), reporter(r), args(a), R(a.DECIMAL_PLACES),
          structure_rows(c.db, structure_catalogue(METRIC_UNITS)), pipe_rows(c.db, pipe_catalogue(METRIC_UNITS)) {}

    ProjectCursors& cursors;
    NodalArray& nodal;
    MessageMemory& reporter;
    const FlowlineArguments& args;
    Rounding R;
    jet::Recordset structure_rows;   // the catalogues of the project's units (catalogues.h)
    jet::Recordset pipe_rows;
    bool THICKNESS_WARNED = false;
    ReportLines report;   // the listing, made as the run goes
    std::unordered_set<std::string> array_nodes;   // key() of every record's node
    const bool keep_ends = holds_float(*cursors.db, "ELEV1") && holds_float(*cursors.db, "ELEV2");
    NodeFields node_fields;
    ReachFields reach_fields;
    std::vector<std::optional<jet::Bookmark>> outgoing;   // by record: its node's outgoing reach, as fill found it
    std::vector<char> inlet_missing;   // by record: its node's INLET_ELEV is Null
    // The catalogue rows by the names the nodes and reaches give (the catalogues are not written).
    std::unordered_map<std::string, float> covers;
    std::unordered_map<std::string, PipeData> pipes;
    std::unordered_map<jet::Bookmark, std::pair<std::optional<float>, std::optional<float>>> pending;   // ELEV1, ELEV2
    std::optional<jet::Recordset> system_nodes;
    // A reach's slot as its row holds it, read at its upstream node and taken again at its
    // downstream node. Kept only while the rows are not written before the end (keep_ends); the
    // ends the run has set are laid over it from pending.
    std::unordered_map<jet::Bookmark, PipeSlot> read_slots;
    TextFinds node_by_name, reach_from, reaches_into;   // NODE by NAME, REACH by NODE1 and by NODE2
    std::string status;   // the status line of the node being set, made in one buffer

    [[noreturn]] void stop(const RunMessage& message) {
        reporter.message_box(message);
        throw Stopped{};
    }

    // The system's NODE rows, read once with the fields the run takes of them: the fill finds each
    // record's node in them, and the check that every node starts a reach goes over them.
    jet::Recordset& node_rows() {
        if (!system_nodes)
            system_nodes.emplace(cursors.db, jet::Source::table("NODE").where("SYSTEM", args.SYSTEM_NAME),
                                 field_reads::present_fields(*cursors.db, "NODE", {"NAME", "STRUCT_NAME", "INLET_ELEV"}));
        return *system_nodes;
    }

    // The fields the run reads, each table's in one statement, and their positions. Called from
    // the first record's fill: the loading has read the reaches' fields with its own.
    void prepare_reads() {
        jet::Recordset& nodes = node_rows();
        jet::Recordset& reaches = cursors.Data52.recordset();
        field_reads::prefetch_present(reaches, kReachReads);   // read with the load's rows
        field_reads::prefetch_present(structure_rows, {"NAME", "MIN_PIPE_COVER"});
        field_reads::prefetch_present(pipe_rows, {"NAME", "HEIGHT", "THICKNESS", "N"});
        node_fields = {field_of(nodes, "NAME"), field_of(nodes, "STRUCT_NAME"), field_of(nodes, "INLET_ELEV")};
        reach_fields = {field_of(reaches, "NAME"),       field_of(reaches, "NODE1"),      field_of(reaches, "NODE2"),      field_of(reaches, "CALC_FROM_ELEV"),
                        field_of(reaches, "ELEV1"),      field_of(reaches, "FROM_FL_CL"), field_of(reaches, "CALC_TO_ELEV"),
                        field_of(reaches, "ELEV2"),      field_of(reaches, "TO_FL_CL"),   field_of(reaches, "REACH_TYPE"),
                        field_of(reaches, "LENGTH"),     field_of(reaches, "PIPE_NAME")};
        const auto is_text = [this](const char* table, const char* field) {
            const auto def = cursors.db->field_def(table, field);
            return def && (def->type == jet::FieldType::Text || def->type == jet::FieldType::Memo);
        };
        // Every reach is kept and listed at its two nodes: about four lines a node.
        const auto count = static_cast<std::size_t>(nodal.NODAL_COUNT);
        pending.reserve(count);
        read_slots.reserve(count);
        array_nodes.reserve(count);
        report.reserve(4 * count + 8, 2 * count);
        node_by_name.build(nodes, node_fields.NAME, is_text("NODE", "NAME"));
        reach_from.build(reaches, reach_fields.NODE1, is_text("REACH", "NODE1"));
        reaches_into.build(reaches, reach_fields.NODE2, is_text("REACH", "NODE2"));
    }

    // The master reload of record i: the node's structure and inlet elevation, its reach's
    // downstream node, type and pipe.
    bool fill(int i, NODAL_RECORD& record) {
        const std::string node = trimmed(record.NAME);
        jet::Recordset& nodes = node_rows();
        if (!node_by_name.first(nodes, node)) {
            reporter.message_box(missing_record(node_row_missing(node)));
            return false;
        }
        record.STRUCT_NAME = fixed_field(nodes, node_fields.STRUCT_NAME);
        const auto inlet = field_reads::as_single(nodes, node_fields.INLET_ELEV);
        record.INLET_ELEV = inlet.value_or(0.0f);
        if (inlet_missing.size() <= static_cast<std::size_t>(i)) inlet_missing.resize(static_cast<std::size_t>(i) + 1);
        inlet_missing[static_cast<std::size_t>(i)] = !inlet;
        jet::Recordset& reaches = cursors.Data52.recordset();
        if (outgoing.size() <= static_cast<std::size_t>(i)) outgoing.resize(static_cast<std::size_t>(i) + 1);
        if (reach_from.first(reaches, node)) {
            outgoing[static_cast<std::size_t>(i)] = reaches.bookmark();
            record.TO = fixed_field(reaches, reach_fields.NODE2);
            record.REACH_TYPE = reach_type(reaches, reach_fields.REACH_TYPE);
            record.PIPE_NAME =
                is_ditch_reach(record.REACH_TYPE)
                    ? fixed_text("<ditch>", 8)
                    : fixed_field(reaches, reach_fields.PIPE_NAME);
        }
        array_nodes.insert(key(record.NAME));
        return true;
    }

    // One reach leaves the network, into the outfall; a second one drains to a node the system
    // does not hold, and its ends are not set as if it were the outfall's.
    void check_outlets() {
        const std::string outfall = key(read_outfall_node(cursors, args.SYSTEM_NAME));
        const auto leaves = [&](const NODAL_RECORD& r) {
            return r.TO != PLACED_MARKER && !array_nodes.count(key(r.TO));   // a node without its reach stops later
        };
        const auto is_outfall = [&](const std::string& to) { return !outfall.empty() && key(to) == outfall; };
        if (const int stray = stray_outlet(nodal, leaves, is_outfall); stray != 0) {
            const NODAL_RECORD& r = nodal.record(stray);
            stop(invalid_data(stray_outlet_text(r, is_outfall(r.TO))));
        }
    }

    // CFL_GET_STRUCT_DEF: the node's minimum pipe cover.
    float structure_cover(const NODAL_RECORD& record) {
        const std::string structure = trimmed(record.STRUCT_NAME);
        if (const auto it = covers.find(structure); it != covers.end()) return it->second;
        if (structure.empty() || !structure_rows.find_first(jet::eq("NAME", structure)))
            stop(missing_record(structure_missing(structure)));
        float cover = 0.0f;
        field_reads::need(structure_rows, "MIN_PIPE_COVER", cover);   // the crowns are set from it
        if (const std::string impossible = below_zero("T6", structure, {{"MIN_PIPE_COVER", cover}}); !impossible.empty())
            stop(invalid_data(impossible));
        covers.emplace(structure, cover);
        return cover;
    }

    // The catalogue pipe of that name (a stop when there is none, or when its values cannot serve).
    const PipeData& pipe_data(const std::string& pipe) {
        if (const auto it = pipes.find(pipe); it != pipes.end()) return it->second;
        if (!pipe_rows.find_first(jet::eq("NAME", pipe))) stop(missing_record(pipe_missing(pipe)));
        PipeData d;
        field_reads::need(pipe_rows, "HEIGHT", d.HEIGHT);   // a crown is its invert plus HEIGHT
        d.THICKNESS = field_reads::as_single(pipe_rows, "THICKNESS").value_or(0.0f);
        d.N = field_reads::as_single(pipe_rows, "N").value_or(0.0f);
        if (const std::string impossible = below_zero("T7", pipe, {{"HEIGHT", d.HEIGHT}, {"N", d.N}});
            !impossible.empty())
            stop(invalid_data(impossible));
        const double height_ft = decimal_value(d.HEIGHT) * (METRIC_UNITS ? FEET_PER_METRE : 1.0);
        if (args.SLOPE_OPTION == 0) {
            d.MIN_SLOPE = minimum_slope(height_ft, d.N, args.MIN_VELOCITY, PI);
            if (d.MIN_SLOPE < 0) stop(invalid_data(no_minimum_slope(pipe)));
        }
        if (args.EXCEPT_SMALL_PIPES == -1)
            d.MATCH_APPLIES = large_enough_to_match(static_cast<float>(height_ft), args.EXCEPT_DIAMETER) ? -1 : 0;
        return pipes.emplace(pipe, d).first->second;
    }

    // CFL_GET_REACH_DEF: the slot of the current REACH row and its pipe, with the ends this run
    // has set.
    PipeSlot reach_slot() {
        jet::Recordset& reaches = cursors.Data52.recordset();
        const jet::Bookmark row = reaches.bookmark();
        PipeSlot s;
        if (const auto it = read_slots.find(row); it != read_slots.end()) {
            s = std::move(it->second);
            read_slots.erase(it);
        } else {
            s = stored_slot(reaches, row);
            if (keep_ends) read_slots.emplace(row, s);
        }
        if (const auto it = pending.find(s.row); it != pending.end()) {   // ends set by this run
            if (it->second.first) {
                s.ELEV1 = *it->second.first;
                s.ELEV1_NULL = false;
            }
            if (it->second.second) {
                s.ELEV2 = *it->second.second;
                s.ELEV2_NULL = false;
            }
        }
        return s;
    }

    // The slot as the current row and its pipe give it.
    PipeSlot stored_slot(const jet::Recordset& reaches, jet::Bookmark row) {
        const ReachFields& f = reach_fields;
        PipeSlot s;
        s.MIN_SLOPE = decimal_value(args.FIXED_MIN_SLOPE);
        s.row = row;
        s.NAME = fixed_field(reaches, f.NAME);
        s.CALC_FROM_ELEV = flag(reaches, f.CALC_FROM_ELEV);
        const auto elev1 = field_reads::as_single(reaches, f.ELEV1);
        s.ELEV1 = elev1.value_or(0.0f);
        s.ELEV1_NULL = !elev1;
        s.FROM_FL_CL = flag(reaches, f.FROM_FL_CL);
        s.CALC_TO_ELEV = flag(reaches, f.CALC_TO_ELEV);
        const auto elev2 = field_reads::as_single(reaches, f.ELEV2);
        s.ELEV2 = elev2.value_or(0.0f);
        s.ELEV2_NULL = !elev2;
        s.TO_FL_CL = flag(reaches, f.TO_FL_CL);
        s.REACH_TYPE = reach_type(reaches, f.REACH_TYPE);
        s.LENGTH = field_reads::as_single(reaches, f.LENGTH).value_or(0.0f);
        if (s.LENGTH < 0) stop(invalid_data(below_zero("REACH", trimmed(s.NAME), {{"LENGTH", s.LENGTH}})));
        if (is_ditch_reach(s.REACH_TYPE)) return s;

        const std::string pipe = trimmed_field(reaches, f.PIPE_NAME);
        if (pipe.empty()) stop(invalid_data(pipe_name_missing(trimmed(s.NAME))));
        const PipeData& d = pipe_data(pipe);
        s.HEIGHT = d.HEIGHT;
        s.THICKNESS = d.THICKNESS;
        s.N = d.N;
        if (args.SLOPE_OPTION == 0) s.MIN_SLOPE = d.MIN_SLOPE;
        if (args.EXCEPT_SMALL_PIPES == -1) s.MATCH_APPLIES = d.MATCH_APPLIES;
        return s;
    }

    // CFL_PUT_REACH_DEF for a computed end: sets ELEV1 (upstream) or ELEV2 of the slot's row to value. Where
    // both fields hold the float as it is (Single or Double, as a project's tables declare them), the
    // ends are kept and a row is written once, with both its ends, when every node is set (a reach's
    // ends are set at its two nodes); the reads of a kept row see them. Else each end is written now.
    void write_end(const PipeSlot& s, bool upstream, float value) {
        if (!std::isfinite(value))
            field_reads::check_finite(value, "REACH", trimmed(s.NAME), upstream ? "ELEV1" : "ELEV2");
        if (!keep_ends) return write_row(s.row, upstream ? std::optional(value) : std::nullopt,
                                         upstream ? std::nullopt : std::optional(value));
        auto& ends = pending[s.row];
        (upstream ? ends.first : ends.second) = value;
    }

    void write_row(jet::Bookmark row, std::optional<float> elev1, std::optional<float> elev2) {
        jet::Recordset& reaches = cursors.Data52.recordset();
        try {
            reaches.set_bookmark(row);
        } catch (const jet::JetError&) {
            stop({"INTERNAL ERROR - CALC_FLOWLINE", "Internal error in 'CFL_PUT_REACH_DEF'", MessageIcon::critical, true});
        }
        reaches.edit();
        if (elev1) field_reads::set(reaches, reach_fields.ELEV1, jet::Value(*elev1));
        if (elev2) field_reads::set(reaches, reach_fields.ELEV2, jet::Value(*elev2));
        reaches.update();
    }

    // Writes the ends kept by write_end.
    void write_kept_ends() {
        std::vector<jet::Bookmark> rows;   // in the order of the rows
        rows.reserve(pending.size());
        for (const auto& kept : pending) rows.push_back(kept.first);
        std::sort(rows.begin(), rows.end());
        for (const jet::Bookmark row : rows) {
            const auto& ends = pending.at(row);
            write_row(row, ends.first, ends.second);
        }
        pending.clear();
    }

    static bool holds_float(const jet::Database& db, const char* field) {
        const auto def = db.field_def("REACH", field);
        return def && (def->type == jet::FieldType::Single || def->type == jet::FieldType::Double);
    }

    // A locked end the rules need has no value; a computed incoming end has nothing to slope from.
    void check_values(const NodePipes& node, bool outlet_is_ditch) {
        const PipeSlot& out = node.slots[0];
        if (!outlet_is_ditch && out.CALC_FROM_ELEV == 0 && out.ELEV1_NULL)
            stop(missing_data(locked_without_value(trimmed(out.NAME), true)));
        for (int k = 1; k < node.PIPE_COUNT; ++k) {
            const PipeSlot& s = node.slots[static_cast<std::size_t>(k)];
            if (s.CALC_TO_ELEV == 0 && s.ELEV2_NULL) stop(missing_data(locked_without_value(trimmed(s.NAME), false)));
            if (s.CALC_TO_ELEV != 0 && s.ELEV1_NULL) stop(missing_data(no_upstream_elevation(trimmed(s.NAME))));
        }
    }

    // The end of each slot at the node as it stood before the rules (nothing where it was Null).
    using Ends = std::array<std::optional<float>, 1 + MAX_INCOMING>;
    static Ends ends_at_node(const NodePipes& node) {
        Ends ends;
        for (int j = 0; j < node.PIPE_COUNT; ++j) {
            const PipeSlot& s = node.slots[static_cast<std::size_t>(j)];
            if (!(j == 0 ? s.ELEV1_NULL : s.ELEV2_NULL)) ends[static_cast<std::size_t>(j)] = j == 0 ? s.ELEV1 : s.ELEV2;
        }
        return ends;
    }

    // Writes the node's computed ends and lists every end; locked ends are left as stored.
    void write_and_list(const NodePipes& node, const Ends& before, bool outlet_is_ditch) {
        report.line("Node: " + trimmed(node.NAME));
        for (int j = outlet_is_ditch ? 1 : 0; j < node.PIPE_COUNT; ++j) {
            const PipeSlot& s = node.slots[static_cast<std::size_t>(j)];
            const bool upstream = j == 0;
            const bool computed = (upstream ? s.CALC_FROM_ELEV : s.CALC_TO_ELEV) != 0;
            if (computed) write_end(s, upstream, upstream ? s.ELEV1 : s.ELEV2);
            const std::optional<float>& previous = before[static_cast<std::size_t>(j)];
            std::optional<float> value = upstream ? s.ELEV1 : s.ELEV2;
            if (!computed && !previous) value.reset();   // locked and left Null
            report.end(s.NAME, !computed, previous, value);
        }
        report.line(" ");
    }

    // The reach into the outfall (its downstream node starts no reach): a computed downstream end
    // falls at the pipe's minimum slope from the upstream end just set.
    void set_outfall_end(const std::string& outfall, const PipeSlot& s) {
        report.line("Outfall: " + outfall);
        std::optional<float> previous;
        if (!s.ELEV2_NULL) previous = s.ELEV2;
        const bool computed = s.CALC_TO_ELEV != 0;
        float end = s.ELEV2;
        if (computed) {
            end = end_at_minimum_slope(s, R);
            write_end(s, false, end);
        }
        report.end(s.NAME, !computed, previous, computed || previous ? std::optional<float>(end)
                                                                                     : std::nullopt);
        report.line(" ");
    }

    void process_node(int i) {
        NODAL_RECORD& record = nodal.record(i);
        const std::string node = trimmed(record.NAME);
        const bool outlet_is_ditch = is_ditch_reach(record.REACH_TYPE);

        NodePipes pipes;
        pipes.NAME = record.NAME;
        pipes.INLET_ELEV = record.INLET_ELEV;
        if (!outlet_is_ditch) pipes.COVER = structure_cover(record);   // a pipe into a ditch takes no cover

        jet::Recordset& reaches = cursors.Data52.recordset();
        // The outgoing reach fill found (NODE1 is not written by the run).
        const auto& found = outgoing[static_cast<std::size_t>(i)];
        if (found) reaches.set_bookmark(*found);
        status.assign("Setting flow line for node . . . ").append(node);
        reporter.status_text(status);
        reporter.progress(static_cast<int>(vb::round_half_even(50.0 + 50.0 * i / nodal.NODAL_COUNT)));
        if (!found) stop(invalid_data(reach_missing(node)));
        const std::string downstream = trimmed_field(reaches, reach_fields.NODE2);
        pipes.slots[0] = reach_slot();

        int incoming = 0;
        for (bool more = reaches_into.first(reaches, node); more; more = reaches_into.next(reaches, node)) {
            if (incoming == MAX_INCOMING)
                stop(too_many_incoming(node));
            ++incoming;
            pipes.slots[static_cast<std::size_t>(incoming)] = reach_slot();
        }
        pipes.PIPE_COUNT = 1 + incoming;
        if (outlet_is_ditch && incoming == 0) return;   // nothing of this node is set
        // The covers are measured down from the inlet elevation: without one they would be measured from 0.
        if (inlet_missing[static_cast<std::size_t>(i)])
            field_reads::refuse("NODE", node, "INLET_ELEV", "is empty, and the flow lines at the node are set from it");

        check_values(pipes, outlet_is_ditch);
        const Ends before = ends_at_node(pipes);
        const RuleOutcome outcome = apply_elevation_rules(pipes, args.MATCH_OPTION, R, THICKNESS_WARNED, outlet_is_ditch);
        if (outcome.thickness_warning) reporter.message_box(invalid_data(THICKNESS_WARNING));
        if (outcome.failure != LockFailure::none) {
            const std::string reach = trimmed(pipes.slots[static_cast<std::size_t>(outcome.failed_slot)].NAME);
            stop({"INVALID ELEVATION", lock_message(outcome.failure, node, reach), MessageIcon::critical, true});
        }
        write_and_list(pipes, before, outlet_is_ditch);
        if (!outlet_is_ditch && !array_nodes.count(vb::UCase(downstream))) set_outfall_end(downstream, pipes.slots[0]);
    }
};

}  // namespace

RunResult CALC_FLOWLINE(ProjectCursors& cursors, NodalArray& nodal, RunReporter& reporter,
                        const FlowlineArguments& args, std::vector<std::string>& list,
                        VerificationList* verification) {
    MessageMemory memory(reporter);
    nodal.clear();
    if (!cursors.db) {
        memory.message_box(invalid_data(NO_PROJECT));
        list = stop_notice(args.SYSTEM_NAME, NO_PROJECT);
        return RunResult::failed;
    }
    std::optional<Run> run;
    try {
        run.emplace(cursors, nodal, memory, args);
        if (args.VERIFY_FIRST == -1 && verification != nullptr)
            VERIFY_NODE_REACH_DATA(cursors, reporter, *verification, args.SYSTEM_NAME);

        jet::Transaction transaction(*cursors.db);
        const bool loaded = LOAD_NODAL_ARRAY(cursors, nodal, memory, args.SYSTEM_NAME,
                                             [&run](int i, NODAL_RECORD& record) {
                                                 if (i == 1) run->prepare_reads();
                                                 return run->fill(i, record);
                                             },
                                             {}, kReachReads);
        if (!loaded) throw Stopped{};
        check_every_node_has_its_reach(run->node_rows(), nodal, read_outfall_node(cursors, args.SYSTEM_NAME),
                                       args.SYSTEM_NAME);
        run->system_nodes.reset();   // the rows in memory go before the nodes are set
        run->check_outlets();

        reporter.status_text("Setting flow line for node . . . ");
        reporter.progress(50);
        for (int i = 1; i <= nodal.NODAL_COUNT; ++i) run->process_node(i);
        run->write_kept_ends();
        transaction.commit();
    } catch (const Stopped&) {
        list = stop_notice(args.SYSTEM_NAME, memory.last);
        return RunResult::stopped_on_bad_data;
    } catch (const field_reads::UnusableValue& e) {
        memory.message_box(invalid_data(e.what()));
        list = stop_notice(args.SYSTEM_NAME, memory.last);
        return RunResult::stopped_on_bad_data;
    } catch (const std::exception& e) {
        const std::string text = "Error in the flow line computation of system '" + args.SYSTEM_NAME + "':" + CR +
                                 e.what() + CR + "No elevation has been changed.";
        memory.message_box({"ERROR", text, MessageIcon::exclamation, true});
        list = stop_notice(args.SYSTEM_NAME, text);
        return RunResult::failed;
    }

    reporter.status_text("");
    reporter.progress(0);
    run->report.line(" ");
    run->report.line("Complete.");
    list = std::move(run->report).finish();
    return RunResult::completed;
}

RunResult set_flow_lines(ProjectCursors& cursors, NodalArray& nodal, RunReporter& reporter,
                         const std::string& current_system, const FlowlineArguments& args,
                         std::vector<std::string>& list, VerificationList* verification) {
    if (!cursors.db) return CALC_FLOWLINE(cursors, nodal, reporter, args, list, verification);
    std::optional<jet::Transaction> transaction;
    try {
        transaction.emplace(*cursors.db);
        std::int16_t slope_error = 0;
        CHECK_DITCH_SLOPES(cursors, current_system, slope_error, 0, {});
    } catch (const field_reads::UnusableValue& e) {
        transaction.reset();
        reporter.message_box(invalid_data(e.what()));
        list = stop_notice(args.SYSTEM_NAME, e.what());
        return RunResult::stopped_on_bad_data;
    } catch (const std::exception& e) {
        transaction.reset();
        const std::string text = "Error while the ditches of system '" + vb::Trim(current_system) +
                                 "' took their flow lines:" + CR + e.what() + CR + "No elevation has been changed.";
        reporter.message_box({"ERROR", text, MessageIcon::exclamation, true});
        list = stop_notice(args.SYSTEM_NAME, text);
        return RunResult::failed;
    }
    const RunResult result = CALC_FLOWLINE(cursors, nodal, reporter, args, list, verification);
    if (result != RunResult::completed) return result;
    try {
        transaction->commit();
    } catch (const std::exception& e) {
        const std::string text = "The flow lines of system '" + args.SYSTEM_NAME + "' could not be saved:" + CR +
                                 e.what() + CR + "No elevation has been changed.";
        reporter.message_box({"ERROR", text, MessageIcon::exclamation, true});
        list = stop_notice(args.SYSTEM_NAME, text);
        return RunResult::failed;
    }
    return result;
}

}  // namespace pz::flowline_cost
