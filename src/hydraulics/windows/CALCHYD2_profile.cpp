// The Profile page: the start-node list and the grade line profile of the reach that starts at
// the chosen node, drawn on Picture1 from the nodal array the last run left (nothing is read from
// the project). The numbers (window, grid steps, label places) come from profile_layout.h.
//
// Drawn in this order: the elevation grid and the station grid (grey, their values in cyan), the
// grade line with the junction drop at the node (cyan), the energy grade line (red), the critical
// depth line in partial flow (magenta, dashed), the upstream structure and the pipe (yellow), and
// last the texts in their colours: grid values, end values, slopes, clearance and the information
// block (white), each on a patch of background so that no line strikes through it. Labels stay
// inside the picture and never cover one another: a label that would is moved up or down by the
// least amount that clears it; a grid value that would is left out.
#include "hydraulics/windows/CALCHYD2.h"

#include "hydraulics/windows/controls.h"
#include "hydraulics/windows/profile_layout.h"
#include "platform/forms/message_box.h"
#include "platform/picture/picture_box.h"
#include "platform/vb/colour.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace pz {

namespace {

constexpr vb::Colour GREY = 0x808080;
constexpr vb::Colour CYAN = 0xFFFF00;
constexpr vb::Colour RED = 0x0000FF;
constexpr vb::Colour MAGENTA = 0xFF00FF;
constexpr vb::Colour YELLOW = 0x00FFFF;
constexpr vb::Colour WHITE = 0xFFFFFF;

std::string fixed3(double v) { return vb::Format(v, "0.000"); }
std::string slope(double rise, double run) { return vb::Format(run != 0 ? rise / run : 0.0, "0.0000%"); }

// Texts placed by their top-left corner, kept apart and inside the picture by the placer, and
// printed after every line (draw()) on their own patch of background, so that no grid line or
// curve strikes through a label.
class ProfileTexts {
public:
    // Texts are kept inside the world window the picture has now.
    explicit ProfileTexts(picture::PictureBox& p)
        : p_(p), placer_(LabelBox{p.ScaleLeft(), p.ScaleTop(), p.ScaleWidth(), -p.ScaleHeight()}) {}

    // An area the texts keep clear of: a control inside the picture.
    void reserve(const QWidget& control) {
        placer_.reserve({p_.child_left(control), p_.child_top(control), p_.child_width(control), p_.child_height(control)});
    }
    void grid_label(double x, double y, const std::string& text) {
        const LabelBox box{x, y, p_.TextWidth(text), p_.TextHeight(text)};
        if (placer_.place_fixed(box)) texts_.push_back({box, text, CYAN});
    }
    void label(double x, double y, const std::string& text, vb::Colour colour) {
        texts_.push_back({placer_.place({x, y, p_.TextWidth(text), p_.TextHeight(text)}), text, colour});
    }
    void draw() {
        const bool transparent = p_.FontTransparent;
        p_.FontTransparent = false;
        for (const Text& t : texts_) {
            p_.set_ForeColor(t.colour);
            p_.CurrentX = t.box.x;
            p_.CurrentY = t.box.y;
            p_.Print(t.text);
        }
        p_.FontTransparent = transparent;
        texts_.clear();
    }

private:
    struct Text {
        LabelBox box;
        std::string text;
        vb::Colour colour;
    };
    picture::PictureBox& p_;
    LabelPlacer placer_;
    std::vector<Text> texts_;
};

}  // namespace

void CALCHYD2::FILL_PROFILE_NODES() {
    Combo1->clear_list();
    for (int i = 1; i <= nodal_.NODAL_COUNT; ++i) Combo1->add_item(vb::Trim(nodal_.record(i).NAME));
    Combo1->show();
    Command3D10->show();
    if (Combo1->list_count() > 0) Combo1->set_list_index(Combo1->list_count() - 1);
}

void CALCHYD2::clear_results() {
    List2->clear();
    Combo1->clear_list();
    Combo1->hide();
    Command3D10->hide();
    for (auto& [index, label] : Label4) label->hide();
    Picture1->Cls();
    profile_node_.clear();
    results_system_.clear();
    setWindowTitle(QStringLiteral("Compute Hydraulics"));
}

