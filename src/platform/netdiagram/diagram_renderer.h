// One paint path for the diagram on paper, in a PDF and in a picture: the whole diagram scaled to fit
// the target, on the diagram's background, without selection marks. It changes neither the
// selection nor the model.
#pragma once

#include <QRectF>
#include <Qt>

#include <cstdint>
#include <string>

class QPagedPaintDevice;
class QPainter;

namespace netdiagram {

class DiagramScene;

class DiagramRenderer {
public:
    DiagramRenderer(DiagramScene& scene, std::int32_t back_colour) : scene_(scene), back_colour_(back_colour) {}

    // The part of the scene that is drawn: every object with its text and a margin.
    QRectF source() const;
    // Draws the diagram into target, keeping its proportions.
    void render(QPainter& painter, const QRectF& target) const;
    // Draws the part `from` of the diagram into target.
    void render(QPainter& painter, const QRectF& target, const QRectF& from, Qt::AspectRatioMode mode) const;
    // A picture file at most max_side pixels wide or high; false when there is nothing to draw or the
    // file cannot be written.
    bool save_image(const std::string& path, int max_side) const;
    // One page: the header line at the top (when not empty), the diagram, the date at the foot
    // (when asked). False when the page could not be drawn.
    bool print_page(QPagedPaintDevice& device, const std::string& header, bool footer) const;

private:
    DiagramScene& scene_;
    std::int32_t back_colour_;
};

}  // namespace netdiagram
