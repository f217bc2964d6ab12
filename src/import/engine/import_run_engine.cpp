#include "import/engine/import_run_engine.h"

#include "import/engine/import_setup_engine.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>

namespace pz::exchange {

namespace {

using jet::eq;
using jet::Value;

// What a destination writes.
enum class Case {
    Text8,        // a name cut to 8 characters
    Station,      // cut at an R, then to 12 characters
    Number,       // the leading number, and a calculate flag written False when `flag` is set
    Structure,    // through the structure links
    Rotation,     // ANGLE and AUTO_ROTATE = 0
    NodeName,     // reach end: cut to 8 characters
    Invert,       // ELEV1/2, the flow-line flag True, the calculate flag False
    Pipe,         // through the pipe links
};

struct FieldCase {
    const char* destination;
    Case kind;
    const char* field;
    const char* flag = nullptr;       // calculate flag written False (or the flow-line flag for inverts)
    const char* label = nullptr;      // the name the log lines give the value
    const char* second_flag = nullptr;
};

const FieldCase NODE_CASES[] = {
    {"Node: Baseline Name", Case::Text8, "BASELINE", nullptr, "Baseline name"},
    {"Node: Station", Case::Station, "STATION"},
    {"Node: Offset", Case::Number, "OFFSET"},
    {"Node: North(Y) Coord.", Case::Number, "YD"},
    {"Node: East(X) Coord.", Case::Number, "XD"},
    {"Node: Profile Name", Case::Text8, "PROFILE_NAME", nullptr, "Profile Name"},
    {"Node: Cross Slope Name", Case::Text8, "TYP_SECT_NAME", nullptr, "Cross Slope Name"},
    {"Node: Structure", Case::Structure, "STRUCT_NAME"},
    {"Node: Structure Rotation", Case::Rotation, "ANGLE"},
    {"Node: Inlet Elevation", Case::Number, "INLET_ELEV"},
    {"Node: Min. HGL Elevation", Case::Number, "MIN_HGL"},
    {"Node: Junct. Loss Coef.", Case::Number, "JUNC_LOSS_COEFF"},
    {"Node: Initial Tc", Case::Number, "TC"},
    {"Node: Base Flow", Case::Number, "BASE_FLOW"},
    {"Node: Area 1", Case::Number, "P_C1DA", "CALC_DA1"},
    {"Node: Area 1 C value", Case::Number, "RUNOFF_C1", "CALC_RUNOFF_C1"},
    {"Node: Area 2", Case::Number, "P_C2DA", "CALC_DA2"},
    {"Node: Area 2 C value", Case::Number, "RUNOFF_C2", "CALC_RUNOFF_C2"},
    {"Node: Area 3", Case::Number, "P_C3DA", "CALC_DA3"},
    {"Node: Area 3 C value", Case::Number, "RUNOFF_C3", "CALC_RUNOFF_C3"},
};

const FieldCase REACH_CASES[] = {
    {"Reach: From Node", Case::NodeName, "NODE1", nullptr, "From Node"},
    {"Reach: From Invert Elev.", Case::Invert, "ELEV1", "FROM_FL_CL", nullptr, "CALC_FROM_ELEV"},
    {"Reach: To Node", Case::NodeName, "NODE2", nullptr, "To Node"},
    {"Reach: To Invert Elev.", Case::Invert, "ELEV2", "TO_FL_CL", nullptr, "CALC_TO_ELEV"},
    {"Reach: Pipe", Case::Pipe, "PIPE_NAME"},
    {"Reach: Number of Barrels", Case::Number, "BARRELS"},
    {"Reach: Length (hydraulic)", Case::Number, "HYD_LENGTH", "CALC_PIPEL"},
    {"Reach: Length (quantity)", Case::Number, "LENGTH", "CALC_PIPEL"},
};

template <std::size_t N>
const FieldCase* find_case(const FieldCase (&cases)[N], const std::string& destination) {
    for (const FieldCase& c : cases)
        if (destination == c.destination) return &c;
    return nullptr;
}

// The first characters of a text, counted in characters.
std::string cut(const std::string& text, long n) { return vb::Left(text, n); }

class Run {
public:
    Run(ProjectCursors& cursors, const ImportGrid& grid, const ImportOptions& options, std::string system)
        : cursors_(cursors), grid_(grid), o_(options), system_(std::move(system)),
          records_(cursors.db, jet::Source::table(options.nodes ? "NODE" : "REACH")),
          prefix_(options.nodes ? "Node: " : "Reach: "), name_destination_(options.nodes ? "Node: Name" : "Reach: Name"),
          setup_(vb::Trim(options.setup)) {
        // Each column's destination, looked up once for all rows.
        for (std::size_t c = 0; c < o_.destinations.size(); ++c) {
            const std::string& destination = o_.destinations[c];
            if (name_column_ == 0 && destination == name_destination_) name_column_ = static_cast<int>(c) + 1;
            cases_.push_back(o_.nodes ? find_case(NODE_CASES, destination) : find_case(REACH_CASES, destination));
        }
    }

