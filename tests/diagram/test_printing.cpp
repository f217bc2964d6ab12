// The main window's diagram commands on a drawn sample: zoom buttons, the two prints (to PDF pages
// here), and what the commands leave alone (selection, model).
#include "diagram/windows/draw_diagram.h"
#include "diagram_fixture.h"
#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/net_diagram.h"

#include <QPdfWriter>

namespace pz_test {
namespace {

class DiagramCommands : public DiagramTest {};

TEST_F(DiagramCommands, TheMainWindowsDiagramCommandsWork) {
    pz::MDIForm1& main = main_with_sample();
    for (QWidget* w : {static_cast<QWidget*>(main.Command1[0]), static_cast<QWidget*>(main.Command1[1]),
                       static_cast<QWidget*>(main.Command6[0]), static_cast<QWidget*>(main.Command6[1]),
                       static_cast<QWidget*>(main.Command7[0]), static_cast<QWidget*>(main.Command7[1]),
                       static_cast<QWidget*>(main.Command5), static_cast<QWidget*>(main.Command12)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(main.pipeclass->isEnabled());
    netdiagram::NetDiagram& control = *pz::Diagi::instance().ndNetDiagram41;
    ASSERT_EQ(control.model().entities.size(), 11u) << "choosing the system drew it";
    control.set_ZoomValue(100);
    main.Command6_Click(0);
    EXPECT_EQ(control.ZoomValue(), 125);
    main.Command6_Click(1);
    EXPECT_EQ(control.ZoomValue(), 84);

    std::vector<std::pair<bool, std::string>> pages;
    control.print_device = [&](bool dialog) -> std::unique_ptr<QPagedPaintDevice> {
        const std::string path = dir->file(dialog ? "dialog.pdf" : "direct.pdf");
        pages.emplace_back(dialog, path);
        return std::make_unique<QPdfWriter>(QString::fromStdString(path));
    };
    control.select_object(control.model().entities[0]->ObjectID);
    main.Command7_Click(0);
    main.Command7_Click(1);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].first);
    EXPECT_FALSE(pages[1].first);
    control.print_device = nullptr;
    for (const auto& [dialog, path] : pages) {
        const std::string bytes = pz::test::read_file_bytes(path);
        EXPECT_EQ(bytes.substr(0, 5), "%PDF-") << path;
    }
    EXPECT_EQ(control.model().selection.size(), 1u) << "printing keeps the selection";
    EXPECT_FALSE(control.scene().printing());
}

}  // namespace
}  // namespace pz_test