void CALCHYD2::Combo1_Click() { DRAW_HGL_PROFILE(vb::Trim(Combo1->text())); }

void CALCHYD2::Command3D10_Click() {
    if (vb::Len(Combo1->text()) >= 1) DRAW_HGL_PROFILE(vb::Trim(Combo1->text()));
}

void CALCHYD2::Label4_Click(int Index) {
    if (!Label4.contains(Index)) return;
    const std::string caption = vb::Trim(Label4[Index]->text().toStdString());
    for (int i = 1; i <= nodal_.NODAL_COUNT; ++i) {
        if (vb::Trim(nodal_.record(i).NAME) == caption) {
            Combo1->set_list_index(i - 1);
            return;
        }
    }
}

void CALCHYD2::DRAW_HGL_PROFILE(const std::string& START_NODE) {
    // 1-2.
    Picture1->Cls();
    profile_node_.clear();
    Picture1->set_ForeColor(CYAN);
    const std::string wanted = vb::Trim(START_NODE);
    const NODAL_RECORD* record = nullptr;
    for (int i = 1; i <= nodal_.NODAL_COUNT && record == nullptr; ++i)
        if (vb::Trim(nodal_.record(i).NAME) == wanted) record = &nodal_.record(i);
    if (record == nullptr) {
        for (auto& [index, label] : Label4) label->hide();
        Label4[0]->setText(QString());
        Label4[0]->show();
        return;
    }
    // 3. A reach that cannot be drawn.
    const std::string zero = zero_field_message(*record);
    if (!zero.empty()) {
        forms::Beep();
        forms::MsgBox(zero);
        Picture1->Cls();
        return;
    }
    draw_profile_of(record);
}

// The picture's items are kept in world units, so a new size would stretch them while the
// controls over the picture keep their pixels: the profile is drawn again instead, its controls
// placed and its labels kept apart for the new size.
void CALCHYD2::redraw_profile() {
    if (profile_node_.empty()) return;
    for (int i = 1; i <= nodal_.NODAL_COUNT; ++i) {
        if (vb::Trim(nodal_.record(i).NAME) == profile_node_ && zero_field_message(nodal_.record(i)).empty()) {
            Picture1->Cls();
            draw_profile_of(&nodal_.record(i));
            return;
        }
    }
    Picture1->Cls();
    profile_node_.clear();
}

// The unit choice stands at the right of the downstream label, its two buttons one under the
// other. Where the picture is too narrow for their captions there, they are right-aligned in the
// picture under the downstream label, or under the Refresh button when they would cover it, so
// that the captions are never cut.
void CALCHYD2::place_units_choice() {
    const int width = std::max(Option1[0]->sizeHint().width(), Option1[1]->sizeHint().width());
    const int height = Option1[0]->height();
    for (auto& [index, option] : Option1) option->resize(width, height);
    int left = Label4[0]->x() + Label4[0]->width();
    int top = 4;   // the design place, level with the top labels
    if (left + width > Picture1->width()) {
        left = std::max(0, Picture1->width() - width);
        top = Label4[0]->y() + Label4[0]->height() + 2;
        const QRect refresh = Command3D10->geometry();
        if (left <= refresh.right() && top < refresh.bottom()) top = refresh.bottom() + 2;
    }
    Option1[0]->move(left, top);
    Option1[1]->move(left, top + height);
}