    void row(int r) {
        row_ = r;
        name_.clear();
        const int c_count = static_cast<int>(o_.destinations.size());
        const int name_column = name_column_;
        if (name_column == 0) return;
        name_ = vb::Trim(grid_.cell(r, name_column));
        if (name_.empty()) {
            log_.push_back(prefix_ + "(row " + std::to_string(r) + ") has no name. Row not imported.");
            return;
        }
        if (has_control_character(name_)) {
            std::string shown;
            for (char ch : name_) shown.push_back(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F ? '?' : ch);
            name_ = shown;
            log_.push_back(prefix_ + shown + " - Name holds a control character. Row " + std::to_string(r) +
                           " not imported.");
            return;
        }
        if (vb::Len(name_) > 8) {
            log_.push_back(prefix_ + name_ + " - Name exceeds 8 characters. Row " + std::to_string(r) +
                           " not imported.");
            return;
        }
        if (!handle_name()) return;
        editing_ = false;
        for (int c = 1; c <= c_count; ++c) {
            if (c == name_column) continue;
            if (const FieldCase* fc = cases_[static_cast<std::size_t>(c - 1)]) field(*fc, std::string(grid_.cell(r, c)));
        }
        if (adding_) {
            // A new record is written once, with its name, system and the row's fields.
            records_.update();
            adding_ = false;
            records_.set_bookmark(records_.last_modified());
        }
        if (editing_) {
            if (records_.editing()) records_.update();
            editing_ = false;
            log_.push_back(prefix_ + name_, o_.nodes ? " - Node data updated." : " - Reach data updated.");
        }
    }

    // The rows first..last; the part of them beyond the grid's last row gets one log line.
    void rows(int first, int last) {
        if (first > last || !has_name_column()) return;
        const int last_row = grid_.rows() - 1;
        for (int r = first; r <= std::min(last, last_row); ++r) row(r);
        if (last <= last_row) return;
        const int beyond = std::max(first, last_row + 1);
        const std::string file_end = " the last row of the import file (" + std::to_string(std::max(last_row, 0)) + ").";
        if (beyond == last)
            log_.push_back(prefix_ + "(row " + std::to_string(last) + ") lies beyond" + file_end + " Row not imported.");
        else
            log_.push_back(prefix_ + "(rows " + std::to_string(beyond) + "-" + std::to_string(last) + ") lie beyond" +
                           file_end + " Rows not imported.");
    }

    LogLines& log() { return log_; }
    const std::string& name() const { return name_; }
    int current_row() const { return row_; }

private:
    bool has_name_column() const {
        return std::find(o_.destinations.begin(), o_.destinations.end(), name_destination_) != o_.destinations.end();
    }

    // Finds or creates the row's record; true when the row may write it.
    bool handle_name() {
        const bool nodes = o_.nodes;
        if (name_position_ < 0) name_position_ = records_.field_position("NAME");
        if (!(name_position_ >= 0 ? records_.find_first_text(name_position_, name_) : records_.find_first(eq("NAME", name_)))) {
            records_.add_new();
            if (!nodes) {
                set("ELEV1", 0);
                set("ELEV2", 0);
                set("LENGTH", 0);
                set("HYD_LENGTH", 0);
                for (const char* f : {"CALC_PIPEL", "CALC_FROM_ELEV", "CALC_TO_ELEV", "CALC_PIPESIZE", "FROM_FL_CL",
                                      "TO_FL_CL"})
                    set(f, -1);
                set("BARRELS", 1);
            }
            set("NAME", name_);
            set("SYSTEM", system_);
            adding_ = true;   // the row's fields join the new record, written at the row's end
            log_.push_back(prefix_ + name_,
                           (nodes ? " - New node created in System: " : " - New reach created in System: ") + system_);
            return true;
        }
        if (!(nodes ? o_.overwrite_nodes : o_.overwrite_reaches)) return false;
        const std::string found = vb::Trim(records_.field("SYSTEM").as_string());
        if (found == system_) return true;
        log_.push_back(prefix_ + name_ + " is currently in System:" + found + ". Record will NOT be updated.");
        return false;
    }

