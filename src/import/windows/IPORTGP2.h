// The link window "Link Import Structures to Pymo Structures" (for pipes "Link Import Pipes to
// Pymo Pipes"): the distinct descriptions of one import column (the wizard's Label8 names it) beside the catalogue structure or pipe each is
// linked to under the wizard's current set-up. A double-click shows the catalogue list at the
// pointer; a choice goes into the current row; "Done" saves the links to T177 (one transaction)
// and closes. Closing any other way saves nothing.
#pragma once

#include "import/engine/import_setup_engine.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/single_instance.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace grid {
class PlainGrid;
}

namespace pz {

class IPORTGP2 : public QDialog, public forms::SingleInstance<IPORTGP2> {
public:
    IPORTGP2();

    grid::PlainGrid* Grid1 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command1 = nullptr;      // Done
    forms::ComboBox* Combo1 = nullptr;    // the catalogue names
    QLabel* Label2 = nullptr;             // hidden: the current grid row
    QLabel* Label3 = nullptr;             // hidden: last pointer x (twips)
    QLabel* Label4 = nullptr;             // hidden: last pointer y (twips)

    void Form_Load();
    void Grid1_RowColChange();
    void Grid1_MouseMove(float x, float y);
    void Grid1_DblClick();
    void Combo1_Click();
    void Combo1_LostFocus();
    void Command1_Click();

    exchange::LinkKind kind() const { return kind_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    exchange::LinkKind kind_ = exchange::LinkKind::Structure;
};

}  // namespace pz
