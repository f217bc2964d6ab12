// The grade line profile after a run on the sample project: what is drawn where, the neighbour
// labels that walk the network, the units, the reaches that cannot be drawn, and a PNG of the
// picture for the eye (build folder, screens/).
#include "window_fixture.h"

#include "hydraulics/windows/profile_layout.h"
#include "platform/forms/mdi.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

using pz_test::HydraulicsWindowTest;
using Item = picture::PictureBox::Item;

namespace {

constexpr vb::Colour GREY = 0x808080, CYAN = 0xFFFF00, RED = 0x0000FF, MAGENTA = 0xFF00FF, YELLOW = 0x00FFFF;

class ProfileTest : public HydraulicsWindowTest {
protected:
    pz::CALCHYD2& run() {
        pz::CALCHYD2& w = open_window(sample_copy());
        w.Command3D1[1]->click();
        EXPECT_EQ(w.last_run_result(), pz::RunResult::completed);
        return w;
    }
    static std::vector<std::string> texts(const pz::CALCHYD2& w) {
        std::vector<std::string> out;
        for (const Item& it : w.Picture1->items())
            if (it.kind == Item::Kind::Text) out.push_back(it.text);
        return out;
    }
    static bool has_text(const pz::CALCHYD2& w, const std::string& t) {
        auto all = texts(w);
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    static int lines_in(const pz::CALCHYD2& w, vb::Colour c) {
        int n = 0;
        for (const Item& it : w.Picture1->items())
            if (it.kind == Item::Kind::Line && it.colour == c) ++n;
        return n;
    }
    // The boxes of the texts drawn, in world units.
    static std::vector<pz::LabelBox> text_boxes(const pz::CALCHYD2& w) {
        std::vector<pz::LabelBox> boxes;
        for (const Item& it : w.Picture1->items())
            if (it.kind == Item::Kind::Text)
                boxes.push_back({it.x1, it.y1, w.Picture1->TextWidth(it.text), w.Picture1->TextHeight(it.text)});
        return boxes;
    }
    // Every text lies inside the picture and no two texts overlap.
    static void expect_clean_texts(const pz::CALCHYD2& w, const std::string& what) {
        const picture::PictureBox& p = *w.Picture1;
        const double left = p.ScaleLeft(), right = left + p.ScaleWidth();
        const double top = p.ScaleTop(), bottom = top + p.ScaleHeight();
        const double ex = p.ScaleWidth() * 1e-6, ey = std::fabs(p.ScaleHeight()) * 1e-6;
        const auto boxes = text_boxes(w);
        const auto all = texts(w);
        // The controls inside the picture: no text under them, none cut at the picture's edge.
        std::vector<const QWidget*> controls = {w.Combo1, w.Command3D10, w.Option1[0], w.Option1[1]};
        for (const auto& [index, label] : w.Label4) controls.push_back(label);
        for (const QWidget* c : controls) {
            if (c->isHidden()) continue;
            EXPECT_TRUE(c->x() >= 0 && c->x() + c->width() <= p.width()) << what << ": " << c->objectName().toStdString();
            const pz::LabelBox cb{p.child_left(*c), p.child_top(*c), p.child_width(*c), p.child_height(*c)};
            for (std::size_t i = 0; i < boxes.size(); ++i)
                EXPECT_FALSE(cb.overlaps(boxes[i])) << what << ": \"" << all[i] << "\" under a control";
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const pz::LabelBox& b = boxes[i];
            EXPECT_TRUE(b.x >= left - ex && b.x + b.w <= right + ex && b.y <= top + ey && b.y - b.h >= bottom - ey)
                << what << ": \"" << all[i] << "\" leaves the picture";
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(b.overlaps(boxes[j])) << what << ": " << all[i] << " / " << all[j];
        }
    }
    static const pz::NODAL_RECORD& record(pz::CALCHYD2& w, const std::string& name) {
        for (int i = 1; i <= w.nodal().NODAL_COUNT; ++i)
            if (vb::Trim(w.nodal().record(i).NAME) == name) return w.nodal().record(i);
        throw std::runtime_error("no record " + name);
    }
};

TEST_F(ProfileTest, TheLastReachIsDrawnAfterTheRunAndSavedAsPng) {
    pz::CALCHYD2& w = run();
    const pz::NODAL_RECORD& r = record(w, "EW-1");
    // World window: R = |INLET - ELEV2|, S = L.
    const double R = std::fabs(r.INLET_ELEV - r.ELEV2), S = r.CALC_LENGTH;
    EXPECT_NEAR(w.Picture1->ScaleTop(), r.INLET_ELEV + R / 10, 1e-4);
    EXPECT_NEAR(w.Picture1->ScaleTop() + w.Picture1->ScaleHeight(), r.ELEV2 - R / 5, 1e-4);
    EXPECT_NEAR(w.Picture1->ScaleLeft(), -S / 5, 1e-4);
    EXPECT_NEAR(w.Picture1->ScaleWidth(), S + S / 5 + S / 8, 1e-4);
    // The grade line: the junction drop into the node, then along the pipe.
    bool drop = false, along = false;
    for (const Item& it : w.Picture1->items()) {
        if (it.kind != Item::Kind::Line || it.colour != CYAN) continue;
        if (std::fabs(it.x1 + S / 28) < 1e-6 && std::fabs(it.y1 - r.HGL_AT_NODE) < 1e-4 && it.x2 == 0) drop = true;
        if (it.x1 == 0 && std::fabs(it.y1 - r.HGL_UP) < 1e-4 && std::fabs(it.x2 - S) < 1e-4) along = true;
    }
    EXPECT_TRUE(drop);
    EXPECT_TRUE(along);
    EXPECT_EQ(lines_in(w, RED), 1);                               // the energy grade line
    EXPECT_EQ(lines_in(w, YELLOW), 7);                            // structure (4) and pipe (3)
    EXPECT_GT(lines_in(w, GREY), 4);                              // both grids
    EXPECT_TRUE(has_text(w, "Pipe: RCP36"));
    EXPECT_TRUE(has_text(w, vb::Format(r.INLET_ELEV, "0.000")));
    EXPECT_TRUE(has_text(w, "Clear = " + vb::Format(static_cast<double>(r.INLET_ELEV) - r.HGL_AT_NODE, "0.000")));
    const bool full = vb::Trim(r.FLOW_TYPE) == "FULL";
    EXPECT_TRUE(has_text(w, std::string("Flow Condition: ") + (full ? "FULL" : "PARTIAL")));
    EXPECT_EQ(lines_in(w, MAGENTA), (!full && r.P_CRIT_DEPTH > 0) ? 1 : 0);

    expect_clean_texts(w, "EW-1");

    // The picture as the engineer sees it, with every curve's colour in it.
    const char* build = std::getenv("PZ_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const std::string folder = std::string(build) + "/screens";
    std::filesystem::create_directories(folder);
    const std::string png = folder + "/hydraulics_profile.png";
    ASSERT_TRUE(w.Picture1->save_png(folder + "/hydraulics_profile_window.png"));   // as on screen
    ASSERT_TRUE(w.Picture1->save_png(png, QSize(960, 600)));
    // The whole window on its Profile and Options pages.
    w.SSIndexTab1->setCurrentIndex(2);
    EXPECT_TRUE(w.grab().save(QString::fromStdString(folder + "/hydraulics_window_profile.png")));
    w.SSIndexTab1->setCurrentIndex(0);
    EXPECT_TRUE(w.grab().save(QString::fromStdString(folder + "/hydraulics_window_options.png")));
    QImage img(QString::fromStdString(png));
    ASSERT_EQ(img.size(), QSize(960, 600));
    std::map<QRgb, int> count;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ++count[img.pixel(x, y) & 0xFFFFFF];
    EXPECT_GT(count[0x00FFFF], 200);   // cyan grade line
    EXPECT_GT(count[0xFF0000], 100);   // red energy line
    EXPECT_GT(count[0xFFFF00], 200);   // yellow structure and pipe
    EXPECT_GT(count[0x808080], 500);   // grey grid
}

TEST_F(ProfileTest, EveryReachReadsCleanlyInBothUnits) {
    pz::CALCHYD2& w = run();
    for (int units = 0; units <= 1; ++units) {
        w.Option1[units]->click();
        for (int i = 0; i < w.Combo1->list_count(); ++i) {
            w.Combo1->set_list_index(i);
            const std::string what = w.Combo1->text() + (units == 0 ? " (ft)" : " (m)");
            const pz::NODAL_RECORD& r = record(w, w.Combo1->text());
            const bool full = vb::Trim(r.FLOW_TYPE) == "FULL";
            EXPECT_TRUE(has_text(w, std::string("Flow Condition: ") + (full ? "FULL" : "PARTIAL"))) << what;
            EXPECT_TRUE(has_text(w, "Pipe: " + vb::Trim(r.PIPE_NAME))) << what;
            expect_clean_texts(w, what);
        }
    }
    // A reach in metric units, for the eye.
    w.Combo1->set_list_index(w.Combo1->findText("MH-2"));
    const char* build = std::getenv("PZ_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    std::filesystem::create_directories(std::string(build) + "/screens");
    EXPECT_TRUE(w.Picture1->save_png(std::string(build) + "/screens/hydraulics_profile_metric.png"));
}

TEST_F(ProfileTest, NeighbourLabelsWalkTheNetwork) {
    pz::CALCHYD2& w = run();
    ASSERT_EQ(w.Label4[1]->text(), "MH-3");
    EXPECT_TRUE(w.Label4[2]->isHidden());                         // one incoming reach
    w.Label4[1]->click();                                          // up to MH-3
    EXPECT_EQ(w.Combo1->text(), "MH-3");
    EXPECT_EQ(w.Label4[0]->text(), "EW-1");
    EXPECT_EQ(w.Label4[1]->text(), "MH-2");
    w.Label4[1]->click();                                          // up to MH-2, where two reaches join
    EXPECT_EQ(w.Combo1->text(), "MH-2");
    EXPECT_FALSE(w.Label4[1]->isHidden());
    EXPECT_FALSE(w.Label4[2]->isHidden());
    std::set<std::string> up = {w.Label4[1]->text().toStdString(), w.Label4[2]->text().toStdString()};
    EXPECT_EQ(up, (std::set<std::string>{"CI-4", "CI-5"}));
    // The list and the labels sit in drawing units around the picture's centre.
    const double W = w.Picture1->ScaleWidth();
    EXPECT_NEAR(w.Picture1->child_left(*w.Combo1), std::floor(W / 2 - w.Picture1->child_width(*w.Combo1) / 2),
                w.Picture1->ScaleWidth() / w.Picture1->width());
    // The names a blank's width apart from the list, which never covers them.
    const int blank = QFontMetrics(w.Label4[0]->font()).horizontalAdvance(QLatin1Char(' '));
    EXPECT_EQ(w.Label4[1]->x() + w.Label4[1]->width() + blank, w.Combo1->x());
    EXPECT_EQ(w.Label4[0]->x(), w.Combo1->x() + w.Combo1->width() + blank);
    EXPECT_EQ(w.Command3D10->x(), w.Combo1->x());
    // Down to the outfall and its label, which names no record: nothing changes.
    w.Combo1->set_list_index(9);
    w.Label4[0]->click();
    EXPECT_EQ(w.Combo1->text(), "EW-1");
}

TEST_F(ProfileTest, UnitsShowAtTheNextDrawing) {
    pz::CALCHYD2& w = run();
    w.Combo1->set_list_index(w.Combo1->findText("MH-2"));          // a 300 ft reach
    auto station_lines = [&w] {
        std::vector<double> xs;
        for (const Item& it : w.Picture1->items())
            if (it.kind == Item::Kind::Line && it.colour == GREY && it.x1 == it.x2) xs.push_back(it.x1);
        return xs;
    };
    auto xs = station_lines();
    ASSERT_GE(xs.size(), 2u);
    EXPECT_DOUBLE_EQ(xs[1] - xs[0], 30);                          // feet
    w.Option1[1]->click();
    EXPECT_DOUBLE_EQ(station_lines()[1] - station_lines()[0], 30);  // not drawn again yet
    w.Command3D10->click();
    xs = station_lines();
    EXPECT_DOUBLE_EQ(xs[1] - xs[0], 10);                          // 91.44 m
    const pz::NODAL_RECORD& r = record(w, "MH-2");
    EXPECT_TRUE(has_text(w, vb::Format(r.INLET_ELEV * 0.3048, "0.000")));
}

TEST_F(ProfileTest, TheUnitChoiceStandsRightOfTheDownstreamLabelWhereItFits) {
    pz::CALCHYD2& w = run();
    // A wide window: beside the downstream label, level with the top labels.
    w.apply_layout(16000, 6000);
    w.Command3D10->click();
    EXPECT_EQ(w.Option1[0]->x(), w.Label4[0]->x() + w.Label4[0]->width());
    EXPECT_EQ(w.Option1[0]->y(), w.Label4[1]->y());
    EXPECT_EQ(w.Option1[1]->y(), w.Option1[0]->y() + w.Option1[0]->height());
    expect_clean_texts(w, "wide");
    // The opening width: inside the picture, clear of the downstream label and the Refresh button.
    w.apply_layout(8235, 6000);
    w.Command3D10->click();
    const QRect units = w.Option1[0]->geometry().united(w.Option1[1]->geometry());
    EXPECT_LE(units.right(), w.Picture1->width() - 1);
    EXPECT_FALSE(units.intersects(w.Label4[0]->geometry()));
    EXPECT_FALSE(units.intersects(w.Command3D10->geometry()));
    EXPECT_FALSE(units.intersects(w.Combo1->geometry()));
    expect_clean_texts(w, "opening width");
}

// Maximised and restored through the window's frame, as the user does: each new size draws the
// profile again, the node list centred in the new picture and the labels apart.
TEST_F(ProfileTest, EveryResizeDrawsTheProfileAgain) {
    pz::CALCHYD2& w = run();
    pz::MDIForm1::instance().resize(1700, 1100);
    pz::MDIForm1::instance().show();   // resizes reach shown windows only
    w.SSIndexTab1->setCurrentIndex(2);
    w.Combo1->set_list_index(w.Combo1->findText("MH-2"));
    QWidget* frame = forms::mdi_frame(w);
    ASSERT_NE(frame, nullptr);
    const QSize opening = frame->size();
    for (const QSize size : {QSize(1600, 1000), opening, QSize(900, 640)}) {
        const std::string what = std::to_string(size.width()) + "x" + std::to_string(size.height());
        frame->resize(size);
        QApplication::processEvents();
        ASSERT_EQ(w.Combo1->text(), "MH-2") << what;
        EXPECT_FALSE(w.Combo1->isHidden()) << what;
        // The list at the middle of the world window's width, measured in the new size.
        const double W = w.Picture1->ScaleWidth();
        EXPECT_NEAR(w.Picture1->child_left(*w.Combo1), std::floor(W / 2 - w.Picture1->child_width(*w.Combo1) / 2),
                    W / w.Picture1->width()) << what;
        EXPECT_GT(w.Label4[0]->x(), w.Combo1->x() + w.Combo1->width()) << what;
        EXPECT_TRUE(has_text(w, "Pipe: " + vb::Trim(record(w, "MH-2").PIPE_NAME))) << what;
        expect_clean_texts(w, what);
        if (size.width() == 1600) {
            const char* build = std::getenv("PZ_BUILD_DIR");
            ASSERT_NE(build, nullptr);
            EXPECT_TRUE(w.grab().save(QString::fromStdString(std::string(build) + "/screens/hydraulics_profile_maximised.png")));
        }
    }
}

// A surcharged reach (grade lines above the rim, as after pipe sizing by velocity): the picture
// covers both ends' HGL and EGL and the HGL at the node.
TEST_F(ProfileTest, ASurchargedGradeLineStaysInThePicture) {
    pz::CALCHYD2& w = run();
    pz::NODAL_RECORD& r = const_cast<pz::NODAL_RECORD&>(record(w, "MH-2"));
    r.HGL_AT_NODE = r.INLET_ELEV + 4.5f;
    r.HGL_UP = r.INLET_ELEV + 4.32f;
    r.HGL_DN = r.INLET_ELEV + 3.0f;
    r.EGL_UP = r.INLET_ELEV + 5.0f;
    r.EGL_DN = r.INLET_ELEV + 3.6f;
    w.Combo1->set_list_index(w.Combo1->findText("MH-2"));
    const double high = r.EGL_UP, low = r.ELEV2, R = high - low;
    EXPECT_NEAR(w.Picture1->ScaleTop(), high + R / 10, 1e-3);
    EXPECT_NEAR(w.Picture1->ScaleTop() + w.Picture1->ScaleHeight(), low - R / 5, 1e-3);
    for (const Item& it : w.Picture1->items()) {
        if (it.kind != Item::Kind::Line || (it.colour != CYAN && it.colour != RED)) continue;
        for (double y : {it.y1, it.y2}) {
            EXPECT_LE(y, w.Picture1->ScaleTop());
            EXPECT_GE(y, w.Picture1->ScaleTop() + w.Picture1->ScaleHeight());
        }
    }
    expect_clean_texts(w, "surcharged MH-2");
    const char* build = std::getenv("PZ_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    EXPECT_TRUE(w.Picture1->save_png(std::string(build) + "/screens/hydraulics_profile_surcharged.png"));
}

TEST_F(ProfileTest, ReachesThatCannotBeDrawn) {
    pz::CALCHYD2& w = run();
    // A record with zero length and flow: the message, and an empty picture.
    pz::NODAL_RECORD& r = const_cast<pz::NODAL_RECORD&>(record(w, "CI-1"));
    r.CALC_LENGTH = 0;
    r.Q = 0;
    services->message_box.clear();
    w.DRAW_HGL_PROFILE("CI-1");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.text,
              "Node CI-1 contains zero in the following fields:\rLength = 0.0000\rFlow (Q) = 0.0000");
    EXPECT_EQ(boxes()[0].request.icon, forms::Icon::None);
    EXPECT_TRUE(boxes()[0].after_beep);
    EXPECT_TRUE(w.Picture1->items().empty());
    // A name that matches no record: an empty picture, only the downstream label, empty.
    w.DRAW_HGL_PROFILE("NOPE");
    EXPECT_TRUE(w.Picture1->items().empty());
    EXPECT_FALSE(w.Label4[0]->isHidden());
    EXPECT_EQ(w.Label4[0]->text(), "");
    EXPECT_TRUE(w.Label4[1]->isHidden());
    // A grade line above 8000: the grids only.
    pz::NODAL_RECORD& high = const_cast<pz::NODAL_RECORD&>(record(w, "CI-2"));
    high.HGL_UP = 9000;
    w.DRAW_HGL_PROFILE("CI-2");
    EXPECT_GT(lines_in(w, GREY), 0);
    EXPECT_EQ(lines_in(w, RED), 0);
    EXPECT_EQ(lines_in(w, YELLOW), 0);
    // Refresh with no start node draws nothing.
    w.Combo1->set_text("");
    w.Picture1->Cls();
    w.Command3D10->click();
    EXPECT_TRUE(w.Picture1->items().empty());
}

TEST_F(ProfileTest, TwoBarrelsAreNamedWithTheirCount) {
    pz::CALCHYD2& w = run();
    pz::NODAL_RECORD& r = const_cast<pz::NODAL_RECORD&>(record(w, "MH-3"));
    r.BARRELS = 2;
    w.DRAW_HGL_PROFILE("MH-3");
    EXPECT_TRUE(has_text(w, "Pipe: RCP36 (2)"));
}

}  // namespace
