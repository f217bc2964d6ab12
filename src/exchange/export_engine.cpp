#include "exchange/export_engine.h"

#include "exchange/direction_engine.h"
#include "exchange/export_file_engine.h"
#include "exchange/export_format_engine.h"
#include "platform/vb/codepage.h"
#include "platform/vb/errors.h"
#include "platform/vb/text.h"

#include <new>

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

// The rows of the system `system` holds as read (a Null system matches the Null rows).
jet::Criteria in_system(const jet::Value& system) {
    return system.is_null() ? jet::is_null("SYSTEM") : jet::eq("SYSTEM", system);
}

bool same_name(const std::string& a, const std::string& b) { return vb::UCase(vb::Trim(a)) == vb::UCase(vb::Trim(b)); }

class Run {
public:
    Run(ExportCursors& cursors, ExportReporter& reporter, ExportFile& file)
        : c_(cursors), reporter_(reporter), file_(file) {}

    void write(const std::string& line) {
        file_.write_line(vb::utf8_to_cp1252(line));
        ++lines_;
        reporter_.add_listing_line(line);
    }

    void choose_records(const std::string& choice) {
        if (choice == ALL_SYSTEMS) {
            c_.Data51.set_record_source(jet::Source::table("NODE"));
            c_.Data52.set_record_source(jet::Source::table("REACH"));
        } else {
            const std::string s = vb::Trim(choice);
            c_.Data51.set_record_source(jet::Source::table("NODE").where("SYSTEM", s));
            c_.Data52.set_record_source(jet::Source::table("REACH").where("SYSTEM", s));
        }
        c_.Data51.refresh();
        c_.Data52.refresh();
    }

    void node_lines() {
        jet::Recordset& nodes = c_.Data51.recordset();
        if (nodes.eof()) return;   // no node: the header alone
        nodes.move_first();
        while (!nodes.eof()) {
            const jet::Value system = nodes.field("SYSTEM");
            record_system(system.to_string(""));
            StructureColumns s;
            s.SYSTEM = system.to_string("");
            s.NAME = text_of(nodes, "NAME");
            s.STRUCT_NAME = text_of(nodes, "STRUCT_NAME");
            s.TOP_ELEV = single_of(nodes, "INLET_ELEV");
            s.STATION = text_of(nodes, "STATION");
            s.OFFSET = single_of(nodes, "OFFSET");
            const double xd = double_of(nodes, "XD");
            const double yd = double_of(nodes, "YD");

            const EXPORT_PIPE_GROUP outgoing = FIND_OUTGOING_PIPE(s.NAME, system, xd, yd);
            EXPORT_PIPE_GROUP incoming[4];
            FIND_INCOMING_PIPES(s.NAME, system, xd, yd, incoming);
            write(export_node_line(s, outgoing, incoming));
            nodes.move_next();
        }
    }

    void outfall_lines() {
        jet::Recordset& systems = c_.Data16.recordset();
        for (const std::string& slot : EXPORTED_SYSTEMS_) {
            const std::string s = vb::Trim(slot);
            if (!systems.find_first(jet::eq("SYSTEM", s))) continue;
            StructureColumns out;
            out.SYSTEM = s;
            out.NAME = text_of(systems, "OUT_NODE");
            out.STRUCT_NAME = text_of(systems, "STRUCT_NAME");
            out.TOP_ELEV = single_of(systems, "OUT_EL");
            out.STATION = text_of(systems, "OUT_STA");
            out.OFFSET = single_of(systems, "OUT_OFF");
            const double xd = double_of(systems, "XD");
            const double yd = double_of(systems, "YD");

            EXPORT_PIPE_GROUP group;
            jet::Recordset& reaches = c_.Data52.recordset();
            const jet::Value system(slot);
            if (reaches.find_first(jet::eq("NODE2", vb::Trim(out.NAME)) && in_system(system)))
                group = incoming_group(reaches, system, xd, yd);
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

    // The direction from (xd, yd) to the structure `name` of the system: a node of that system, else
    // the system's outfall, else nowhere ("?").
    CompassDirection towards(const std::string& name, const jet::Value& system, double xd, double yd) {
        const std::string key = vb::Trim(name);
        jet::Recordset& nodes = c_.Data51A.recordset();
        if (nodes.find_first(jet::eq("NAME", key) && in_system(system)))
            return COMPASS_DIRECTION(xd, yd, double_of(nodes, "XD"), double_of(nodes, "YD"));
        jet::Recordset& systems = c_.Data16.recordset();
        if (!system.is_null() && systems.find_first(jet::eq("SYSTEM", system)) &&
            same_name(text_of(systems, "OUT_NODE"), key))
            return COMPASS_DIRECTION(xd, yd, double_of(systems, "XD"), double_of(systems, "YD"));
        return unknown_direction();
    }

    // The group of the reach at the current row of `reaches` that enters the structure at (xd, yd).
    EXPORT_PIPE_GROUP incoming_group(const jet::Recordset& reaches, const jet::Value& system, double xd, double yd) {
        EXPORT_PIPE_GROUP g;
        g.CONNECTED = text_of(reaches, "NODE1");
        g.INVERT = single_of(reaches, "ELEV2");
        g.LENGTH = single_of(reaches, "LENGTH");
        g.PIPE = text_of(reaches, "PIPE_NAME");
        g.DIRECTION = "IN";
        const CompassDirection d = towards(g.CONNECTED, system, xd, yd);
        g.NSEW_WORD = d.word;
        g.NSEW_LETTER = d.letter;
        g.ANGLE = static_cast<float>(d.angle);
        g.SINGLE_ANGLE = true;
        return g;
    }

    EXPORT_PIPE_GROUP FIND_OUTGOING_PIPE(const std::string& name, const jet::Value& system, double xd, double yd) {
        EXPORT_PIPE_GROUP g;
        jet::Recordset& reaches = c_.Data52.recordset();
        if (!reaches.find_first(jet::eq("NODE1", vb::Trim(name)) && in_system(system))) return g;
        g.CONNECTED = text_of(reaches, "NODE2");
        g.INVERT = single_of(reaches, "ELEV1");
        g.LENGTH = single_of(reaches, "LENGTH");
        g.PIPE = text_of(reaches, "PIPE_NAME");
        g.DIRECTION = "OUT";
        const CompassDirection d = towards(g.CONNECTED, system, xd, yd);
        g.NSEW_WORD = d.word;
        g.NSEW_LETTER = d.letter;
        g.ANGLE = d.angle;
        return g;
    }

    void FIND_INCOMING_PIPES(const std::string& name, const jet::Value& system, double xd, double yd,
                             EXPORT_PIPE_GROUP (&groups)[4]) {
        jet::Recordset& reaches = c_.Data52.recordset();
        const jet::Criteria entering = jet::eq("NODE2", vb::Trim(name)) && in_system(system);
        int count = 0;
        for (bool found = reaches.find_first(entering); found; found = reaches.find_next(entering)) {
            if (++count > 4) {
                reporter_.message_box({"Node '" + name + "' has more than 4 incoming pipes. Only 4 will be reported in this listing.",
                                       "", true});
                return;
            }
            groups[count - 1] = incoming_group(reaches, system, xd, yd);
        }
    }

    ExportCursors& c_;
    ExportReporter& reporter_;
    ExportFile& file_;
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
    } catch (const ExportFileError& e) {
        number = e.number();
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
