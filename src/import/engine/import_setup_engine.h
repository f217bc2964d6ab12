// The import set-up table T177, without Qt: the named column set-ups (a header row, one row per
// import column heading with its destination) and the links from imported structure and pipe
// descriptions to catalogue names. Every look-up binds its values as parameters, so names and
// headings are matched as they are; every change of more than one row is one transaction.
//
// Row kinds (TYPE): 0 set-up header (SETUP_NAME, DEFAULT), 1 column row (IMPORT_COLUMN_HEADER,
// PYMO_DEST_FIELD), 2 structure link (IMPORT_STRUCTURE_DESC, PYMO_STRUCTURE_NAME), 3 pipe link
// (IMPORT_PIPE_DESC, PYMO_PIPE_NAME).
#pragma once

#include "platform/jet/jet.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pz::exchange {

inline constexpr const char* NEW_SETUP = "<new>";
inline constexpr int SETUP_NAME_SIZE = 50;

// Creates T177 from the field table when the project lacks it; true when it was created. Any
// other failure is raised.
bool ensure_setup_table(jet::Database& db);
inline constexpr const char* SETUP_TABLE_CREATED = "Import Setup Table created.";

// The stored set-ups (header rows) in name order, and the index of the default one: the last
// header marked default, else 0; -1 without set-ups. `any_rows` is false when T177 is empty.
struct SetupList {
    std::vector<std::string> names;
    int selected = -1;
    bool any_rows = false;
};
SetupList list_setups(jet::Database& db);

// True when a header row has this name (compared as the database compares text).
bool setup_exists(jet::Database& db, const std::string& name);

// The destination of each heading under the set-up: the stored text when it is one of the
// destination texts, else "<none>" (an empty heading is never restored).
std::vector<std::string> restore_setup(jet::Database& db, const std::string& setup,
                                       const std::vector<std::string>& headings);

// Add: the name trimmed; refused when empty (nothing said), longer than 50 characters, holding a
// quote mark, or carried by any row. An added set-up is the only default.
enum class AddSetup { Added, Empty, TooLong, HasQuote, Exists };
AddSetup add_setup(jet::Database& db, const std::string& name);
std::string add_setup_message(AddSetup result);

// Deletes every row of the set-up; the number of rows deleted.
int delete_setup(jet::Database& db, const std::string& name);

// Save: one column row per heading (trimmed) with its destination; "<none>" removes the row.
// Empty headings and headings longer than 50 characters are passed over and listed in
// `skipped`. Returns the number of rows added or changed.
int save_setup(jet::Database& db, const std::string& setup, const std::vector<std::string>& headings,
               const std::vector<std::string>& destinations, std::vector<std::string>& skipped);

// Marks as default the header whose name equals `selected` exactly (case and blanks count) and
// clears every other header.
void mark_default(jet::Database& db, const std::string& selected);

// Links.
enum class LinkKind { Structure = 2, Pipe = 3 };
// Structure links for a destination whose first four letters are "NODE", else pipe links.
LinkKind link_kind(const std::string& destination);
const char* description_field(LinkKind kind);
const char* catalogue_field(LinkKind kind);
inline constexpr const char* LINK_PLACEHOLDER = "< dbl click to select >";

// The link rows of one set-up and kind, read once. A description is found without regard to
// letter case, accented letters included ("PUISARD \xC3\x80 GRILLE" finds "Puisard \xC3\xA0 grille"),
// and to surrounding blanks; of several rows for one description the first one counts.
class LinkTable {
public:
    struct Row {
        jet::Value name;           // the catalogue name as stored (Null: not linked)
        jet::Bookmark bookmark;    // the row in `rows()`
    };
    LinkTable(jet::Database& db, const std::string& setup, LinkKind kind);
    const Row* find(std::string_view description) const;
    void add(std::string_view description, const Row& row);
    jet::Recordset& rows() { return rows_; }

private:
    jet::Recordset rows_;
    std::unordered_map<std::string, Row> by_description_;
};

// The NAME of each catalogue row of the project's units (ENG_MET 1 metric, 0 English; an empty
// ENG_MET is neither), walking the cursor's recordset from its first row to its end.
std::vector<std::string> catalogue_names(jet::Recordset& catalogue, bool metric);

// The distinct descriptions of a column's cells: sorted without regard to case, empty cells
// dropped, repeats kept once (texts that differ in case or blanks are distinct).
std::vector<std::string> distinct_descriptions(const std::vector<std::string>& cells);

// The linked name (trimmed) of each description under the set-up, or "" without a link.
std::vector<std::string> stored_links(jet::Database& db, const std::string& setup, LinkKind kind,
                                      const std::vector<std::string>& descriptions);

// Saves (description, name) pairs under the set-up: an existing link row of the same set-up,
// kind and description (trimmed) gets the name, else a row is added. Descriptions longer than 50
// characters are passed over and listed in `skipped`. Returns the number of rows saved.
int save_links(jet::Database& db, const std::string& setup, LinkKind kind,
               const std::vector<std::pair<std::string, std::string>>& links, std::vector<std::string>& skipped);

}  // namespace pz::exchange