    // Sets a field of the record being written, its position found once per name (the names are
    // the cases' own texts); a name the table lacks raises the database's error as set does.
    void set(const char* field, const Value& value) {
        auto it = positions_.find(field);
        if (it == positions_.end()) it = positions_.emplace(field, records_.field_position(field)).first;
        if (it->second < 0) records_.set(field, value);
        else records_.set_at(it->second, value);
    }
    void set(const std::string& field, const Value& value) = delete;

    void begin_edit() {
        if (editing_) return;
        if (!adding_) records_.edit();
        editing_ = true;
    }

    // The cell's leading number; a number that was cut and a blank cell each get a line naming the
    // row, the field and the value written (`locks`: the case also locks the value as the record's own).
    double number(const FieldCase& fc, const std::string& text, bool locks) {
        const CellNumber n = cell_number(text);
        if (!n.blank && !n.more_digits) return n.value;
        const std::string where = prefix_ + name_ + " - Row " + std::to_string(row_) + ", " +
                                  std::string(fc.destination).substr(prefix_.size()) + ": ";
        const std::string written = vb::number_text(n.value) + (locks ? " was imported and locked." : " was imported.");
        if (n.blank) log_.push_back(where + "the cell is blank; " + written);
        else log_.push_back(where + "'" + text + "' goes on after its number; " + written);
        return n.value;
    }

    void field(const FieldCase& fc, const std::string& v) {
        switch (fc.kind) {
        case Case::Text8:
        case Case::NodeName: {
            std::string value = v;
            if (vb::Len(v) > 8) {
                log_.push_back(prefix_ + name_ + " - " + fc.label + " '" + v +
                               "' exceeds 8 characters. Name will be truncated.");
                value = cut(v, 8);
            }
            begin_edit();
            set(fc.field, value);
            return;
        }
        case Case::Station: {
            std::string value = v;
            const std::size_t p = v.find_first_of("Rr");
            if (p != std::string::npos) {
                value = vb::Trim(v.substr(0, p));
                log_.push_back(prefix_ + name_ + " - Station '" + v,
                               "' contains a reference to a baseline region 'R'. Station will been truncated at the 'R'.");
            }
            if (vb::Len(value) > 12) {
                log_.push_back(prefix_ + name_ + " - Station '" + value + "' exceeds 12 characters. Name will be truncated.");
                value = cut(value, 12);
            }
            begin_edit();
            set(fc.field, value);
            return;
        }
        case Case::Number: {
            const double value = number(fc, v, fc.flag != nullptr);
            begin_edit();
            set(fc.field, value);
            if (fc.flag) set(fc.flag, false);
            return;
        }
        case Case::Rotation: {
            const double value = number(fc, v, false);
            begin_edit();
            set("ANGLE", value);
            set("AUTO_ROTATE", 0);
            return;
        }
        case Case::Invert: {
            const double value = number(fc, v, true);
            begin_edit();
            set(fc.field, value);
            set(fc.flag, -1);
            set(fc.second_flag, false);
            return;
        }
        case Case::Structure:
        case Case::Pipe: {
            const std::string value = linked_name(fc.kind == Case::Structure ? LinkKind::Structure : LinkKind::Pipe, v);
            begin_edit();
            set(fc.field, value);
            if (fc.kind == Case::Pipe) set("CALC_PIPESIZE", false);
            return;
        }
        }
    }

    // The catalogue name a description stands for, or the default with its log line. The catalogues
    // and links do not change during the run: each description is resolved once.
    std::string linked_name(LinkKind kind, const std::string& v) {
        const bool structure = kind == LinkKind::Structure;
        auto& resolved = structure ? structure_names_ : pipe_names_;
        auto it = resolved.find(v);
        if (it == resolved.end()) it = resolved.emplace(v, resolve_link(kind, v)).first;
        const Resolved& r = it->second;
        if (!r.log_tail.empty())
            log_.push_back(prefix_ + name_ + " - Import " + (structure ? "Structure" : "Pipe"), r.log_tail);
        return r.name;
    }

