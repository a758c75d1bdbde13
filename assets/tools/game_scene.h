#pragma once
// A game world seen in third person: sky, far hills, a street of buildings running to the
// horizon, opponents in the street and the player's figure in front. Drawn with plain
// perspective (one vanishing point), which is enough to read as 3D at screenshot scale.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <cstdint>
#include <vector>

namespace picture_tools {

enum class Highlight { boxes, glow };

struct SceneStyle {
    QColor sky_top;
    QColor sky_horizon;
    QColor hills;
    QColor ground_near;
    QColor ground_far;
    QColor road;
    QColor wall_light;  // the lit face of a building
    QColor wall_shade;  // the face turned from the light
    QColor window_lit;
    bool night = false;
    QPointF sun;  // as fractions of the view
    double horizon = 0.45;  // fraction of the view's height
    double vanishing_x = 0.5;
    bool player_flying = false;
    Highlight highlight = Highlight::boxes;
    std::uint64_t seed = 1;
};

// Where the opponents stand, for the overlays that mark them.
struct Opponent {
    QRectF box;  // on screen, feet at the bottom edge
    bool behind_wall;
    int distance_m;
};

// Draws the world into `view` and returns the opponents it placed (far to near).
std::vector<Opponent> draw_game_scene(QPainter& p, QRectF view, const SceneStyle& style);

// A standing figure of `box`'s size (head, body, arms, legs) as one path.
QPainterPath standing_figure(QRectF box);

}  // namespace picture_tools
