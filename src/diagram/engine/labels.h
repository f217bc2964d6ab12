// The label texts of the diagram: for a node and the outfall its name and then one line for each
// item the active label display set switches on; for a reach only the switched-on lines. Lines are
// joined by a single carriage return (character 13); numbers are written "0.00" (Manning's n and
// slopes "0.0000"), a Null number as 0. Values come from the object's row, the system's T16 row, the
// pipe catalogue and the last computed results (T60).
//
// The builders read the records the main window's cursors stand on: the node at Data51's current
// row, the reach at Data52's, the outfall from the system's row of Data16. A builder made for a
// drawing reads the system's results, and the display set, once; one made for a single label finds
// them afresh on every call.
#pragma once

#include "database/engine/project_cursors.h"
#include "diagram/engine/display_sets.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace pz {

struct LabelContext {
    ProjectCursors& cursors;
    std::string system;         // the system selector's text
    int label_set_index = 0;    // list position of the label-set selector (-1: none selected)
    bool metric = false;        // METRIC_UNITS: the length line's unit
    // Beeps and shows a message (OK only, the program's title): a missing display set.
    std::function<void(const std::string& text)> message;
};

class LabelBuilder {
public:
    // preload: read the system's T60 rows once (for a drawing). Without it every label finds its
    // own rows, so a label built after a change shows it.
    LabelBuilder(LabelContext context, bool preload);

    // BUILD_NODE_LABEL: the node at Data51's current row. A missing display set is created (no
    // message) and the label is the name alone.
    std::string node_label();
    // BUILD_OUTFALL_LABEL: the current system's outfall. A missing display set gets its message and
    // the label is the name alone.
    std::string outfall_label();
    // BUILD_REACH_LABEL: the reach at Data52's current row. A missing display set gets its message
    // and the label is empty. A Null CALC_PIPESIZE is stored True when the pipe line is on.
    std::string reach_label();

    // The T60 fields the labels show (Null read as 0; FLOW_COND Null as nullopt).
    struct Results {
        float P_LOCAL_CA = 0, P_UPSTREAM_CA = 0, TOTALCA = 0, TC = 0, INTENSITY = 0, JLOSS = 0, HGL_AT_NODE = 0,
              CLEARENCE = 0;
        float TF = 0, Qbasetot = 0, Qro = 0, Q = 0, HGL_UP = 0, HGL_DN = 0, LENGTH = 0, VELOCITY = 0,
              VELOCITY_PHYS = 0, CAPACITY = 0;
        std::optional<std::string> FLOW_COND;
    };

private:
    struct Pipe {
        bool found = false;
        float n = 0;
        float height = 0;
    };
    // The active display set; nullptr when its record is missing.
    const DisplaySet* display_set();
    void find_system_row();
    // The results row of the reach leaving `from`; nullptr when there is none.
    const Results* results_for(const std::string& system, const std::string& from);
    Pipe pipe(const std::string& name);

    LabelContext c_;
    bool preload_;
    std::optional<DisplaySet> set_;
    bool results_loaded_ = false;
    std::unordered_map<std::string, Results> results_;   // by upper-case FROM, when preloaded
    Results single_;
    std::unordered_map<std::string, Pipe> pipes_;         // by upper-case name, when preloaded
};

}  // namespace pz
