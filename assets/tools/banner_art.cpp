#include "banner_art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "painting.h"

namespace picture_tools {
namespace {

// A figure from the waist up: head, shoulders and arms, as one path.
QPainterPath figure_path(QPointF top, qreal height) {
    const qreal u = height / 10;
    QPainterPath path;
    path.addEllipse(QPointF(top.x(), top.y() + 1.5 * u), 1.4 * u, 1.5 * u);
    QPainterPath body;
    body.moveTo(top.x() - 3.2 * u, top.y() + 10 * u);
    body.cubicTo(top.x() - 3.4 * u, top.y() + 5 * u, top.x() - 2.6 * u, top.y() + 3.6 * u, top.x(), top.y() + 3.6 * u);
    body.cubicTo(top.x() + 2.6 * u, top.y() + 3.6 * u, top.x() + 3.4 * u, top.y() + 5 * u, top.x() + 3.2 * u, top.y() + 10 * u);
    body.closeSubpath();
    return path.united(body);
}

void corner_brackets(QPainter& p, QRectF box, qreal arm) {
    const QPointF corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    const qreal sx[4] = {1, -1, -1, 1};
    const qreal sy[4] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        p.drawLine(corners[i], corners[i] + QPointF(sx[i] * arm, 0));
        p.drawLine(corners[i], corners[i] + QPointF(0, sy[i] * arm));
    }
}

}  // namespace

void draw_scope_art(QPainter& p, QRectF area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = area.center();
    // A brick wall, faded: what the figure stands behind.
    p.setPen(QPen(QColor(255, 255, 255, 50), 1));
    p.setBrush(QColor(255, 255, 255, 22));
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            const qreal x = area.left() + 14 + col * 30 - (row % 2) * 15;
            p.drawRect(QRectF(x, area.top() + 12 + row * 22, 28, 20));
        }
    }
    QRadialGradient glow(c, 50);
    glow.setColorAt(0, QColor(255, 82, 82, 160));
    glow.setColorAt(1, QColor(255, 82, 82, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 50, 50);
    p.fillPath(figure_path(QPointF(c.x(), c.y() - 36), 74), QColor(255, 90, 90, 230));
    p.setPen(QPen(QColor(255, 235, 59), 2.5));
    corner_brackets(p, QRectF(c.x() - 30, c.y() - 40, 60, 80), 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawRect(QRectF(c.x() - 30, c.y() - 48, 60, 5));
    p.setBrush(QColor(118, 255, 3));
    p.drawRect(QRectF(c.x() - 30, c.y() - 48, 44, 5));
    // The scope over it all.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 220), 3));
    p.drawEllipse(c, 62, 62);
    p.setPen(QPen(QColor(255, 255, 255, 140), 1.5));
    p.drawEllipse(c, 46, 46);
    p.drawLine(QPointF(c.x() - 72, c.y()), QPointF(c.x() - 14, c.y()));
    p.drawLine(QPointF(c.x() + 14, c.y()), QPointF(c.x() + 72, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 72), QPointF(c.x(), c.y() - 14));
    p.drawLine(QPointF(c.x(), c.y() + 14), QPointF(c.x(), c.y() + 72));
    p.restore();
}

void draw_switches_art(QPainter& p, QRectF area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(area.left() + 8, area.top() + 10, 132, 118);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(card.translated(3, 4), 14, 14);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(card, 14, 14);
    const QColor on(46, 204, 113);
    for (int i = 0; i < 4; ++i) {
        const qreal y = card.top() + 14 + i * 26;
        p.setBrush(QColor(6, 84, 58, 200));
        p.drawEllipse(QRectF(card.left() + 12, y + 4, 10, 10));
        p.setBrush(QColor(160, 170, 165));
        p.drawRoundedRect(QRectF(card.left() + 28, y + 6, 42 - i * 5, 6), 3, 3);
        draw_switch(p, QRectF(card.right() - 50, y, 38, 18), true, on);
    }
    // A power button overlapping the card's corner.
    const QPointF c(card.right() + 6, card.top() + 8);
    QRadialGradient button(c, 24);
    button.setColorAt(0, QColor(230, 255, 120));
    button.setColorAt(1, QColor(120, 200, 40));
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(c + QPointF(2, 3), 22, 22);
    p.setBrush(button);
    p.setPen(QPen(Qt::white, 2.5));
    p.drawEllipse(c, 22, 22);
    p.setPen(QPen(QColor(6, 84, 58), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - 10, c.y() - 10, 20, 20), 125 * 16, 290 * 16);
    p.drawLine(QPointF(c.x(), c.y() - 13), QPointF(c.x(), c.y() - 2));
    p.restore();
}

void draw_group_art(QPainter& p, QRectF area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Two speech bubbles, one writing, one greeting.
    QPainterPath left;
    left.addRoundedRect(QRectF(area.left() + 4, area.top() + 6, 86, 46), 16, 16);
    QPainterPath tail;
    tail.moveTo(area.left() + 24, area.top() + 48);
    tail.lineTo(area.left() + 18, area.top() + 66);
    tail.lineTo(area.left() + 40, area.top() + 50);
    p.fillPath(left.united(tail).translated(2, 3), QColor(0, 0, 0, 60));
    p.fillPath(left.united(tail), QColor(255, 255, 255, 245));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(239, 108, 0));
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(area.left() + 30 + i * 17, area.top() + 29), 5, 5);

    QPainterPath right;
    right.addRoundedRect(QRectF(area.left() + 78, area.top() + 24, 86, 44), 16, 16);
    QPainterPath tail2;
    tail2.moveTo(area.left() + 140, area.top() + 64);
    tail2.lineTo(area.left() + 152, area.top() + 82);
    tail2.lineTo(area.left() + 126, area.top() + 66);
    p.fillPath(right.united(tail2).translated(2, 3), QColor(0, 0, 0, 60));
    p.fillPath(right.united(tail2), QColor(255, 213, 79));
    draw_text(p, QStringLiteral("欢迎！"), cjk_font(20, true), QPointF(area.left() + 92, area.top() + 54),
              QColor(183, 28, 28));

    // Three members in a row, the middle one in front.
    const QColor back(255, 236, 179);
    const QColor front(255, 255, 255);
    for (int i : {0, 2, 1}) {
        const qreal x = area.left() + 40 + i * 44;
        const qreal y = area.top() + (i == 1 ? 86 : 92);
        p.fillPath(figure_path(QPointF(x, y), i == 1 ? 52 : 44), i == 1 ? front : back);
    }
    p.restore();
}

