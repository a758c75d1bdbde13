#include "platform/kit/kit_window.h"

#include <QPainter>

#include "platform/kit/device_pixels.h"
#include "platform/kit/label_control.h"
#include "platform/kit/passing_thread.h"
#include "platform/kit/picture_panel.h"
#include "platform/kit/skin_looks.h"
#include "platform/kit/skinned_control.h"

namespace kit {

namespace {

// The window skin, whose frame the layered window already is, and any control of a kind the kit
// does not draw: it shows nothing and takes no input.
class InertControl final : public KitControl {
public:
    using KitControl::KitControl;
    bool takes_input() const override { return false; }
    void paint(QPainter&, const QRect&) const override {}
};

qreal window_ratio(rt::WindowHost& host) {
    const double ratio = host.backend().pixel_ratio(host.native_window());
    return ratio > 0 ? ratio : 1.0;
}

}  // namespace

// The ratio is known before any control is made, so that pictures decoded ahead have the size
// they will be shown at.
KitWindow::KitWindow(rt::WindowHost& host, const rt::WindowDescription& description)
    : host_(host), size_(description.width, description.height), ratio_(window_ratio(host)) {}

KitWindow::~KitWindow() = default;

rt::Control& KitWindow::add_control(const rt::ControlDescription& description) {
    std::unique_ptr<KitControl> made;
    switch (description.kind) {
    case rt::ControlKind::kit_switch:
        made = std::make_unique<SkinnedControl>(*this, description, SkinKind::switch_skin);
        break;
    case rt::ControlKind::kit_dot:
        made = std::make_unique<SkinnedControl>(*this, description, SkinKind::dot);
        break;
    case rt::ControlKind::kit_face_button:
        made = std::make_unique<SkinnedControl>(*this, description, face_button_skin(description));
        break;
    case rt::ControlKind::kit_picture_panel:
        made = std::make_unique<PicturePanel>(*this, description, host_.pictures());
        break;
    case rt::ControlKind::kit_label:
        made = std::make_unique<LabelControl>(*this, description);
        break;
    default:
        made = std::make_unique<InertControl>(*this, description);
        break;
    }
    if (shown_) run_on_passing_thread([&made] { made->prepare(); });
    controls_.push_back(std::move(made));
    return *controls_.back();
}

// Labels are rendered here, once, and kept as pictures.
void KitWindow::window_showing() {
    if (shown_) return;
    shown_ = true;
    ratio_ = window_ratio(host_);
    prepare_controls();
    // Every pixel is written by the full repaint.
    surface_ = QImage(to_device(QRect(QPoint(0, 0), size_), ratio_).size(), QImage::Format_ARGB32_Premultiplied);
    paint_and_present(QRect(QPoint(0, 0), size_));
}

bool KitWindow::follow_pixel_ratio() {
    const qreal ratio = window_ratio(host_);
    if (ratio == ratio_) return false;
    ratio_ = ratio;
    prepare_controls();
    surface_ = QImage(to_device(QRect(QPoint(0, 0), size_), ratio_).size(), QImage::Format_ARGB32_Premultiplied);
    return true;
}

// On a passing thread, which takes the labels' font with it when it ends. This thread waits
// meanwhile, so nothing else touches the controls.
void KitWindow::prepare_controls() {
    run_on_passing_thread([this] {
        for (const auto& control : controls_) control->prepare();
    });
}

void KitWindow::repaint(const QRect& area) {
    // Writes made while the window is hidden show with the first full paint.
    if (!shown_) return;
    paint_and_present(follow_pixel_ratio() ? QRect(QPoint(0, 0), size_) : area);
}

// `area` is in logical pixels; what is painted and presented is the device pixels it covers.
void KitWindow::paint_and_present(const QRect& area) {
    const QRect dirty = to_device(area, ratio_) & surface_.rect();
    if (dirty.isEmpty()) return;
    {
        QPainter painter(&surface_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(dirty, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
            const QRect part = (*it)->device_box() & dirty;
            if (!part.isEmpty()) (*it)->paint(painter, part);
        }
    }
    const platform::SurfaceView view{reinterpret_cast<const std::uint32_t*>(surface_.constBits()), surface_.width(),
                                     surface_.height(), static_cast<int>(surface_.bytesPerLine() / 4), ratio_};
    host_.backend().present(host_.native_window(), view,
                            platform::Rect{dirty.x(), dirty.y(), dirty.width(), dirty.height()});
}

int KitWindow::index_at(QPoint point) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i]->takes_input() && controls_[i]->box().contains(point)) return static_cast<int>(i);
    return kNone;
}

const KitControl* KitWindow::control_at(QPoint point) const {
    const int index = index_at(point);
    return index == kNone ? nullptr : controls_[static_cast<std::size_t>(index)].get();
}

}  // namespace kit
