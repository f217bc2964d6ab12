// The floating tools palette: a pointer button and one button per entity class and per relation
// class of the palette that has its show flag set, four to a row. A class button makes the next click on the
// diagram drop that class (entities) or draw that connector (relations).
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QToolButton;
class QGridLayout;

namespace netdiagram {

class NetDiagram;

class ToolsPaletteWindow : public QWidget {
public:
    explicit ToolsPaletteWindow(NetDiagram& control);
    // Builds the buttons again from the palette's class lists.
    void rebuild();
    // The class buttons' captions, entity classes first.
    std::vector<std::string> button_captions() const;
    // Presses the button of a class (as a click does); false when there is none.
    bool press(const std::string& class_name);

private:
    NetDiagram& control_;
    QGridLayout* layout_ = nullptr;
    std::vector<QToolButton*> buttons_;
};

}  // namespace netdiagram
