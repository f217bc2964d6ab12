#include "export/engine/export_engine.h"

#include "database/engine/reach_type.h"
#include "export/engine/direction_engine.h"
#include "export/engine/export_file_engine.h"
#include "export/engine/export_format_engine.h"
#include "platform/vb/codepage.h"
#include "platform/vb/errors.h"
#include "platform/vb/kept_files.h"
#include "platform/vb/text.h"

#include <memory>
#include <new>
#include <optional>
#include <unordered_map>

namespace pz::exchange {

namespace {

constexpr std::size_t MAX_EXPORTED_SYSTEMS = 100;
constexpr int OUT_OF_MEMORY = 7;
constexpr int INTERNAL_ERROR = 51;
const char* const ALL_SYSTEMS = "<ALL>";

std::string text_of(const jet::Recordset& rs, const char* field) { return rs.field(field).to_string(""); }

float single_of(const jet::Recordset& rs, const char* field) {
    const jet::Value v = rs.field(field);
    return v.is_null() ? 0.0f : v.as_single();
}

double double_of(const jet::Recordset& rs, const char* field) { return rs.field(field).to_double(0.0); }

// Text as the database compares it: ASCII letters without regard to case.
std::string folded(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Two names alike once trimmed, compared as the database compares text.
bool same_name(const std::string& a, const std::string& b) { return folded(vb::Trim(a)) == folded(vb::Trim(b)); }

// The key of a name within a system, as a search "NAME = name AND SYSTEM = system" matches it, both
// trimmed: a system or name stored with blanks around it is the one without them. A Null system is a
// key of its own.
std::string key_of(const jet::Value& system, const std::string& name) {
    std::string key(1, system.is_null() ? '\x01' : '\x02');
    if (!system.is_null()) key += folded(vb::Trim(system.as_string()));
    key += '\0';
    key += folded(vb::Trim(name));
    return key;
}

// Calls each(rs) for every row of the cursor, in its order, wherever an earlier walk left it.
template <class Each>
void walk(jet::DataControl& control, Each each) {
    jet::Recordset& rs = control.recordset();
    if (rs.bof() && rs.eof()) return;   // no rows
    rs.move_first();
    for (; !rs.eof(); rs.move_next()) each(rs);
}

struct ReachRow {
    std::string NODE1, NODE2, PIPE_NAME;
    float LENGTH = 0, ELEV1 = 0, ELEV2 = 0;
};

struct OutfallRow {
    std::string OUT_NODE, STRUCT_NAME, OUT_STA;
    float OUT_EL = 0, OUT_OFF = 0;
    double XD = 0, YD = 0;
};

struct Point {
    double XD = 0, YD = 0;
};

// What the run searches, read once from the cursors Data51A, Data52 and Data16 (each row once, in
// cursor order) and indexed by the names searched; a search takes the first row in cursor order.
class ProjectRows {
public:
    explicit ProjectRows(ExportCursors& c) {
        walk(c.Data51A, [this](const jet::Recordset& rs) {
            nodes_.try_emplace(key_of(rs.field("SYSTEM"), text_of(rs, "NAME")),
                               Point{double_of(rs, "XD"), double_of(rs, "YD")});
        });
        walk(c.Data52, [this](const jet::Recordset& rs) {
            // A ditch is listed without a pipe, whatever pipe name its row still holds.
            const std::string pipe = is_ditch_reach(rs.field("REACH_TYPE")) ? std::string() : text_of(rs, "PIPE_NAME");
            ReachRow r{text_of(rs, "NODE1"), text_of(rs, "NODE2"), pipe, single_of(rs, "LENGTH"),
                       single_of(rs, "ELEV1"), single_of(rs, "ELEV2")};
            const jet::Value system = rs.field("SYSTEM");
            leaving_.try_emplace(key_of(system, r.NODE1), reaches_.size());
            entering_[key_of(system, r.NODE2)].push_back(reaches_.size());
            reaches_.push_back(std::move(r));
        });
        walk(c.Data16, [this](const jet::Recordset& rs) {
            const jet::Value system = rs.field("SYSTEM");
            if (system.is_null()) return;   // a search by system name never finds it
            systems_.try_emplace(folded(vb::Trim(system.as_string())),
                                 OutfallRow{text_of(rs, "OUT_NODE"), text_of(rs, "STRUCT_NAME"), text_of(rs, "OUT_STA"),
                                            single_of(rs, "OUT_EL"), single_of(rs, "OUT_OFF"), double_of(rs, "XD"),
                                            double_of(rs, "YD")});
        });
    }

    // The first node of the system with that name.
    const Point* node(const jet::Value& system, const std::string& name) const {
        auto it = nodes_.find(key_of(system, name));
        return it == nodes_.end() ? nullptr : &it->second;
    }
    // The first reach of the system that leaves the node.
    const ReachRow* leaving(const jet::Value& system, const std::string& node) const {
        auto it = leaving_.find(key_of(system, node));
        return it == leaving_.end() ? nullptr : &reaches_[it->second];
    }
    // The reaches of the system that enter the node, in cursor order.
    std::vector<const ReachRow*> entering(const jet::Value& system, const std::string& node) const {
        std::vector<const ReachRow*> rows;
        auto it = entering_.find(key_of(system, node));
        if (it != entering_.end())
            for (std::size_t i : it->second) rows.push_back(&reaches_[i]);
        return rows;
    }
    // The system's row of T16.
    const OutfallRow* system(const std::string& name) const {
        auto it = systems_.find(folded(vb::Trim(name)));
        return it == systems_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, Point> nodes_;
    std::vector<ReachRow> reaches_;
    std::unordered_map<std::string, std::size_t> leaving_;
    std::unordered_map<std::string, std::vector<std::size_t>> entering_;
    std::unordered_map<std::string, OutfallRow> systems_;
};

class Run {
public:
    Run(ExportCursors& cursors, ExportReporter& reporter, ExportFile& file)
        : c_(cursors), reporter_(reporter), file_(file) {}

    void write(const std::string& line) {
        file_.write_line(vb::utf8_to_cp1252(line));
        ++lines_;
        reporter_.add_listing_line(line);
    }

    // The nodes and reaches of every system, or of the chosen one: its rows are picked by their
    // system trimmed, so that a row stored with blanks around its system's name is of that system.
    void choose_records(const std::string& choice) {
        c_.Data51.set_record_source(jet::Source::table("NODE"));
        c_.Data52.set_record_source(jet::Source::table("REACH"));
        if (choice != ALL_SYSTEMS) chosen_ = folded(vb::Trim(choice));
        c_.Data51.refresh();
        c_.Data52.refresh();
        rows_ = std::make_unique<ProjectRows>(c_);
    }

    // One line per node record, in record order (an empty choice: none, the header alone).
    void node_lines() {
        walk(c_.Data51, [this](const jet::Recordset& nodes) {
            const jet::Value system = nodes.field("SYSTEM");
            if (chosen_ && (system.is_null() || folded(vb::Trim(system.as_string())) != *chosen_)) return;
            record_system(system.to_string(""));
            StructureColumns s;
            s.SYSTEM = system.to_string("");
            s.NAME = text_of(nodes, "NAME");
            s.STRUCT_NAME = text_of(nodes, "STRUCT_NAME");
            s.TOP_ELEV = single_of(nodes, "INLET_ELEV");
            s.STATION = text_of(nodes, "STATION");
            s.OFFSET = single_of(nodes, "OFFSET");
            const Point at{double_of(nodes, "XD"), double_of(nodes, "YD")};

            const EXPORT_PIPE_GROUP outgoing = FIND_OUTGOING_PIPE(s.NAME, system, at);
            EXPORT_PIPE_GROUP incoming[4];
            FIND_INCOMING_PIPES(s.NAME, system, at, incoming);
            write(export_node_line(s, outgoing, incoming));
        });
    }

    // One line per system of EXPORTED_SYSTEMS that has a T16 row, with the first reach into its outfall.
    void outfall_lines() {
        for (const std::string& slot : EXPORTED_SYSTEMS_) {
            const std::string s = vb::Trim(slot);
            const OutfallRow* row = rows_->system(s);
            if (row == nullptr) continue;
            const StructureColumns out{s, row->OUT_NODE, row->OUT_STA, row->OUT_OFF, row->STRUCT_NAME, row->OUT_EL};
            const jet::Value system(slot);
            const auto entering = rows_->entering(system, vb::Trim(row->OUT_NODE));
            EXPORT_PIPE_GROUP group;
            if (!entering.empty()) group = incoming_group(*entering.front(), system, {row->XD, row->YD});
            write(export_outfall_line(out, group));
        }
    }

    long lines() const { return lines_; }

private:
    // EXPORTED_SYSTEMS: the distinct system names in the order first met, at most 100; an empty name
    // is never stored, and names that differ in case are different systems.
    void record_system(const std::string& system) {
        const std::string key = vb::Trim(system);
        for (const std::string& slot : EXPORTED_SYSTEMS_)
            if (vb::Trim(slot) == key) return;
        if (key.empty() || EXPORTED_SYSTEMS_.size() >= MAX_EXPORTED_SYSTEMS) return;
        EXPORTED_SYSTEMS_.push_back(system);
    }

    // The direction from `at` to the structure `name` of the system: a node of that system, else the
    // system's outfall, else nowhere ("?").
    CompassDirection towards(const std::string& name, const jet::Value& system, Point at) const {
        const std::string key = vb::Trim(name);
        if (const Point* p = rows_->node(system, key)) return COMPASS_DIRECTION(at.XD, at.YD, p->XD, p->YD);
        const OutfallRow* row = system.is_null() ? nullptr : rows_->system(system.as_string());
        if (row != nullptr && same_name(row->OUT_NODE, key)) return COMPASS_DIRECTION(at.XD, at.YD, row->XD, row->YD);
        return unknown_direction();
    }

    // The group of a reach that enters the structure at `at`.
    EXPORT_PIPE_GROUP incoming_group(const ReachRow& r, const jet::Value& system, Point at) const {
        EXPORT_PIPE_GROUP g;
        g.CONNECTED = r.NODE1;
        g.INVERT = r.ELEV2;
        g.LENGTH = r.LENGTH;
        g.PIPE = r.PIPE_NAME;
        g.DIRECTION = "IN";
        const CompassDirection d = towards(g.CONNECTED, system, at);
        g.NSEW_WORD = d.word;
        g.NSEW_LETTER = d.letter;
        g.ANGLE = static_cast<float>(d.angle);
        g.SINGLE_ANGLE = true;
        return g;
    }

    EXPORT_PIPE_GROUP FIND_OUTGOING_PIPE(const std::string& name, const jet::Value& system, Point at) const {
        EXPORT_PIPE_GROUP g;
        const ReachRow* r = rows_->leaving(system, vb::Trim(name));
        if (r == nullptr) return g;
        g.CONNECTED = r->NODE2;
        g.INVERT = r->ELEV1;
        g.LENGTH = r->LENGTH;
        g.PIPE = r->PIPE_NAME;
        g.DIRECTION = "OUT";
        const CompassDirection d = towards(g.CONNECTED, system, at);
        g.NSEW_WORD = d.word;
        g.NSEW_LETTER = d.letter;
        g.ANGLE = d.angle;
        return g;
    }

    void FIND_INCOMING_PIPES(const std::string& name, const jet::Value& system, Point at,
                             EXPORT_PIPE_GROUP (&groups)[4]) {
        const auto entering = rows_->entering(system, vb::Trim(name));
        for (std::size_t k = 0; k < entering.size() && k < 4; ++k) groups[k] = incoming_group(*entering[k], system, at);
        if (entering.size() > 4)
            reporter_.message_box(
                {"Node '" + name + "' has more than 4 incoming pipes. Only 4 will be reported in this listing.", "", true});
    }

    ExportCursors& c_;
    ExportReporter& reporter_;
    ExportFile& file_;
    std::unique_ptr<ProjectRows> rows_;
    std::optional<std::string> chosen_;   // the chosen system, folded; none for every system
    std::vector<std::string> EXPORTED_SYSTEMS_;
    long lines_ = 0;
};

}  // namespace

void ExportCursors::bind(std::shared_ptr<jet::Database> db) {
    const std::pair<jet::DataControl*, const char*> controls[] = {
        {&Data16, "T16"}, {&Data51, "NODE"}, {&Data51A, "NODE"}, {&Data52, "REACH"}};
    for (auto& [control, table] : controls) {
        control->set_database(db);
        control->set_record_source(jet::Source::table(table));
        control->refresh();
    }
}

void ExportCursors::close() {
    Data16.close();
    Data51.close();
    Data51A.close();
    Data52.close();
}

std::string file_error_message(int number) {
    switch (number) {
    case 70:
        return "ERROR 70: Permission denied. Pymo is trying to write to a file that is open by another program.\n"
               "Close the other application and try again.";
    case 71: return "ERROR 71: Disk not ready.";
    case 75: return "ERROR 75: Path/File access error.";
    case 76:
        return "ERROR 76: Path not found. Pymo is trying to write to a drive or path that does not exist or you do not "
               "have access to.";
    case 61: return "ERROR 61: Disk full.";
    default: return "ERROR " + std::to_string(number) + " has occurred. Call Pymo support to report this error.";
    }
}

ExportResult run_structure_export(ExportCursors& cursors, ExportReporter& reporter, const ExportOptions& options) {
    ExportResult result;
    if (options.FILE_NAME.empty()) {
        reporter.message_box({"No Export filename and path has been entered.", "", true});
        result.status = ExportResult::Status::no_file_name;
        return result;
    }
    // Never written over the open project or the seed database.
    if (const std::string kept = vb::kept_file_refusal(options.FILE_NAME); !kept.empty()) {
        reporter.message_box({kept, "File Error", true});
        result.status = ExportResult::Status::failed;
        return result;
    }
    int number = 0;
    try {
        ExportFile file(vb::Trim(options.FILE_NAME));
        Run run(cursors, reporter, file);
        reporter.clear_listing();
        run.write(export_header_line());
        run.choose_records(options.SYSTEM);
        run.node_lines();
        run.outfall_lines();
        file.commit();
        result.lines = run.lines();
    } catch (const jet::JetError& e) {
        number = e.number();
    } catch (const vb::VbError& e) {
        number = e.number();
    } catch (const std::bad_alloc&) {
        number = OUT_OF_MEMORY;
    } catch (const std::exception&) {
        number = INTERNAL_ERROR;
    }
    if (number != 0) {
        reporter.message_box({file_error_message(number), "File Error", true});
        result.status = ExportResult::Status::failed;
        result.error_number = number;
        return result;
    }
    reporter.add_listing_line("End of Export");
    reporter.message_box({"Pymo has written the data to file:\n\n" + options.FILE_NAME +
                              "\n\nTo manipulate the data, open the file with a spreadsheet program and import it as a "
                              "'Comma Delimited' text file.",
                          "Export Complete", false});
    return result;
}

}  // namespace pz::exchange
