#pragma once
// The skins of the switch, the indicator dot and the two face buttons, each look drawn once per
// pixel ratio and shared by every control of its kind, so that a change of look costs one small
// image copy.

#include <QImage>
#include <QPoint>

#include "platform/kit/kit_control.h"

namespace kit {

// The pictures of one kind of skinned control, by mark and mouse look.
class SkinSet {
public:
    const QImage& picture(bool marked, MouseLook look) const {
        return pictures_[marked ? 1 : 0][static_cast<int>(look)];
    }
    void set(bool marked, MouseLook look, const QImage& picture) {
        pictures_[marked ? 1 : 0][static_cast<int>(look)] = picture;
    }
    // Where the picture's top left corner stands within the control, in logical pixels.
    QPoint offset;

private:
    QImage pictures_[2][3];
};

// Which skin a control wears, named before any skin is drawn.
enum class SkinKind { switch_skin, dot, red_button, yellow_button };

class SkinLooks {
public:
    // The skins drawn at `ratio` device pixels per logical pixel, built on first use and kept
    // for the life of the process.
    static const SkinLooks& at(qreal ratio);

    const SkinSet& of(SkinKind kind) const;

    SkinSet switch_skin;
    SkinSet dot_skin;
    SkinSet red_button_skin;
    SkinSet yellow_button_skin;

private:
    explicit SkinLooks(qreal ratio);
};

}  // namespace kit
