#include "shell/windows/tool_icons.h"

#include "platform/forms/twips.h"

#include <QPainter>
#include <QPainterPath>

namespace pz {

namespace {

constexpr int W = 24;
constexpr int H = 22;

const QColor pipe_blue(40, 90, 170);
const QColor dark(40, 40, 40);

void pipe(QPainter& p, QRectF r) {
    p.setPen(QPen(dark, 1));
    p.setBrush(pipe_blue);
    p.drawRect(r.adjusted(r.height() / 4, 0, -r.height() / 4, 0));
    p.drawEllipse(QRectF(r.right() - r.height() / 2, r.top(), r.height() / 2, r.height()));
    p.setBrush(QColor(200, 215, 240));
    p.drawEllipse(QRectF(r.left(), r.top(), r.height() / 2, r.height()));
}

void magnifier(QPainter& p, bool plus) {
    p.setPen(QPen(dark, 2));
    p.setBrush(QColor(230, 240, 255));
    p.drawEllipse(QRectF(3, 2, 12, 12));
    p.drawLine(QPointF(13.5, 12.5), QPointF(20, 19));
    p.setPen(QPen(dark, 1.6));
    p.drawLine(QPointF(6, 8), QPointF(12, 8));
    if (plus) p.drawLine(QPointF(9, 5), QPointF(9, 11));
}

void printer(QPainter& p, bool dialog) {
    p.setPen(QPen(dark, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 2, 10, 7));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(3, 9, 18, 8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 14, 10, 6));
    if (dialog) {
        p.setBrush(dark);
        for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(5 + 2.5 * i, 11, 1.6, 1.6));
    }
}

void refresh(QPainter& p, bool fit) {
    if (fit) {
        p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1, 1, W - 3, H - 3));
    }
    p.setPen(QPen(QColor(0, 130, 60), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(6, 5, 12, 12), 60 * 16, 280 * 16);
    QPainterPath head;
    head.moveTo(15.5, 2.5);
    head.lineTo(19.5, 7.5);
    head.lineTo(13.5, 8.5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 130, 60));
    p.drawPath(head);
}

void glyph(QPainter& p, const QString& text, QColor colour) {
    QFont f(forms::installed_family(QStringLiteral("Arial")));
    f.setBold(true);
    f.setPixelSize(text.size() > 1 ? 10 : 15);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, W, H), Qt::AlignCenter, text);
}

QPixmap draw(ToolIcon which) {
    QPixmap pm(W, H);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case ToolIcon::ProjectSetup:
        p.setPen(QPen(dark, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 2, 13, 18));
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(7.5, 6 + 3.5 * i), QPointF(15.5, 6 + 3.5 * i));
        break;
    case ToolIcon::Systems:
        p.setPen(QPen(pipe_blue, 2));
        p.drawLine(QPointF(5, 5), QPointF(12, 12));
        p.drawLine(QPointF(19, 5), QPointF(12, 12));
        p.drawLine(QPointF(12, 12), QPointF(12, 19));
        p.setPen(QPen(dark, 1));
        p.setBrush(Qt::white);
        for (QPointF c : {QPointF(5, 5), QPointF(19, 5), QPointF(12, 12), QPointF(12, 19)})
            p.drawEllipse(c, 2.6, 2.6);
        break;
    case ToolIcon::Structures:
        p.setPen(QPen(dark, 1));
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(QRectF(4, 3, 16, 16));
        p.setBrush(QColor(90, 90, 90));
        p.drawEllipse(QRectF(7, 6, 10, 10));
        break;
    case ToolIcon::Pipes: pipe(p, QRectF(2, 7, 20, 8)); break;
    case ToolIcon::DiagramClasses: {
        const QColor colours[] = {QColor(200, 40, 40), QColor(40, 160, 60), QColor(40, 80, 200), QColor(230, 180, 30)};
        p.setPen(QPen(dark, 1));
        for (int i = 0; i < 4; ++i) {
            p.setBrush(colours[i]);
            p.drawRect(QRectF(4 + (i % 2) * 9, 2 + (i / 2) * 9, 7, 7));
        }
        break;
    }
    case ToolIcon::PipeSizes:
        pipe(p, QRectF(2, 11, 20, 8));
        glyph(p, QStringLiteral("D"), dark);
        break;
    case ToolIcon::FlowLines:
        p.setPen(QPen(QColor(140, 90, 30), 2));
        p.drawLine(QPointF(2, 6), QPointF(22, 17));
        p.setPen(QPen(pipe_blue, 1.5));
        p.drawLine(QPointF(14, 5), QPointF(14, 12));
        p.drawLine(QPointF(11.5, 9.5), QPointF(14, 12.5));
        p.drawLine(QPointF(16.5, 9.5), QPointF(14, 12.5));
        break;
    case ToolIcon::Hydraulics: {
        QPainterPath wave;
        wave.moveTo(2, 11);
        wave.cubicTo(6, 4, 8, 4, 12, 11);
        wave.cubicTo(16, 18, 18, 18, 22, 11);
        p.setPen(QPen(pipe_blue, 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
        break;
    }
    case ToolIcon::Cost: glyph(p, QStringLiteral("$"), QColor(0, 120, 40)); break;
    case ToolIcon::Labels:
        p.setPen(QPen(dark, 1));
        p.setBrush(QColor(255, 250, 200));
        p.drawRect(QRectF(3, 4, 18, 14));
        glyph(p, QStringLiteral("Ab"), dark);
        break;
    case ToolIcon::Refresh: refresh(p, false); break;
    case ToolIcon::RefreshFit: refresh(p, true); break;
    case ToolIcon::ZoomIn: magnifier(p, true); break;
    case ToolIcon::ZoomOut: magnifier(p, false); break;
    case ToolIcon::PrintDialog: printer(p, true); break;
    case ToolIcon::PrintDirect: printer(p, false); break;
    }
    return pm;
}

}  // namespace

QIcon tool_icon(ToolIcon which) { return QIcon(draw(which)); }

QPixmap program_icon(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(dark, 1));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(10, 2, 12, 14));
    p.setBrush(QColor(80, 80, 80));
    p.drawEllipse(QRectF(12, 4, 8, 8));
    pipe(p, QRectF(1, 17, 30, 11));
    return pm;
}

}  // namespace pz