    // What a description resolves to: the name to set, and the rest of the row's log line after
    // "<prefix><name> - Import <what>" (empty: no line).
    struct Resolved {
        std::string name;
        std::string log_tail;
    };
    Resolved resolve_link(LinkKind kind, const std::string& v) {
        const bool structure = kind == LinkKind::Structure;
        const std::string& shown_default = structure ? o_.default_structure : o_.default_pipe;
        const std::string fallback = vb::Trim(shown_default);
        const std::string what = structure ? "Structure" : "Pipe";
        const std::string tail = ". " + what + " will be set to default '" + shown_default + "'";
        std::optional<LinkTable>& links = structure ? structure_links_ : pipe_links_;
        if (!links) links.emplace(*cursors_.db, setup_, kind);
        const LinkTable::Row* row = links->find(v);
        if (!row) return {fallback, " link '" + v + "' could not be found" + tail};
        const Value& linked = row->name;
        if (linked.is_null() || vb::Trim(linked.as_string()).empty())
            return {fallback, " description '" + v + "' is not linked to an Pymo " + vb::LCase(what) + tail};
        const std::string l = linked.as_string();
        jet::Recordset& catalogue = (structure ? cursors_.Data6 : cursors_.Data7).recordset();
        if (!catalogue.find_first(eq("NAME", l)))
            return {fallback, " description '" + v + "' is linked to an Pymo " + vb::LCase(what) + " '" + l +
                                  "' that does not exist" + tail};
        return {vb::Trim(l), {}};
    }

    ProjectCursors& cursors_;
    const ImportGrid& grid_;
    const ImportOptions& o_;
    std::string system_;
    jet::Recordset records_;
    std::optional<LinkTable> structure_links_;   // read at the first structure cell
    std::optional<LinkTable> pipe_links_;
    std::string prefix_;
    std::string name_destination_;
    std::string setup_;
    std::string name_;
    int row_ = 0;
    bool editing_ = false;
    bool adding_ = false;   // the row's record is new and not yet written
    int name_column_ = 0;   // the name's column (1-based), 0 without one
    int name_position_ = -1;   // the NAME field's position in the records
    std::vector<const FieldCase*> cases_;   // per column: what its destination writes (nullptr: nothing)
    std::unordered_map<const char*, int> positions_;   // by the address of a field's name
    std::unordered_map<std::string, Resolved> structure_names_, pipe_names_;   // by description
    LogLines log_;
};

// A drain system (DRAIN_TYPE 1 to 3) takes no storm sewer nodes and reaches: it is no destination.
bool is_drain_system(const jet::Recordset& system) {
    try {
        const jet::Value type = system.field("DRAIN_TYPE");
        return type.is_number() && type.as_double() != 0.0;
    } catch (const jet::JetError&) {
        return false;   // a project without the field has storm sewer systems only
    }
}

}  // namespace

std::string no_destination_text() {
    return "Destination System contains no system name.\nExit import routine and create a new system using "
           "pulldown:\n\nEdit | Storm Sewer System Add/Delete/Rename";
}

std::string destination_not_found_text(const std::string& trimmed) {
    return "Destination System '" + trimmed + "' could not be found.\nExit import routine and create a new system "
           "using pulldown:\n\nEdit | Storm Sewer System Add/Delete/Rename";
}

ImportOutcome run_import(ProjectCursors& cursors, const ImportGrid& grid, const ImportOptions& options) {
    ImportOutcome out;
    auto refuse = [&](std::string message) {
        out.kind = ImportOutcome::Kind::Refused;
        out.message = std::move(message);
        return out;
    };
    if (options.destination.empty()) return refuse(no_destination_text());
    const std::string typed = vb::Trim(options.destination);
    jet::Recordset& systems = cursors.Data16.recordset();
    if (!systems.find_first(eq("SYSTEM", typed)) || is_drain_system(systems)) return refuse(destination_not_found_text(typed));
    // A system typed in another case is the stored one.
    const std::string system = vb::Trim(systems.field("SYSTEM").as_string());
    RowRanges ranges;
    switch (parse_row_listing(options.rows, ranges)) {
    case ListingResult::Empty: return refuse(NO_ROWS_TEXT);
    case ListingResult::TooManyCommas: return refuse(too_many_commas_text());
    case ListingResult::TooLarge: return refuse(row_number_too_large_text());
    case ListingResult::Ok: break;
    }
    std::optional<Run> run;
    try {
        jet::Transaction tx(*cursors.db);
        run.emplace(cursors, grid, options, system);
        for (std::size_t k = 1; k <= 10; ++k) {
            if (ranges.RangeStart[k] == 0) break;
            run->rows(ranges.RangeStart[k], ranges.RangeEnd[k]);
        }
        tx.commit();
    } catch (const std::exception& error) {
        out.kind = ImportOutcome::Kind::Failed;
        std::string where;
        if (run) {
            where = " at row " + std::to_string(run->current_row());
            if (!run->name().empty()) where += " (" + std::string(options.nodes ? "node " : "reach ") + run->name() + ")";
        }
        out.message = "The import stopped" + where + ": " + error.what() +
                      "\nNothing was imported: the project is as it was before the import.";
        return out;
    }
    out.log = std::move(run->log());
    out.system = system;
    return out;
}

}  // namespace pz::exchange
