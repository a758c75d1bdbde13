#include "game_scene.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

#include "painting.h"

namespace picture_tools {
namespace {

struct Frame {
    QRectF view;
    qreal horizon_y;
    QPointF vanishing;
    // 0 at the horizon, 1 at the bottom edge: how near a point on the ground is.
    qreal nearness(qreal y) const { return (y - horizon_y) / (view.bottom() - horizon_y); }
};

void draw_sky(QPainter& p, const Frame& f, const SceneStyle& s, Scatter& scatter) {
    const QRectF sky(f.view.left(), f.view.top(), f.view.width(), f.horizon_y - f.view.top() + 2);
    QLinearGradient g(sky.topLeft(), sky.bottomLeft());
    g.setColorAt(0, s.sky_top);
    g.setColorAt(1, s.sky_horizon);
    p.fillRect(sky, g);
    const QPointF sun(f.view.left() + s.sun.x() * f.view.width(), f.view.top() + s.sun.y() * f.view.height());
    QRadialGradient halo(sun, f.view.height() * 0.25);
    halo.setColorAt(0, s.night ? QColor(220, 230, 255, 120) : QColor(255, 250, 220, 200));
    halo.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(sky, halo);
    p.setPen(Qt::NoPen);
    p.setBrush(s.night ? QColor(236, 240, 255) : QColor(255, 253, 235));
    p.drawEllipse(sun, f.view.height() * 0.035, f.view.height() * 0.035);
    if (s.night) {
        for (int i = 0; i < 500; ++i) {
            const QPointF at(scatter.uniform(sky.left(), sky.right()), scatter.uniform(sky.top(), sky.bottom() * 0.9));
            p.setBrush(QColor(255, 255, 255, scatter.integer(60, 230)));
            const qreal r = scatter.uniform(0.6, 1.8);
            p.drawEllipse(at, r, r);
        }
    }
    // Clouds: clusters of soft ellipses drifting along the upper sky.
    for (int c = 0; c < 9; ++c) {
        const QPointF centre(scatter.uniform(sky.left(), sky.right()), scatter.uniform(sky.top() + 30, sky.top() + sky.height() * 0.6));
        const qreal size = scatter.uniform(40, 110);
        for (int k = 0; k < 7; ++k) {
            const QPointF at = centre + QPointF(scatter.uniform(-size * 1.4, size * 1.4), scatter.uniform(-size * 0.25, size * 0.25));
            p.setBrush(s.night ? QColor(120, 130, 170, 28) : QColor(255, 255, 255, 60));
            p.drawEllipse(at, size * scatter.uniform(0.6, 1.1), size * scatter.uniform(0.25, 0.4));
        }
    }
}

void draw_hills(QPainter& p, const Frame& f, const SceneStyle& s, Scatter& scatter) {
    for (int layer = 0; layer < 2; ++layer) {
        QPainterPath hills;
        hills.moveTo(f.view.left(), f.horizon_y + 2);
        const int steps = 24;
        qreal height = 0;
        for (int i = 0; i <= steps; ++i) {
            height = std::clamp(height + scatter.uniform(-18, 18), 8.0, 70.0 - layer * 25);
            hills.lineTo(f.view.left() + f.view.width() * i / steps, f.horizon_y - height);
        }
        hills.lineTo(f.view.right(), f.horizon_y + 2);
        hills.closeSubpath();
        QColor c = layer == 0 ? s.hills.lighter(125) : s.hills;
        p.fillPath(hills, c);
    }
}

void draw_ground(QPainter& p, const Frame& f, const SceneStyle& s, Scatter& scatter) {
    const QRectF ground(f.view.left(), f.horizon_y, f.view.width(), f.view.bottom() - f.horizon_y);
    QLinearGradient g(ground.topLeft(), ground.bottomLeft());
    g.setColorAt(0, s.ground_far);
    g.setColorAt(1, s.ground_near);
    p.fillRect(ground, g);
    // Blades and pebbles, longer and brighter towards the viewer.
    for (int i = 0; i < 9000; ++i) {
        const qreal t = std::pow(scatter.uniform(0, 1), 0.7);
        const qreal y = f.horizon_y + t * ground.height();
        const qreal x = scatter.uniform(ground.left(), ground.right());
        QColor c = scatter.integer(0, 1) ? s.ground_near.lighter(scatter.integer(105, 135))
                                         : s.ground_near.darker(scatter.integer(110, 150));
        c.setAlpha(170);
        p.setPen(QPen(c, 0.6 + t * 1.6));
        p.drawLine(QPointF(x, y), QPointF(x + scatter.uniform(-2, 2) * t, y - (2 + 10 * t)));
    }
    // The street: a trapezoid from the vanishing point, with its centre dashes.
    QPainterPath road;
    const qreal half_near = f.view.width() * 0.22;
    road.moveTo(f.vanishing + QPointF(-4, 0));
    road.lineTo(f.vanishing + QPointF(4, 0));
    road.lineTo(f.vanishing.x() + half_near, f.view.bottom());
    road.lineTo(f.vanishing.x() - half_near, f.view.bottom());
    road.closeSubpath();
    QLinearGradient rg(0, f.horizon_y, 0, f.view.bottom());
    rg.setColorAt(0, s.road.lighter(120));
    rg.setColorAt(1, s.road);
    p.fillPath(road, rg);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 220, 120, 200));
    for (qreal t = 0.05; t < 1.0; t += 0.12) {
        const qreal y0 = f.horizon_y + t * t * ground.height();
        const qreal y1 = f.horizon_y + (t + 0.06) * (t + 0.06) * ground.height();
        const qreal w0 = 1 + 6 * t;
        const qreal w1 = 1 + 6 * (t + 0.06);
        QPolygonF dash({QPointF(f.vanishing.x() - w0, y0), QPointF(f.vanishing.x() + w0, y0),
                        QPointF(f.vanishing.x() + w1, y1), QPointF(f.vanishing.x() - w1, y1)});
        p.drawPolygon(dash);
    }
}

