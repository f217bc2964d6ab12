// The storm tab print order window HYDTABLE "Storm Tab Print Order" (modal): the current system's
// T60 rows in a grid whose Sequence column is editable, sorted by sequence or by upstream node.
// When the window closes, by any means, each row's sequence is copied onto its upstream node
// (NODE.SEQUENCER) of the same system, in one transaction; the next storm tabulation copies the
// nodes' numbers back into the rows it writes. A row without a sequence (after a full-flow run,
// or cleared in the grid) leaves its node's number as it was.
#pragma once

#include "platform/forms/single_instance.h"
#include "platform/jet/jet.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace grid {
class BoundGrid;
}

namespace pz {

class HYDTABLE : public QDialog, public forms::SingleInstance<HYDTABLE> {
public:
    HYDTABLE();    // runs Form_Load
    ~HYDTABLE() override;

    jet::DataControl DATA60;             // the window's own cursor on T60
    jet::DataControl Data51;             // its own cursor on the system's NODE rows
    grid::BoundGrid* TDBGrid1 = nullptr;
    QLabel* Label1 = nullptr;            // "Sort by:"
    QPushButton* Command1 = nullptr;     // "Sequence"
    QPushButton* Command3 = nullptr;     // "From Node"
    QPushButton* Command2 = nullptr;     // "Close"

    void Form_Load();
    void Command1_Click();   // sort by sequence
    void Command3_Click();   // sort by upstream node
    void Command2_Click();   // close
    // Copies the sequences to the nodes; runs once, when the window closes.
    void Form_Unload();

    // The system whose rows are shown (the selector's trimmed text at the last load or sort).
    const std::string& system() const { return system_; }

    void done(int result) override;

private:
    void show_rows(bool by_sequence);

    std::shared_ptr<jet::Database> db_;
    std::string system_;
    bool unloaded_ = false;
};

}  // namespace pz
