// The fixed column lists of the raw table editor's grids, in column order: each column bound to the
// field of its name and captioned with it unless a caption is given.
#pragma once

#include <string>
#include <vector>

namespace pz {

struct TableColumn {
    TableColumn(const char* field_, const char* caption_ = "") : field(field_), caption(caption_) {}
    std::string field;
    std::string caption;   // empty: the field's name
};

extern const std::vector<TableColumn> PROJECT_SETUP_COLUMNS;          // T0
extern const std::vector<TableColumn> PIPE_DEFINITIONS_COLUMNS;       // T7
extern const std::vector<TableColumn> STRUCTURE_DEFINITIONS_COLUMNS;  // T6
extern const std::vector<TableColumn> SYMBOLOGY_COLUMNS;              // T27
extern const std::vector<TableColumn> NODES_COLUMNS;                  // NODE
extern const std::vector<TableColumn> REACHES_COLUMNS;                // REACH
extern const std::vector<TableColumn> RESULTS_COLUMNS;                // T60
extern const std::vector<TableColumn> IMPORT_SETUP_COLUMNS;           // T177
extern const std::vector<TableColumn> SDS_HEADER_COLUMNS;             // T71

}  // namespace pz