// A box-shaped building: its front face parallel to the screen and one side face running to
// the vanishing point. Returns the front face for occlusion checks.
QRectF draw_building(QPainter& p, const Frame& f, const SceneStyle& s, Scatter& scatter, qreal x, qreal base_y,
                     qreal width, qreal height) {
    const qreal k = std::max<qreal>(f.nearness(base_y), 0.02);
    const QRectF front(x, base_y - height * k, width * k, height * k);
    const bool left_of_centre = front.center().x() < f.vanishing.x();
    const QPointF near_top = left_of_centre ? front.topRight() : front.topLeft();
    const QPointF near_bottom = left_of_centre ? front.bottomRight() : front.bottomLeft();
    const qreal depth = 0.35;
    QPolygonF side({near_top, near_bottom, near_bottom + (f.vanishing - near_bottom) * depth,
                    near_top + (f.vanishing - near_top) * depth});
    p.setPen(Qt::NoPen);
    p.setBrush(s.wall_shade);
    p.drawPolygon(side);
    QLinearGradient wall(front.topLeft(), front.bottomLeft());
    wall.setColorAt(0, s.wall_light.lighter(110));
    wall.setColorAt(1, s.wall_light.darker(115));
    p.fillRect(front, wall);
    p.fillRect(QRectF(front.left(), front.top(), front.width(), std::max<qreal>(2, 6 * k)), s.wall_light.darker(140));
    // Windows in a grid; some lit.
    const int cols = std::max(2, static_cast<int>(front.width() / (34 * k + 1)));
    const int rows = std::max(2, static_cast<int>(front.height() / (44 * k + 1)));
    for (int r = 0; r < rows - 1; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QRectF w(front.left() + (c + 0.25) * front.width() / cols, front.top() + (r + 0.4) * front.height() / rows,
                           front.width() / cols * 0.5, front.height() / rows * 0.45);
            const bool lit = scatter.integer(0, 99) < (s.night ? 45 : 15);
            p.fillRect(w, lit ? s.window_lit : s.wall_shade.darker(150));
        }
    }
    return front;
}

// The player's own figure from behind, lower left of centre, as third-person games show it;
// with the flying feature on it hangs in the air with speed lines below.
void draw_player(QPainter& p, const Frame& f, const SceneStyle& s) {
    const qreal h = f.view.height() * 0.46;
    const qreal lift = s.player_flying ? f.view.height() * 0.2 : 0;
    const QRectF box(f.view.left() + f.view.width() * 0.36, f.view.bottom() - h * 0.92 - lift, h * 0.42, h);
    if (s.player_flying) {
        for (int i = 0; i < 7; ++i) {
            const qreal x = box.left() + box.width() * (0.1 + i * 0.13);
            p.setPen(QPen(QColor(190, 230, 255, 150 - i * 12), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x, box.bottom() + 10), QPointF(x - 6, box.bottom() + 40 + (i % 3) * 40));
        }
        p.setPen(Qt::NoPen);
        QRadialGradient lift_glow(QPointF(box.center().x(), box.bottom()), box.width());
        lift_glow.setColorAt(0, QColor(130, 200, 255, 120));
        lift_glow.setColorAt(1, QColor(130, 200, 255, 0));
        p.setBrush(lift_glow);
        p.drawEllipse(QPointF(box.center().x(), box.bottom()), box.width(), box.width() * 0.4);
    }
    const QColor body = s.night ? QColor(22, 26, 38) : QColor(48, 54, 46);
    const QColor rim = s.night ? QColor(120, 160, 255, 160) : QColor(255, 236, 200, 150);
    const QPainterPath figure = standing_figure(box);
    p.fillPath(figure.translated(-3, 0), rim);
    p.fillPath(figure, body);
    // Backpack and the rifle across the right shoulder.
    p.setPen(Qt::NoPen);
    p.setBrush(body.lighter(135));
    p.drawRoundedRect(QRectF(box.left() + box.width() * 0.28, box.top() + box.height() * 0.2, box.width() * 0.44,
                             box.height() * 0.28), 10, 10);
    p.setBrush(body.lighter(115));
    p.drawRoundedRect(QRectF(box.left() + box.width() * 0.33, box.top() + box.height() * 0.2, box.width() * 0.34,
                             box.height() * 0.06), 6, 6);
    p.setPen(QPen(QColor(28, 28, 30), box.width() * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(box.right() - box.width() * 0.05, box.top() + box.height() * 0.42),
               QPointF(box.right() + box.width() * 0.5, box.top() + box.height() * 0.18));
}

}  // namespace

