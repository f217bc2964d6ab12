// The IDF coefficient window IDF ("IDF COEFFICIENT EDIT", modal): the rows of T2 in a grid whose
// cells can be edited but whose rows cannot be added or deleted. The window can be made narrower
// down to 1000 twips, not wider than 7365, and not lower than 2000; the grid and the Close button
// follow its size.
#pragma once

#include "platform/forms/single_instance.h"
#include "platform/jet/jet.h"

#include <QDialog>

#include <memory>

class QPushButton;

namespace grid {
class BoundGrid;
}

namespace pz {

class IDF : public QDialog, public forms::SingleInstance<IDF> {
public:
    IDF();   // runs Form_Load
    ~IDF() override;

    jet::DataControl Data2;
    grid::BoundGrid* TDBGrid1 = nullptr;
    QPushButton* Command3D7 = nullptr;   // "Close"

    void Form_Load();
    void Form_Resize();
    void Command3D7_Click();
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<jet::Database> db_;
};

}  // namespace pz
