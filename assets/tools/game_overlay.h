#pragma once
// Everything drawn over the game world: the game's own HUD, the see-through marks on the
// opponents, and the on-screen feature menu with its on/off marks.

#include <QPainter>
#include <QRectF>
#include <QString>

#include <vector>

#include "game_scene.h"

namespace picture_tools {

// Health, ammunition, compass, mini map, kill feed and cross-hair.
void draw_hud(QPainter& p, QRectF view, std::uint64_t seed);

// Corner boxes with name, distance and health, or a glowing outline through walls.
void draw_highlights(QPainter& p, const std::vector<Opponent>& opponents, Highlight how);

struct MenuEntry {
    QString name;
    bool on;
};

// The feature menu: a translucent panel with a title bar and one row per entry.
void draw_feature_menu(QPainter& p, QPointF top_left, const QString& title, const std::vector<MenuEntry>& entries,
                       int selected_row, QColor accent);

}  // namespace picture_tools
