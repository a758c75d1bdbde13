#include "platform/kit/label_control.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

#include "platform/kit/device_pixels.h"

namespace kit {

namespace {

const QColor kTextColour(0, 96, 192, 254);
const QColor kHaloColour(255, 255, 255, 235);
// The halo is the text shrunk by this factor and stretched back, which blurs it.
constexpr int kSpreadFactor = 4;
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

// Draws in logical pixels; an image with a device pixel ratio above 1 gets the glyphs rendered at
// its own resolution.
void draw_text(QImage& image, const QString& text, const QColor& colour) {
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(label_font());
    p.setPen(colour);
    p.drawText(QRectF(QPointF(0, 0), image.deviceIndependentSize()), kTextFlags, text);
}

}  // namespace

QFont label_font() {
    QFont font;
    font.setFamilies({QStringLiteral("极影毁片荧圆"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(20);
    font.setBold(true);
    // Anti-aliased and fitted to the pixel grid.
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QImage render_glowing_text(const QString& text, QSize box, qreal ratio) {
    if (!QGuiApplication::instance())
        qFatal("The skin kit draws label text and needs a QGuiApplication; create one before loading a window.");

    QImage result(device_size(box, ratio), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    if (text.isEmpty() || box.isEmpty()) return result;

    // The layout is in logical pixels, as at ratio 1, so that the lines break alike at any ratio.
    const QRect layout = QFontMetrics(label_font()).boundingRect(QRect(QPoint(0, 0), box), kTextFlags, text);
    if (layout.isEmpty()) return result;
    const QSize glow_size = device_size(layout.size(), ratio);

    // (a) the text in the halo colour, in an image of the text's layout size;
    QImage glow(glow_size, QImage::Format_ARGB32_Premultiplied);
    glow.setDevicePixelRatio(ratio);
    glow.fill(Qt::transparent);
    draw_text(glow, text, kHaloColour);
    // (b) shrunk to a quarter of its logical size and stretched back, which spreads it into a
    // soft halo as wide at every ratio;
    const QSize small(std::max(1, layout.width() / kSpreadFactor), std::max(1, layout.height() / kSpreadFactor));
    glow = glow.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
               .scaled(glow_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    glow.setDevicePixelRatio(ratio);
    // (c) the text itself over the halo;
    draw_text(glow, text, kTextColour);
    // (d) at the text's place in the box, pixel for pixel.
    glow.setDevicePixelRatio(1);
    QPainter p(&result);
    p.drawImage(to_device(layout.topLeft(), ratio), glow);
    return result;
}

LabelControl::LabelControl(Canvas& canvas, const rt::ControlDescription& description)
    : KitControl(canvas, description), text_(QString::fromUtf8(description.text ? description.text : "")) {}

void LabelControl::prepare() { rendered_ = render_glowing_text(text_, box().size(), canvas_.pixel_ratio()); }

void LabelControl::paint(QPainter& painter, const QRect& area) const {
    draw_part(painter, rendered_, QPoint(0, 0), area);
}

}  // namespace kit