QPainterPath standing_figure(QRectF box) {
    const qreal w = box.width();
    const qreal h = box.height();
    const qreal cx = box.center().x();
    QPainterPath path;
    path.addEllipse(QPointF(cx, box.top() + h * 0.08), w * 0.17, h * 0.08);
    QPainterPath body;
    body.addRoundedRect(QRectF(cx - w * 0.3, box.top() + h * 0.17, w * 0.6, h * 0.38), w * 0.12, w * 0.12);
    body.addRoundedRect(QRectF(cx - w * 0.5, box.top() + h * 0.19, w * 0.18, h * 0.34), w * 0.08, w * 0.08);
    body.addRoundedRect(QRectF(cx + w * 0.32, box.top() + h * 0.19, w * 0.18, h * 0.34), w * 0.08, w * 0.08);
    body.addRoundedRect(QRectF(cx - w * 0.27, box.top() + h * 0.52, w * 0.24, h * 0.48), w * 0.08, w * 0.08);
    body.addRoundedRect(QRectF(cx + w * 0.03, box.top() + h * 0.52, w * 0.24, h * 0.48), w * 0.08, w * 0.08);
    return path.united(body.simplified());
}

std::vector<Opponent> draw_game_scene(QPainter& p, QRectF view, const SceneStyle& style) {
    p.save();
    p.setClipRect(view);
    p.setRenderHint(QPainter::Antialiasing);
    Scatter scatter(style.seed);
    Frame f{view, view.top() + view.height() * style.horizon, {}};
    f.vanishing = QPointF(view.left() + view.width() * style.vanishing_x, f.horizon_y);
    draw_sky(p, f, style, scatter);
    draw_hills(p, f, style, scatter);
    draw_ground(p, f, style, scatter);

    // Opponents stand in the street and between the buildings; some are hidden behind a
    // building, which is what the see-through marks are for.
    std::vector<Opponent> opponents;
    const qreal ground_h = view.bottom() - f.horizon_y;
    const qreal spots[][3] = {{-0.05, 0.12, 0}, {0.18, 0.2, 1}, {-0.3, 0.28, 1}, {0.06, 0.42, 0}, {0.42, 0.3, 1}};
    for (const auto& spot : spots) {
        const qreal base_y = f.horizon_y + spot[1] * ground_h;
        const qreal k = f.nearness(base_y);
        const qreal height = 360 * k;
        const QRectF box(f.vanishing.x() + spot[0] * view.width() * k * 2.2 - height * 0.2, base_y - height, height * 0.4, height);
        opponents.push_back({box, spot[2] > 0, static_cast<int>(18 / (k + 0.02))});
        p.fillPath(standing_figure(box), QColor(40, 44, 52));
    }

    // Buildings far to near on both sides of the street, so that nearer ones cover farther ones.
    for (int i = 0; i < 8; ++i) {
        const qreal t = 0.1 + i * 0.11;
        const qreal base_y = f.horizon_y + t * t * ground_h;
        const qreal k = f.nearness(base_y);
        const qreal kerb = view.width() * 0.27 * k;
        const qreal left_width = scatter.uniform(300, 460);
        draw_building(p, f, style, scatter, f.vanishing.x() - kerb - left_width * k, base_y, left_width,
                      scatter.uniform(480, 900));
        draw_building(p, f, style, scatter, f.vanishing.x() + kerb, base_y, scatter.uniform(300, 460),
                      scatter.uniform(480, 900));
    }
    // Crates in the street hide the opponents marked as behind cover.
    for (const Opponent& o : opponents) {
        if (!o.behind_wall) continue;
        const QRectF crate(o.box.left() - o.box.width() * 0.5, o.box.top() + o.box.height() * 0.3,
                           o.box.width() * 2.0, o.box.height() * 0.7);
        const qreal lid = crate.height() * 0.18;
        p.setPen(Qt::NoPen);
        p.setBrush(style.wall_light.lighter(115));
        p.drawPolygon(QPolygonF({crate.topLeft(), crate.topRight(), crate.topRight() + QPointF(-lid, -lid),
                                 crate.topLeft() + QPointF(lid, -lid)}));
        p.fillRect(crate, style.wall_shade);
        p.setPen(QPen(style.wall_shade.darker(140), std::max<qreal>(1, crate.width() * 0.04)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(crate.adjusted(3, 3, -3, -3));
        p.drawLine(crate.topLeft() + QPointF(3, 3), crate.bottomRight() - QPointF(3, 3));
    }
    draw_player(p, f, style);
    p.restore();
    return opponents;
}

}  // namespace picture_tools
