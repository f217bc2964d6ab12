// The overview: a second, small view on the diagram's scene in a floating window ("Project View"),
// fitted to the whole diagram, with the main view's visible part outlined. A click centres the
// main view there.
#pragma once

#include <QGraphicsView>

namespace netdiagram {

class NetDiagram;

class OverviewView : public QGraphicsView {
public:
    explicit OverviewView(NetDiagram& control);
    // Fits the whole diagram again.
    void refresh();
    // The window's position on the screen (pixels).
    void set_LeftPos(int left) { move(left, y()); }
    void set_TopPos(int top) { move(x(), top); }
    int LeftPos() const { return x(); }
    int TopPos() const { return y(); }

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    NetDiagram& control_;
};

}  // namespace netdiagram
