#include "banners.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <functional>

#include "banner_art.h"
#include "painting.h"

namespace picture_tools {
namespace {

struct BannerTheme {
    QColor deep;    // bottom-left of the background
    QColor bright;  // top-right of the background
    QColor accent;  // tag, button and sparkles
    QString tag;
    QString headline;
    QString subtitle;
    QString button;
    std::uint64_t seed;
    int sparkles;
    // A left-to-right background without the glow repeats every row and compresses far better
    // than a diagonal one; the smallest banner file needs that.
    bool flat;
    std::function<void(QPainter&, QRectF)> art;
};

BannerTheme theme_for(Banner which) {
    switch (which) {
        case Banner::slide_1:
            return {QColor(8, 38, 110), QColor(30, 136, 229), QColor(77, 208, 225), QStringLiteral("全新上线"),
                    QStringLiteral("透视 · 无敌 · 飞天"), QStringLiteral("全新功能面板  一键掌控全场"),
                    QStringLiteral("立即体验"), 0x51DE01, 60, false, draw_scope_art};
        case Banner::slide_2:
            return {QColor(6, 84, 58), QColor(46, 204, 113), QColor(212, 245, 90), QStringLiteral("功能面板"),
                    QStringLiteral("一键开启 全部功能"), QStringLiteral("十二项功能  随开随关  即时生效"),
                    QStringLiteral("马上开启"), 0x51DE02, 40, false, draw_switches_art};
        case Banner::group:
            return {QColor(183, 28, 28), QColor(255, 143, 0), QColor(255, 213, 79), QStringLiteral("官方交流群"),
                    QStringLiteral("新群已开 欢迎加入"), QStringLiteral("点击横幅查看群号"),
                    QStringLiteral("点击查看"), 0x51DE03, 70, false, draw_group_art};
        case Banner::slide_4:
            break;
    }
    return {QColor(49, 27, 146), QColor(142, 36, 170), QColor(244, 143, 177), QStringLiteral("版本公告"),
            QStringLiteral("持续更新 稳定不掉线"), QStringLiteral("每周维护  版本同步  安全稳定"),
            QStringLiteral("了解详情"), 0x51DE04, 20, true, draw_shield_art};
}

void draw_background(QPainter& p, const BannerTheme& t, QRectF box) {
    QLinearGradient base(t.flat ? box.topLeft() : box.bottomLeft() , box.topRight());
    base.setColorAt(0, t.deep);
    base.setColorAt(1, t.bright);
    p.fillRect(box, base);

    // A wide glow behind the picture on the right pulls the eye there.
    if (!t.flat) {
    QRadialGradient glow(QPointF(box.width() * 0.78, box.height() * 0.45), box.height() * 0.9);
    QColor centre = t.accent;
    centre.setAlpha(110);
    glow.setColorAt(0, centre);
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(box, glow);
    }

    // Diagonal light bands.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        const qreal x = 180 + i * 70;
        QPainterPath band;
        band.moveTo(x, 0);
        band.lineTo(x + 26 + i * 8, 0);
        band.lineTo(x - 60 + i * 8, box.height());
        band.lineTo(x - 86, box.height());
        band.closeSubpath();
        p.fillPath(band, QColor(255, 255, 255, 18 - i * 4));
    }

    // Large soft rings.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 28), 14));
    p.drawEllipse(QPointF(box.width() - 40, -10), 90, 90);
    p.setPen(QPen(QColor(255, 255, 255, 20), 6));
    p.drawEllipse(QPointF(30, box.height() + 20), 70, 70);

    Scatter scatter(t.seed);
    for (int i = 0; i < t.sparkles; ++i) {
        const QPointF at(scatter.uniform(0, box.width()), scatter.uniform(0, box.height()));
        const qreal r = scatter.uniform(0.8, 2.6);
        QColor c = i % 3 == 0 ? t.accent : QColor(255, 255, 255);
        c.setAlpha(scatter.integer(60, 200));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(at, r, r);
    }
}

// The largest size up to `preferred` at which `text` fits in `width`.
QFont fitted_font(const QString& text, int preferred, qreal width, bool bold) {
    for (int size = preferred; size > 12; --size) {
        const QFont font = cjk_font(size, bold);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width) return font;
    }
    return cjk_font(12, bold);
}

void draw_texts(QPainter& p, const BannerTheme& t) {
    p.setRenderHint(QPainter::Antialiasing);
    const QFont tag_font = cjk_font(14, true);
    const qreal tag_width = QFontMetricsF(tag_font).horizontalAdvance(t.tag) + 22;
    p.setPen(Qt::NoPen);
    p.setBrush(t.accent);
    p.drawRoundedRect(QRectF(28, 20, tag_width, 24), 12, 12);
    draw_text(p, t.tag, tag_font, QPointF(39, 37), t.deep);

    const QFont headline_font = fitted_font(t.headline, 42, 350, true);
    QLinearGradient fill(0, 52, 0, 96);
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(1, QColor(255, 244, 214));
    // The flat style keeps to solid colours, shadow included.
    draw_headline(p, t.headline, headline_font, QPointF(28, 94), t.flat ? QBrush(Qt::white) : QBrush(fill),
                  t.deep.darker(130), 5, t.flat ? QColor(0, 0, 0, 0) : QColor(0, 0, 0, 150));

    const QFont subtitle_font = fitted_font(t.subtitle, 18, 340, false);
    draw_text(p, t.subtitle, subtitle_font, QPointF(30, 124), QColor(255, 255, 255, 235));

    const QFont button_font = cjk_font(15, true);
    const QRectF button(30, 136, QFontMetricsF(button_font).horizontalAdvance(t.button) + 48, 28);
    QLinearGradient button_fill(button.topLeft(), button.bottomLeft());
    button_fill.setColorAt(0, t.accent.lighter(115));
    button_fill.setColorAt(1, t.accent.darker(110));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    p.setBrush(button_fill);
    p.drawRoundedRect(button, 14, 14);
    draw_text(p, t.button + QStringLiteral(" ›"), button_font, QPointF(button.left() + 18, button.top() + 20),
              t.deep.darker(140));
}

}  // namespace

QImage draw_banner(Banner which) {
    const BannerTheme theme = theme_for(which);
    QImage image(kBannerWidth, kBannerHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        const QRectF box(0, 0, kBannerWidth, kBannerHeight);
        draw_background(p, theme, box);
        theme.art(p, QRectF(372, 14, 168, 134));
        draw_texts(p, theme);
    }
    QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    round_top_corners(straight, kBannerCornerRadius);
    return straight;
}

}  // namespace picture_tools
