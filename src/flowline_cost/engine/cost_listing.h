// The cost listing as the cost window shows it, in a fixed-pitch font. Names are trimmed and left-
// aligned in 8 columns; numbers right-aligned in their columns with these formats:
//   detail line   node | structure, its cost "#,##0.00" (9) | pipe, length "#,##0.00" (8) " @"
//                 unit cost "0.00" (7), pipe cost "#,##0.00" (10) "||" node total "#,##0.00" (10)
//   pipe line     name, COST_QTY "##,##0.00" (9) " @" COST "$#,##0.00" (10) " = " COST_DOLLARS "$###,##0.00" (12)
//   structure     name "Qty:" COST_QTY "#,##0" (5) " = " COST_DOLLARS "$###,##0.00" (12)
//   totals        a 30-character label and the amount "$#,###,##0.00" (13)
// The widths in brackets are the narrowest; a column whose widest value needs more room is widened
// for the whole block (the header and rule of the details with it), so that no digit is ever cut.
#pragma once

#include <string>
#include <vector>

namespace pz::flowline_cost {

struct CostDetail {
    std::string node;             // as stored
    std::string structure;        // "" when missing
    double structure_cost = 0;
    std::string pipe;             // "" when missing or without an outgoing reach
    double length = 0;
    double unit_cost = 0;
    std::vector<std::string> notes;   // lines listed under the detail line
};

struct CostPipeRow {
    std::string name;
    double quantity = 0;          // COST_QTY: total length
    double cost = 0;              // COST per unit of length
    double dollars = 0;           // COST_DOLLARS
};

struct CostStructureRow {
    std::string name;
    double quantity = 0;          // COST_QTY: count
    double dollars = 0;           // COST_DOLLARS
};

struct CostListingInput {
    bool details = true;
    bool subtotals = true;
    bool grand_totals = true;
    std::vector<CostDetail> nodes;               // in node order
    std::vector<CostPipeRow> pipes;              // rows in use (COST_QTY > 0), in cursor order
    std::vector<CostStructureRow> structures;    // rows in use, in cursor order
    double pipe_total = 0;
    double structure_total = 0;
};

// The lines of the listing: the blocks whose box is ticked, in the order details, sub-totals, totals.
std::vector<std::string> build_cost_listing(const CostListingInput& input);

}  // namespace pz::flowline_cost