void draw_shield_art(QPainter& p, QRectF area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = area.center();
    // The refresh ring: two arcs, each ending in an arrowhead.
    p.setPen(QPen(QColor(255, 255, 255, 200), 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(c.x() - 60, c.y() - 60, 120, 120);
    p.drawArc(ring, 20 * 16, 140 * 16);
    p.drawArc(ring, 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    for (qreal sign : {1.0, -1.0}) {
        const QPointF tip(c.x() - sign * 58, c.y() - sign * 22);
        QPainterPath head;
        head.moveTo(tip + QPointF(-sign * 10, 0));
        head.lineTo(tip + QPointF(sign * 10, 0));
        head.lineTo(tip + QPointF(0, sign * 14));
        head.closeSubpath();
        p.drawPath(head);
    }
    QPainterPath shield;
    shield.moveTo(c.x(), c.y() - 44);
    shield.cubicTo(c.x() + 18, c.y() - 34, c.x() + 30, c.y() - 34, c.x() + 36, c.y() - 34);
    shield.cubicTo(c.x() + 36, c.y() + 6, c.x() + 24, c.y() + 30, c.x(), c.y() + 46);
    shield.cubicTo(c.x() - 24, c.y() + 30, c.x() - 36, c.y() + 6, c.x() - 36, c.y() - 34);
    shield.cubicTo(c.x() - 30, c.y() - 34, c.x() - 18, c.y() - 34, c.x(), c.y() - 44);
    QLinearGradient fill(c.x(), c.y() - 44, c.x(), c.y() + 46);
    fill.setColorAt(0, QColor(248, 187, 208));
    fill.setColorAt(1, QColor(171, 71, 188));
    p.fillPath(shield.translated(2, 3), QColor(0, 0, 0, 70));
    p.fillPath(shield, fill);
    p.strokePath(shield, QPen(Qt::white, 3));
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(c.x() - 16, c.y());
    tick.lineTo(c.x() - 4, c.y() + 13);
    tick.lineTo(c.x() + 18, c.y() - 12);
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    p.restore();
}

}  // namespace picture_tools
