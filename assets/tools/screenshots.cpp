/*
 * Composes each preview screenshot as a desktop. It draws a wallpaper with icons, a framed game
 * window showing the scene from draw_game_scene, the overlays and feature menu clipped to that
 * view, and a taskbar. plan_for holds every per-screenshot choice: canvas size, window placement,
 * scene colours and seed, menu rows, accent and clock. draw_screenshot is therefore the same for
 * each index. The scene must be painted first, because the opponents it returns drive the
 * highlight overlay.
 */
#include "screenshots.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <stdexcept>

#include "game_overlay.h"
#include "game_scene.h"
#include "painting.h"

namespace picture_tools {
namespace {

// Also used for the second screenshot's window, so that window ends exactly where the taskbar
// starts.
constexpr qreal kTaskbarHeight = 48;
// The height of the title bar at the top of the window frame. The game view begins below it.
constexpr qreal kTitleHeight = 34;

struct ShotPlan {
    QSize size;
    QRectF game_window;  // outer frame, title bar included
    SceneStyle scene;
    QPointF menu_at;     // relative to the game view
    std::vector<MenuEntry> menu;
    int selected_row;
    QColor accent;
    QColor wallpaper_top;
    QColor wallpaper_bottom;
    QString clock;
};

// Turns UTF-8 names and on flags into menu entries, keeping the list order as the row order.
std::vector<MenuEntry> entries(std::initializer_list<std::pair<const char*, bool>> list) {
    std::vector<MenuEntry> out;
    for (const auto& [name, on] : list) out.push_back({QString::fromUtf8(name), on});
    return out;
}

ShotPlan plan_for(int index) {
    ShotPlan plan;
    switch (index) {
        case 1:
            plan.size = QSize(1920, 1072);
            plan.game_window = QRectF(150, 24, 1700, 990);
            // The values follow SceneStyle's field order: nine colours, then night, sun, horizon,
            // vanishing_x, player_flying, highlight and seed.
            plan.scene = {QColor(64, 140, 230), QColor(196, 226, 250), QColor(120, 150, 170), QColor(86, 140, 60),
                          QColor(150, 176, 120), QColor(92, 96, 104), QColor(206, 196, 180), QColor(140, 132, 122),
                          QColor(255, 236, 160), false, QPointF(0.78, 0.14), 0.44, 0.52, false, Highlight::boxes, 101};
            plan.menu_at = QPointF(36, 110);
            plan.menu = entries({{"不掉血", true}, {"人物透视", true}, {"人物线条", false}, {"人物颗粒", false},
                                 {"高亮透视", false}, {"纯黑透视", false}, {"飞天穿墙", false}, {"无视闪光", true}});
            plan.selected_row = 1;
            plan.accent = QColor(30, 136, 229);
            plan.wallpaper_top = QColor(30, 60, 114);
            plan.wallpaper_bottom = QColor(42, 82, 152);
            plan.clock = QStringLiteral("14:26");
            return plan;
        case 2:
            plan.size = QSize(1920, 1080);
            // The window spans the full width and stops at the taskbar: 1080 - 48 = 1032 px tall.
            plan.game_window = QRectF(0, 0, 1920, 1080 - kTaskbarHeight);
            plan.scene = {QColor(70, 40, 110), QColor(255, 164, 92), QColor(150, 84, 70), QColor(196, 150, 96),
                          QColor(230, 184, 130), QColor(120, 98, 84), QColor(226, 170, 120), QColor(150, 100, 80),
                          QColor(255, 220, 140), false, QPointF(0.3, 0.36), 0.47, 0.46, false, Highlight::glow, 202};
            // The offset is 1920 - 330 - 460 = 1130, measured from the view's left edge, which
            // here is also the screen's.
            plan.menu_at = QPointF(1920 - 330 - 460, 120);
            plan.menu = entries({{"不掉血", true}, {"人物透视", false}, {"高亮透视", true}, {"纯黑透视", false},
                                 {"幽灵显鬼", true}, {"无限喷涂", false}, {"刷无线电", false}, {"切换背包", false},
                                 {"无视闪光", true}});
            plan.selected_row = 2;
            plan.accent = QColor(255, 112, 67);
            plan.wallpaper_top = QColor(60, 30, 60);
            plan.wallpaper_bottom = QColor(120, 60, 70);
            plan.clock = QStringLiteral("19:08");
            return plan;
        case 3:
            plan.size = QSize(1920, 1080);
            plan.game_window = QRectF(250, 50, 1520, 900);
            plan.scene = {QColor(6, 10, 36), QColor(36, 52, 110), QColor(24, 30, 60), QColor(30, 40, 52),
                          QColor(46, 58, 84), QColor(40, 42, 52), QColor(70, 76, 104), QColor(40, 44, 66),
                          QColor(120, 230, 255), true, QPointF(0.62, 0.16), 0.5, 0.56, true, Highlight::glow, 303};
            plan.menu_at = QPointF(30, 90);
            plan.menu = entries({{"不掉血", true}, {"人物透视", true}, {"高亮透视", true}, {"飞天穿墙", true},
                                 {"幽灵显鬼", false}, {"切换背包", false}, {"无视闪光", false}});
            plan.selected_row = 3;
            plan.accent = QColor(142, 36, 170);
            plan.wallpaper_top = QColor(12, 18, 40);
            plan.wallpaper_bottom = QColor(40, 30, 80);
            plan.clock = QStringLiteral("23:41");
            return plan;
        default:
            // Any index other than 1 to 3 throws, and draw_screenshot passes the exception on to
            // its caller.
            throw std::invalid_argument("there are three screenshots");
    }
}

void draw_wallpaper(QPainter& p, const ShotPlan& plan) {
    const QRectF all(QPointF(0, 0), QSizeF(plan.size));
    QLinearGradient g(all.topLeft(), all.bottomRight());
    g.setColorAt(0, plan.wallpaper_top);
    g.setColorAt(1, plan.wallpaper_bottom);
    p.fillRect(all, g);
    p.setRenderHint(QPainter::Antialiasing);
    // A faint white glow centred 70 % across and 60 % down fades to clear over a radius of 70 % of
    // the height.
    QRadialGradient bloom(QPointF(all.width() * 0.7, all.height() * 0.6), all.height() * 0.7);
    bloom.setColorAt(0, QColor(255, 255, 255, 40));
    bloom.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(all, bloom);
    // Desktop icons down the left edge.
    const QString names[] = {QStringLiteral("此电脑"), QStringLiteral("回收站"), QStringLiteral("浏览器"),
                             QStringLiteral("游戏启动器"), QStringLiteral("功能面板")};
    const QColor colours[] = {QColor(66, 165, 245), QColor(176, 190, 197), QColor(38, 166, 154), QColor(255, 167, 38),
                              QColor(171, 71, 188)};
    // Icons sit 110 px apart from y 30, so the fifth ends at y 526 (30 + 4 · 110 + 56).
    for (int i = 0; i < 5; ++i) {
        const QRectF icon(30, 30 + i * 110, 56, 56);
        p.setPen(Qt::NoPen);
        p.setBrush(colours[i]);
        p.drawRoundedRect(icon, 10, 10);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawRoundedRect(icon.adjusted(14, 14, -14, -14), 4, 4);
        // The label is roughly centred by assuming about 14 px per character at this size. A
        // three-character name starts 21 px left of the icon's centre.
        draw_text(p, names[i], cjk_font(14, false), QPointF(icon.center().x() - 7 * names[i].size(), icon.bottom() + 22),
                  Qt::white);
    }
}

void draw_window_frame(QPainter& p, QRectF frame, const QString& title) {
    p.setPen(Qt::NoPen);
    // The shadow is the whole frame shifted 6 px down. The title bar and the game view later cover
    // it except for a strip below the window.
    p.fillRect(frame.translated(0, 6), QColor(0, 0, 0, 60));
    p.fillRect(QRectF(frame.left(), frame.top(), frame.width(), kTitleHeight), QColor(32, 34, 40));
    draw_text(p, title, cjk_font(16, false), QPointF(frame.left() + 46, frame.top() + 23), QColor(230, 230, 230));
    p.setBrush(QColor(255, 167, 38));
    p.drawRoundedRect(QRectF(frame.left() + 12, frame.top() + 7, 20, 20), 4, 4);
    p.setPen(QPen(QColor(220, 220, 220), 1.5));
    const qreal r = frame.right();
    // Caption glyphs sit at fixed offsets from the right edge: a dash, a square, then a cross
    // drawn as two lines.
    p.drawLine(QPointF(r - 130, frame.top() + 17), QPointF(r - 116, frame.top() + 17));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r - 80, frame.top() + 11, 12, 12));
    p.drawLine(QPointF(r - 30, frame.top() + 11), QPointF(r - 18, frame.top() + 23));
    p.drawLine(QPointF(r - 30, frame.top() + 23), QPointF(r - 18, frame.top() + 11));
}

