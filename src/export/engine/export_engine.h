// The structure data export run: one line per node record of one system or of all systems, then one
// outfall line per system met, written to a comma-separated file and mirrored in the window's listing.
//
// The run reads the project through four cursors (the exporter window's hidden data controls) and
// changes nothing in it. For each node it finds the reach that leaves it and up to four reaches that
// enter it, all within the node's own system; the structure at a pipe's other end is the node of that
// system with that name, else the system's outfall (T16 OUT_NODE, placed at T16 XD, YD); an other end
// that is neither gets the direction "?" and the angle 0. The searched cursors (Data51A, Data52,
// Data16) are each read once, in their order, into typed rows indexed by the names searched: a search
// takes the first row in cursor order whose name equals the one sought, trimmed, without regard to
// case (as the database compares text). Names holding quotes are plain keys, and the run stays linear
// in the number of nodes.
//
// The file is written under a temporary name and replaces the target only when the run completes
// (export_file_engine.h): a failed run leaves no file and an existing target as it was.
#pragma once

#include "platform/jet/jet.h"

#include <memory>
#include <string>
#include <vector>

namespace pz::exchange {

// The exporter window's hidden data controls.
struct ExportCursors {
    jet::DataControl Data16;    // T16, all systems: searched by SYSTEM
    jet::DataControl Data51;    // NODE: the node records walked (source set by the run)
    jet::DataControl Data51A;   // NODE, all systems: searched by NAME and SYSTEM
    jet::DataControl Data52;    // REACH: searched by NODE1 or NODE2 and SYSTEM (source set by the run)

    // Binds the four to db with the sources T16, NODE, NODE and REACH and refreshes them.
    void bind(std::shared_ptr<jet::Database> db);
    void close();
};

struct ExportOptions {
    std::string SYSTEM;      // "<ALL>" (exactly) or one system's name (trimmed for the search)
    std::string FILE_NAME;   // as typed: trimmed for the file, shown as typed in the completion message
};

struct ExportMessage {
    std::string text;
    std::string title;       // empty: the program's title
    bool beep = false;       // a beep before the box
};

// What the window shows of a run: the listing (cleared once the file is created, then every line as
// written, then "End of Export") and message boxes with an OK button and no icon.
class ExportReporter {
public:
    virtual ~ExportReporter() = default;
    virtual void clear_listing() = 0;
    virtual void add_listing_line(const std::string& line) = 0;
    virtual void message_box(const ExportMessage& message) = 0;
};

struct ExportResult {
    enum class Status { completed, no_file_name, failed };
    Status status = Status::completed;
    int error_number = 0;    // failed: the number the "File Error" message shows
    long lines = 0;          // lines written to the file (header included)
};

// The Export command. An empty FILE_NAME: a beep and "No Export filename and path has been entered.",
// nothing else. Any file or database error after that ends the run with one "File Error" message
// chosen by its number; the target is left as it was. A choice that matches no node writes the header
// alone and completes.
ExportResult run_structure_export(ExportCursors& cursors, ExportReporter& reporter, const ExportOptions& options);

// The text of the "File Error" message for an error number.
std::string file_error_message(int number);

}  // namespace pz::exchange
