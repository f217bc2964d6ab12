#include "platform/netdiagram/diagram_renderer.h"

#include "platform/netdiagram/diagram_scene.h"
#include "platform/netdiagram/entity_item.h"

#include <QDate>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace netdiagram {

namespace {
constexpr double MARGIN = 10;   // diagram units around the drawn diagram
}  // namespace

QRectF DiagramRenderer::source() const { return scene_.content_rect().adjusted(-MARGIN, -MARGIN, MARGIN, MARGIN); }

void DiagramRenderer::render(QPainter& painter, const QRectF& target) const {
    if (scene_.content_rect().isEmpty()) return;
    render(painter, target, source(), Qt::KeepAspectRatio);
}

void DiagramRenderer::render(QPainter& painter, const QRectF& target, const QRectF& from, Qt::AspectRatioMode mode) const {
    const bool was_printing = scene_.printing();
    scene_.set_printing(true);
    painter.fillRect(target, colour_of(back_colour_));
    scene_.render(&painter, target, from, mode);
    scene_.set_printing(was_printing);
}

bool DiagramRenderer::save_image(const std::string& path, int max_side) const {
    const QRectF from = source();
    if (scene_.content_rect().isEmpty()) return false;
    const double scale = max_side / std::max(from.width(), from.height());
    QImage image(std::max(1, static_cast<int>(from.width() * scale)), std::max(1, static_cast<int>(from.height() * scale)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        render(painter, QRectF(image.rect()));
    }
    return image.save(QString::fromStdString(path));
}

bool DiagramRenderer::print_page(QPagedPaintDevice& device, const std::string& header, bool footer) const {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRect page = painter.viewport();
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    painter.setFont(f);
    const int line = painter.fontMetrics().height();
    QRect area = page;
    if (!header.empty()) {
        painter.drawText(QRect(page.left(), page.top(), page.width(), line), Qt::AlignLeft, QString::fromStdString(header));
        area.setTop(area.top() + 2 * line);
    }
    if (footer) {
        painter.drawText(QRect(page.left(), page.bottom() - line, page.width(), line), Qt::AlignRight,
                         QDate::currentDate().toString(QStringLiteral("MMM d, yyyy")));
        area.setBottom(area.bottom() - 2 * line);
    }
    render(painter, QRectF(area));
    return painter.end();
}

}  // namespace netdiagram