void draw_taskbar(QPainter& p, const ShotPlan& plan) {
    const QRectF bar(0, plan.size.height() - kTaskbarHeight, plan.size.width(), kTaskbarHeight);
    p.fillRect(bar, QColor(20, 22, 28, 235));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 160, 255));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(bar.left() + 16 + (i % 2) * 11, bar.top() + 13 + (i / 2) * 11, 9, 9));
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawRoundedRect(QRectF(bar.left() + 60, bar.top() + 9, 260, 30), 15, 15);
    draw_text(p, QStringLiteral("搜索"), cjk_font(15, false), QPointF(bar.left() + 80, bar.top() + 30), QColor(200, 200, 200));
    const QColor apps[] = {QColor(255, 202, 40), QColor(38, 166, 154), QColor(255, 167, 38), QColor(171, 71, 188)};
    for (int i = 0; i < 4; ++i) {
        const QRectF icon(bar.left() + 350 + i * 52, bar.top() + 8, 32, 32);
        p.setBrush(apps[i]);
        p.drawRoundedRect(icon, 6, 6);
        // Only the third app gets an underline, 4 px above the bar's bottom edge.
        if (i == 2) p.fillRect(QRectF(icon.left() + 6, bar.bottom() - 4, 20, 3), QColor(120, 190, 255));
    }
    // Fixed offsets from the right edge place the clock and, below it, the date.
    draw_text(p, plan.clock, cjk_font(16, false), QPointF(bar.right() - 70, bar.top() + 22), Qt::white);
    draw_text(p, QStringLiteral("2024/3/16"), cjk_font(13, false), QPointF(bar.right() - 82, bar.top() + 40),
              QColor(220, 220, 220));
}

}  // namespace

