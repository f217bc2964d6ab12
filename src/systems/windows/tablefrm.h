// The raw table editor tablefrm ("Tables", modal), opened only after the Special Table Edit
// warning: one tab per project table, each a bound grid that writes edited, added and deleted rows
// straight into its table. The Nodes and Reaches tabs show the current system's rows; the Project
// Setup tab edits the setup record without adding or deleting, the results and export header tabs
// edit rows only. Every typed value is checked against its field's type and size, and a value the
// field cannot take is refused with a message. A project without T177 shows an empty Import Setup
// tab. Nothing else is refreshed when the window closes.
#pragma once

#include "platform/forms/single_instance.h"
#include "platform/jet/jet.h"

#include <QDialog>

#include <map>
#include <memory>
#include <string>

class QTabWidget;

namespace grid {
class BoundGrid;
}

namespace pz {

class tablefrm : public QDialog, public forms::SingleInstance<tablefrm> {
public:
    tablefrm();   // runs Form_Load
    ~tablefrm() override;

    QTabWidget* SSIndexTab1 = nullptr;
    jet::DataControl Data0, Data6, Data7, Data16, Data27, Data51, Data52, Data60, Data177, Data71;
    grid::BoundGrid* TDBGrid8 = nullptr;    // Project Setup, T0
    grid::BoundGrid* TDBGrid4 = nullptr;    // Pipe Definitions, T7
    grid::BoundGrid* TDBGrid5 = nullptr;    // Structure Definitions, T6
    grid::BoundGrid* TDBGrid3 = nullptr;    // System Outfall & Header Details, T16 (every field)
    grid::BoundGrid* TDBGrid6 = nullptr;    // Level/Symbology, T27
    grid::BoundGrid* TDBGrid1 = nullptr;    // Nodes of the current system
    grid::BoundGrid* TDBGrid2 = nullptr;    // Reaches of the current system
    grid::BoundGrid* TDBGrid7 = nullptr;    // Hydraulic Calculation Results, T60
    grid::BoundGrid* TDBGrid9 = nullptr;    // Import Setup, T177
    grid::BoundGrid* TDBGrid10 = nullptr;   // SDS Header Data, T71

    void Form_Load();
    void done(int result) override;

private:
    std::shared_ptr<jet::Database> db_;
};

}  // namespace pz