void CALCHYD2::draw_profile_of(const NODAL_RECORD* record) {
    const NODAL_RECORD& r = *record;
    picture::PictureBox& p = *Picture1;
    // 4-5. Display units and the world window.
    const bool english = Option1[0]->isChecked();
    const double f = english ? 1.0 : FEET_TO_METRES;
    const ProfileValues v = profile_values(r, !english);
    profile_node_ = v.name;
    const ProfileWindow w = profile_window(v, f);
    p.Scale(w.left, w.top, w.right, w.bottom);
    const double S = w.S;
    const double L = v.L;

    // 7 (the captions first, so that each neighbour label is as wide as its name when it is placed).
    const std::int16_t in[] = {r.IN1, r.IN2, r.IN3, r.IN4};
    auto valid = [this](std::int16_t index) { return index != 0 && index <= nodal_.NODAL_COUNT; };
    for (int k = 0; k < 4; ++k)
        if (valid(in[k])) Label4[k + 1]->setText(QString::fromStdString(vb::Trim(nodal_.record(in[k]).NAME)));
    Label4[0]->setText(QString::fromStdString(v.to));
    for (auto& [index, label] : Label4) label->resize(label->sizeHint().width(), label->height());

    // 6. The list in drawing units; the neighbour labels, the units and the Refresh button beside
    // it. The node names stand a blank's width apart from the list, so that its frame never covers
    // them.
    const double W = w.right - w.left;
    const double list_width = p.child_width(*Combo1);
    const double list_left = std::floor(W / 2 - list_width / 2);
    p.place_child_left(*Combo1, list_left);
    const int blank = QFontMetrics(Label4[0]->font()).horizontalAdvance(QLatin1Char(' '));
    for (int i = 1; i <= 4; ++i) {
        QWidget& name = *Label4[i];
        name.move(std::max(0, Combo1->x() - blank - name.width()), name.y());
    }
    Label4[0]->move(Combo1->x() + Combo1->width() + blank, Label4[0]->y());
    Command3D10->move(Combo1->x(), Command3D10->y());
    Command3D10->repaint();
    place_units_choice();   // left edge on the right edge of Label4(0)

    // 7. Neighbours: the nodes draining into this one, and the one it drains to.
    for (auto& [index, label] : Label4) label->hide();
    for (int k = 0; k < 4; ++k)
        if (valid(in[k])) Label4[k + 1]->show();
    Label4[0]->show();

    // The texts keep clear of the controls inside the picture.
    ProfileTexts texts(p);
    std::vector<const QWidget*> controls = {Combo1, Command3D10, Option1[0], Option1[1]};
    for (auto& [index, label] : Label4) controls.push_back(label);
    for (const QWidget* c : controls)
        if (!c->isHidden()) texts.reserve(*c);
    const double h = p.TextHeight("T");

    // 8-9. Grids.
    p.set_DrawStyle(picture::DrawStyle::Solid);
    p.set_DrawWidth(1);
    const double y_step = elevation_step(w.R, english);
    for (double y : grid_positions(std::floor(w.bottom), y_step, w.top)) {
        p.Line(w.left, y, w.right, y, GREY);
        texts.grid_label(w.left, y, vb::number_text(y));
    }
    const double x_step = station_step(S, english);
    for (double x : grid_positions(0, x_step, w.right)) {
        p.Line(x, w.bottom, x, w.top, GREY);
        texts.grid_label(x, w.bottom + h, vb::number_text(x));
    }

    // 10.
    p.set_ForeColor(CYAN);
    if (v.HGL_UP > 8000) {
        texts.draw();
        return;
    }
    // Labels that stand at a wall of the structure (x = 0) or at the pipe's end (x = L) keep half
    // a blank from it.
    const double pad = p.TextWidth(" ") / 2;

    // 11. Curves and their texts.
    p.set_DrawWidth(2);
    p.Line(-S / 28, v.HGL_AT_NODE, 0, v.HGL_UP, CYAN);
    p.Line(0, v.HGL_UP, L, v.HGL_DN, CYAN);
    texts.label(3 * L / 5, v.HGL_UP - 3 * (v.HGL_UP - v.HGL_DN) / 5 + h, "HGL = " + slope(v.HGL_UP - v.HGL_DN, L), CYAN);
    texts.label(pad, v.HGL_UP + h, fixed3(v.HGL_UP), CYAN);
    texts.label(L + pad, v.HGL_DN + h, fixed3(v.HGL_DN), CYAN);
    if (std::fabs(v.HGL_AT_NODE - v.HGL_UP) > 0.001) {
        const std::string t = fixed3(v.HGL_AT_NODE);
        texts.label(-S / 28 - p.TextWidth(t), v.HGL_AT_NODE, t, CYAN);
    }

    p.Line(0, v.EGL_UP, L, v.EGL_DN, RED);
    texts.label(4 * L / 5, v.EGL_UP - 4 * (v.EGL_UP - v.EGL_DN) / 5 + h, "EGL", RED);

    if (!v.full && v.Dc > 0) {
        p.set_DrawStyle(picture::DrawStyle::Dash);
        p.Line(0, v.ELEV1 + v.Dc, L, v.ELEV2 + v.Dc, MAGENTA);
        p.set_DrawStyle(picture::DrawStyle::Solid);
        texts.label(L / 5, (v.ELEV1 + v.Dc) - (v.ELEV1 - v.ELEV2) / 5 - 0.1 * h, "Dc", MAGENTA);
    }

    // The upstream structure, a closed outline, and the pipe.
    p.set_ForeColor(YELLOW);
    p.Line(0, v.INLET, 0, v.ELEV1);
    p.LineTo(-S / 14, v.ELEV1);
    p.LineTo(-S / 14, v.INLET);
    p.LineTo(0, v.INLET);
    p.Line(0, v.ELEV1, L, v.ELEV2);
    p.LineTo(L, v.CL_DN);
    p.LineTo(0, v.CL_UP);

    texts.label(pad, v.INLET + h, fixed3(v.INLET), YELLOW);
    texts.label(pad, v.INLET - h / 8, "Clear = " + fixed3(v.INLET - v.HGL_AT_NODE), YELLOW);
    texts.label(pad, v.CL_UP + h, fixed3(v.CL_UP), YELLOW);
    texts.label(pad, v.ELEV1 + h, fixed3(v.ELEV1), YELLOW);
    texts.label(L + pad, v.CL_DN + h, fixed3(v.CL_DN), YELLOW);
    texts.label(L + pad, v.ELEV2 + h, fixed3(v.ELEV2), YELLOW);
    texts.label(2 * L / 5, v.ELEV1 - 2 * (v.ELEV1 - v.ELEV2) / 5 + h, "FL = " + slope(v.ELEV1 - v.ELEV2, L), YELLOW);

    // The information block: two lines under the downstream invert, the pipe and the flow
    // condition from L/10, the flow and the velocity from 2L/5. Where the first column's texts
    // reach past 2L/5 the second column starts three blanks after them (on both lines when it
    // then still fits the picture, else on each line by itself).
    const std::string flow = "Flow (Q): " + fixed3(v.Q) + " (" + fixed3(v.CAPACITY) + " capacity)";
    const std::string velocity = "Velocity: " + fixed3(v.V);
    std::string pipe = "Pipe: " + v.pipe;
    if (v.barrels >= 2) pipe += " (" + std::to_string(v.barrels) + ")";
    const std::string condition = std::string("Flow Condition: ") + (v.full ? "FULL" : "PARTIAL");
    const double gap = p.TextWidth("   ");
    const double end_pipe = L / 10 + p.TextWidth(pipe) + gap;
    const double end_condition = L / 10 + p.TextWidth(condition) + gap;
    double x_flow = std::max(2 * L / 5, std::max(end_pipe, end_condition));
    double x_velocity = x_flow;
    if (x_flow + std::max(p.TextWidth(flow), p.TextWidth(velocity)) > w.right) {
        x_flow = std::max(2 * L / 5, end_pipe);
        x_velocity = std::max(2 * L / 5, end_condition);
    }
    texts.label(x_flow, v.ELEV2 - 0.05 * h, flow, WHITE);
    texts.label(x_velocity, v.ELEV2 - 1.25 * h, velocity, WHITE);
    texts.label(L / 10, v.ELEV2 - 0.05 * h, pipe, WHITE);
    texts.label(L / 10, v.ELEV2 - 1.25 * h, condition, WHITE);
    texts.draw();
    p.set_ForeColor(CYAN);
}

}  // namespace pz
