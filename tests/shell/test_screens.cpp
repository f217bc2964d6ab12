// Renders the main window with a project open, and the welcome window, to PNG files under
// $PZ_BUILD_DIR/screens/ so that anyone can look at them.
#include "shell_fixture.h"

#include "shell/windows/rtfirst.h"
#include "support/caption_check.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>


using pz_test::ShellTest;
using pz_test::screens_folder;

TEST_F(ShellTest, MainWindowWithAProjectOpenRendersToPng) {
    std::string path = make_project();
    pz::MDIForm1& w = window_with_project(path);
    w.resize(1024, 700);
    w.show();
    QApplication::processEvents();
    emit w.Command3[1]->MouseMove();
    w.set_progress(40);
    QPixmap shot = w.grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(1024, 700));
    std::string file = screens_folder() + "/main_window.png";
    ASSERT_TRUE(shot.save(QString::fromStdString(file), "PNG"));
    QImage back(QString::fromStdString(file));
    EXPECT_EQ(back.size(), QSize(1024, 700));
    w.hide();
}

TEST_F(ShellTest, WelcomeWindowRendersToPng) {
    pz::rtfirst& w = pz::rtfirst::instance();
    w.show();
    QApplication::processEvents();
    QPixmap shot = w.grab();
    std::string file = screens_folder() + "/welcome.png";
    EXPECT_TRUE(shot.save(QString::fromStdString(file), "PNG"));
    pz::rtfirst::unload();
}
