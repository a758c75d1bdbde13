#include "platform/kit/label_control.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

namespace kit {

namespace {

const QColor kTextColour(0, 96, 192, 254);
const QColor kHaloColour(255, 255, 255, 235);
// The halo is the text shrunk by this factor and stretched back, which blurs it.
constexpr int kSpreadFactor = 4;
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

void draw_text(QImage& image, const QString& text, const QColor& colour) {
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(label_font());
    p.setPen(colour);
    p.drawText(image.rect(), kTextFlags, text);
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

QImage render_glowing_text(const QString& text, QSize box) {
    if (!QGuiApplication::instance())
        qFatal("The skin kit draws label text and needs a QGuiApplication; create one before loading a window.");

    QImage result(box, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    if (text.isEmpty() || box.isEmpty()) return result;

    const QRect layout = QFontMetrics(label_font()).boundingRect(QRect(QPoint(0, 0), box), kTextFlags, text);
    if (layout.isEmpty()) return result;

    // (a) the text in the halo colour, in an image of the text's layout size;
    QImage glow(layout.size(), QImage::Format_ARGB32_Premultiplied);
    glow.fill(Qt::transparent);
    draw_text(glow, text, kHaloColour);
    // (b) shrunk to a quarter and stretched back, which spreads it into a soft halo;
    const QSize small(std::max(1, layout.width() / kSpreadFactor), std::max(1, layout.height() / kSpreadFactor));
    glow = glow.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
               .scaled(layout.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // (c) the text itself over the halo;
    draw_text(glow, text, kTextColour);
    // (d) at the text's place in the box.
    QPainter p(&result);
    p.drawImage(layout.topLeft(), glow);
    return result;
}

LabelControl::LabelControl(Canvas& canvas, const rt::ControlDescription& description)
    : KitControl(canvas, description), text_(QString::fromUtf8(description.text ? description.text : "")) {}

void LabelControl::prepare() { rendered_ = render_glowing_text(text_, box().size()); }

void LabelControl::paint(QPainter& painter, const QRect& area) const {
    draw_part(painter, rendered_, QPoint(0, 0), area);
}

}  // namespace kit