QImage draw_screenshot(int index) {
    const ShotPlan plan = plan_for(index);
    // The image has no alpha channel, which matches the rgb colour type main chooses for
    // screenshots.
    QImage image(plan.size, QImage::Format_RGB32);
    QPainter p(&image);
    draw_wallpaper(p, plan);
    draw_window_frame(p, plan.game_window, QStringLiteral("战场前线 - 客户端"));
    // The game view is the frame minus its title bar.
    const QRectF view(plan.game_window.left(), plan.game_window.top() + kTitleHeight, plan.game_window.width(),
                      plan.game_window.height() - kTitleHeight);
    const std::vector<Opponent> opponents = draw_game_scene(p, view, plan.scene);
    // The clip keeps the overlays, HUD and menu inside the view. It is restored before the taskbar
    // so the taskbar is not clipped.
    p.save();
    p.setClipRect(view);
    draw_highlights(p, opponents, plan.scene.highlight);
    // The HUD's seed is derived from the scene's, for example 108 for the first screenshot, so it
    // stays fixed for each screenshot.
    draw_hud(p, view, plan.scene.seed + 7);
    // menu_at is relative to the view, so it is added to the view's top-left corner.
    draw_feature_menu(p, view.topLeft() + plan.menu_at, QStringLiteral("功能菜单  v2.3"), plan.menu, plan.selected_row,
                      plan.accent);
    p.restore();
    draw_taskbar(p, plan);
    return image;
}

}  // namespace picture_tools
