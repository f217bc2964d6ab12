// The overview: a second, small view on the diagram's scene in a floating window ("Project View"),
// fitted to the whole diagram, with the main view's visible part outlined. A click centres the
// main view there.
//
// The diagram is drawn once into a picture of the window (through the DiagramRenderer) and drawn
// again only when the scene's content changes or the window is resized; moving the outline, on
// every zoom and pan of the main view, only copies the picture.
#pragma once

#include "platform/forms/placement.h"

#include <QGraphicsView>
#include <QImage>

namespace netdiagram {

class NetDiagram;

class OverviewView : public QGraphicsView {
public:
    explicit OverviewView(NetDiagram& control);
    ~OverviewView() override;
    // Fits the whole diagram again.
    void refresh();
    // The window's position in the main window's visible area (pixels from its top left), kept whole
    // in view.
    void set_LeftPos(int left) { forms::place_in_view(*this, QPoint(left, TopPos())); }
    void set_TopPos(int top) { forms::place_in_view(*this, QPoint(LeftPos(), top)); }
    int LeftPos() const { return forms::offset_in_view(*this).x(); }
    int TopPos() const { return forms::offset_in_view(*this).y(); }
    // The outline of the main view's visible part in the overview's viewport (pixels, the outline
    // drawn on its first and last rows and columns), cut to the viewport; empty when nothing of it
    // lies inside.
    QRect outline() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fits the diagram into the viewport and draws the picture of it.
    void draw_picture();

    NetDiagram& control_;
    QImage picture_;
    bool stale_ = true;   // the picture no longer shows the scene
};

}  // namespace netdiagram
