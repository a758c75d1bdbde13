#pragma once
// The label: blue text with a soft white glow, centred in its box. Labels never change their text,
// so the whole look is drawn once, when the window is first shown: loading the font and drawing the
// glow are among the costliest steps of building a window.

#include <QFont>
#include <QString>

#include "platform/kit/kit_control.h"

namespace kit {

class LabelControl final : public KitControl {
public:
    LabelControl(Canvas& canvas, const rt::ControlDescription& description);

    void prepare() override;
    void paint(QPainter& painter, const QRect& area) const override;

private:
    QString text_;
    QImage rendered_;
};

// The labels' font: the skin's rounded face, or the Simplified Chinese Noto face where it is not
// installed (a generic fallback would pick Japanese glyph forms for the Han characters).
QFont label_font();

// Draws `text` centred in a transparent image of `box` size (logical) at `ratio` device pixels per
// logical pixel, glow included. The image itself has a device pixel ratio of 1.
QImage render_glowing_text(const QString& text, QSize box, qreal ratio = 1);

}  // namespace kit
