#include "game_overlay.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

#include "painting.h"

namespace picture_tools {
namespace {

void draw_bar(QPainter& p, QRectF box, qreal fraction, QColor colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawRoundedRect(box, 3, 3);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(box.left() + 2, box.top() + 2, (box.width() - 4) * fraction, box.height() - 4), 2, 2);
}

void draw_minimap(QPainter& p, QPointF centre, qreal radius, Scatter& scatter) {
    p.setPen(QPen(QColor(255, 255, 255, 180), 2));
    p.setBrush(QColor(20, 30, 40, 170));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (int i = -2; i <= 2; ++i) {
        p.drawLine(QPointF(centre.x() - radius * 0.9, centre.y() + i * radius * 0.35),
                   QPointF(centre.x() + radius * 0.9, centre.y() + i * radius * 0.35));
        p.drawLine(QPointF(centre.x() + i * radius * 0.35, centre.y() - radius * 0.9),
                   QPointF(centre.x() + i * radius * 0.35, centre.y() + radius * 0.9));
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        const QPointF at = centre + QPointF(scatter.uniform(-0.6, 0.6) * radius, scatter.uniform(-0.6, 0.6) * radius);
        p.setBrush(i < 4 ? QColor(255, 70, 70) : QColor(80, 200, 255));
        p.drawEllipse(at, 4, 4);
    }
    QPainterPath self;
    self.moveTo(centre + QPointF(0, -9));
    self.lineTo(centre + QPointF(7, 8));
    self.lineTo(centre + QPointF(-7, 8));
    self.closeSubpath();
    p.fillPath(self, QColor(255, 235, 59));
}

}  // namespace

void draw_hud(QPainter& p, QRectF view, std::uint64_t seed) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    Scatter scatter(seed);
    const QFont small = cjk_font(18, false);
    const QFont big = cjk_font(44, true);

    // Health and armour, lower left.
    const QPointF hp(view.left() + 40, view.bottom() - 80);
    draw_text(p, QStringLiteral("生命"), small, hp + QPointF(0, -6), Qt::white);
    draw_bar(p, QRectF(hp.x() + 50, hp.y() - 24, 280, 22), 1.0, QColor(102, 187, 106));
    draw_text(p, QStringLiteral("100 / 100"), small, hp + QPointF(340, -6), Qt::white);
    draw_text(p, QStringLiteral("护甲"), small, hp + QPointF(0, 26), Qt::white);
    draw_bar(p, QRectF(hp.x() + 50, hp.y() + 8, 280, 16), 0.72, QColor(66, 165, 245));

    // Ammunition, lower right.
    const QPointF ammo(view.right() - 260, view.bottom() - 50);
    draw_text(p, QStringLiteral("30"), big, ammo, Qt::white);
    draw_text(p, QStringLiteral("/ 120"), cjk_font(26, false), ammo + QPointF(70, 0), QColor(230, 230, 230));
    draw_text(p, QStringLiteral("自动步枪"), small, ammo + QPointF(0, -56), QColor(255, 255, 255, 220));

    // Compass strip, top centre.
    const QRectF compass(view.center().x() - 300, view.top() + 18, 600, 34);
    p.fillRect(compass, QColor(0, 0, 0, 90));
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    const QString marks[] = {QStringLiteral("西北"), QStringLiteral("北"), QStringLiteral("东北"), QStringLiteral("东"),
                             QStringLiteral("东南")};
    for (int i = 0; i < 5; ++i) {
        const qreal x = compass.left() + 60 + i * 120;
        draw_text(p, marks[i], small, QPointF(x - 9 * marks[i].size(), compass.bottom() - 8), Qt::white);
        p.drawLine(QPointF(x + 60, compass.top() + 6), QPointF(x + 60, compass.top() + 14));
    }

    const qreal map_r = 110;
    draw_minimap(p, QPointF(view.right() - map_r - 30, view.top() + map_r + 30), map_r, scatter);

    // Kill feed under the map.
    const QString feed[] = {QStringLiteral("玩家一号  ➜  敌方狙击手"), QStringLiteral("队友小明  ➜  敌方突击兵"),
                            QStringLiteral("你  ➜  敌方侦察兵  爆头")};
    for (int i = 0; i < 3; ++i) {
        const QRectF line(view.right() - 400, view.top() + 280 + i * 36, 370, 30);
        p.fillRect(line, QColor(0, 0, 0, 110));
        draw_text(p, feed[i], small, QPointF(line.left() + 12, line.bottom() - 8), i == 2 ? QColor(255, 214, 0) : Qt::white);
    }

    // Cross-hair.
    const QPointF c = view.center();
    p.setPen(QPen(QColor(0, 255, 140), 2.5));
    for (const QPointF d : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)})
        p.drawLine(c + d * 8, c + d * 22);
    p.restore();
}

