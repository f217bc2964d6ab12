// The view of the diagram: maps the zoom (a percentage; one diagram unit is one pixel at 100) to its
// transform, fits, zooms with the wheel under the pointer, pans with the middle button or the scroll
// bars, and draws the background colour and picture. Mouse input goes to the control's active tool;
// every pointer move is reported to the control in diagram units.
#pragma once

#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/pixel_mask.h"

#include <QGraphicsView>
#include <QImage>
#include <QPixmap>

#include <vector>

namespace netdiagram {

class NetDiagram;

class DiagramView : public QGraphicsView {
public:
    DiagramView(NetDiagram& control, QGraphicsScene& scene, QWidget* parent);

    // The zoom in percent (at least 1).
    void set_zoom(double percent);
    double zoom() const { return zoom_; }
    // Scrolls so that this diagram point is at the viewport's top-left corner.
    void show_at_top_left(const QPointF& corner);

    void set_background(const QColor& colour) { background_ = colour; viewport()->update(); }
    void set_picture(const QPixmap& picture) { picture_ = picture; viewport()->update(); }
    const QPixmap& picture() const { return picture_; }

    // True when the painter paints the viewport of a diagram view. The view then draws the
    // connectors' lines itself at every zoom, and zoomed out (see draws_zoomed_out) the shapes
    // without a picture as well. Other views, pictures and printing draw the items one by one.
    static bool draws_lines(const QPainter* painter, const QWidget* widget);
    // True when, in addition, the shapes are drawn by the view: zoomed out (RelationItem::plain_at).
    static bool draws_zoomed_out(const QPainter* painter, const QWidget* widget, double lod);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void draw_layer(QPainter* painter, const QRectF& rect, DiagramScene& scene, double lod);

    NetDiagram& control_;
    double zoom_ = 100;
    QColor background_ = Qt::white;
    QPixmap picture_;
    QImage layer_;     // background, picture, connectors (and zoomed out shapes) of the exposed area
    PixelMask mask_;   // the connectors and shapes of the layer
    bool panning_ = false;
    QPoint pan_from_;
};

}  // namespace netdiagram