void draw_highlights(QPainter& p, const std::vector<Opponent>& opponents, Highlight how) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QFont label = cjk_font(16, true);
    for (const Opponent& o : opponents) {
        if (how == Highlight::glow) {
            const QPainterPath outline = standing_figure(o.box);
            for (int width = 14; width >= 4; width -= 5)
                p.strokePath(outline, QPen(QColor(255, 40, 200, 70), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.fillPath(outline, QColor(255, 90, 220, o.behind_wall ? 200 : 120));
        } else {
            const QColor colour = o.behind_wall ? QColor(255, 214, 0) : QColor(255, 64, 64);
            p.setPen(QPen(colour, 2.5));
            p.setBrush(Qt::NoBrush);
            const QRectF b = o.box.adjusted(-8, -8, 8, 4);
            const qreal arm = b.width() * 0.3;
            p.drawLine(b.topLeft(), b.topLeft() + QPointF(arm, 0));
            p.drawLine(b.topLeft(), b.topLeft() + QPointF(0, arm));
            p.drawLine(b.topRight(), b.topRight() + QPointF(-arm, 0));
            p.drawLine(b.topRight(), b.topRight() + QPointF(0, arm));
            p.drawLine(b.bottomLeft(), b.bottomLeft() + QPointF(arm, 0));
            p.drawLine(b.bottomLeft(), b.bottomLeft() + QPointF(0, -arm));
            p.drawLine(b.bottomRight(), b.bottomRight() + QPointF(-arm, 0));
            p.drawLine(b.bottomRight(), b.bottomRight() + QPointF(0, -arm));
            draw_bar(p, QRectF(b.left() - 12, b.top(), 7, b.height()), 1.0, QColor(102, 187, 106));
        }
        const QString text = QStringLiteral("敌人  %1m").arg(o.distance_m);
        draw_text(p, text, label, QPointF(o.box.left() - 10, o.box.top() - 16), Qt::white);
    }
    p.restore();
}

void draw_feature_menu(QPainter& p, QPointF top_left, const QString& title, const std::vector<MenuEntry>& entries,
                       int selected_row, QColor accent) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal width = 330;
    const qreal row_h = 40;
    const QRectF panel(top_left, QSizeF(width, 64 + row_h * entries.size() + 40));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(panel.translated(4, 6), 12, 12);
    p.setBrush(QColor(16, 20, 30, 215));
    p.setPen(QPen(QColor(accent.red(), accent.green(), accent.blue(), 180), 2));
    p.drawRoundedRect(panel, 12, 12);

    QLinearGradient bar(panel.topLeft(), panel.topRight());
    bar.setColorAt(0, accent);
    bar.setColorAt(1, accent.darker(160));
    QPainterPath title_bar;
    title_bar.addRoundedRect(QRectF(panel.left(), panel.top(), width, 52), 12, 12);
    title_bar.addRect(QRectF(panel.left(), panel.top() + 26, width, 26));
    p.fillPath(title_bar.simplified(), bar);
    draw_text(p, title, cjk_font(24, true), QPointF(panel.left() + 20, panel.top() + 35), Qt::white);

    const QFont row_font = cjk_font(20, false);
    const QFont mark_font = cjk_font(18, true);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QRectF row(panel.left() + 8, panel.top() + 60 + i * row_h, width - 16, row_h - 4);
        if (static_cast<int>(i) == selected_row) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 30));
            p.drawRoundedRect(row, 6, 6);
            p.fillRect(QRectF(row.left(), row.top() + 6, 4, row.height() - 12), accent);
        }
        draw_text(p, entries[i].name, row_font, QPointF(row.left() + 16, row.bottom() - 10),
                  entries[i].on ? Qt::white : QColor(170, 176, 190));
        draw_text(p, entries[i].on ? QStringLiteral("开") : QStringLiteral("关"), mark_font,
                  QPointF(row.right() - 88, row.bottom() - 10),
                  entries[i].on ? QColor(105, 240, 174) : QColor(255, 110, 110));
        draw_switch(p, QRectF(row.right() - 58, row.top() + 8, 44, 22), entries[i].on, QColor(0, 200, 120));
    }
    draw_text(p, QStringLiteral("Insert 显示/隐藏   ↑↓ 选择   回车 开关"), cjk_font(15, false),
              QPointF(panel.left() + 18, panel.bottom() - 14), QColor(180, 186, 200));
    p.restore();
}

}  // namespace picture_tools
