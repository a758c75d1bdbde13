#include "platform/qt/framed_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTextLayout>

#include "platform/pictures/picture_qimage.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/x11_support.h"

namespace qtb {

namespace {

constexpr Qt::WindowFlags kFramedFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

// Push buttons break lines only at line breaks. A line too long for the button is wrapped here,
// at word boundaries where there are any, as the system's multi-line buttons do, as long as the
// wrapped lines still fit the button's height: cut-off lines would be worse than a line that
// runs to the button's edges, which is what a font wider than the one the button was laid out
// for would otherwise give.
QString button_text(const QString& text, const QFont& font, QSize room) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(room.width());
            lines << line.mid(l.textStart(), l.textLength()).trimmed();
        }
        layout.endLayout();
    }
    const int height = static_cast<int>(lines.size()) * QFontMetrics(font).lineSpacing();
    return height <= room.height() ? lines.join(QLatin1Char('\n')) : text;
}

QRect to_qrect(const platform::Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

}  // namespace

FramedWindow::FramedWindow(platform::NativeWindow id, const platform::NativeWindowSpec& spec, MessageOutbox& outbox)
    : QWidget(nullptr, kFramedFlags),
      id_(id),
      outbox_(outbox),
      outer_(to_qrect(spec.outer)),
      owned_(spec.owned_by_hidden_owner),
      esc_closes_(spec.esc_closes) {
    setWindowTitle(QString::fromStdString(spec.title));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    if (owned_) setWindowModality(Qt::ApplicationModal);
    // Until the manager has said how thick its frame is, the client takes the whole outer size.
    place_for_frame(QMargins());
    // The manager is asked about its frame before the controls are made, so that its answer has
    // come by the time the window is shown instead of holding up the show. The question needs
    // the native window, which on X11 may as well be made now; its fixed size is set first,
    // because the manager frames a window that cannot be resized differently (openbox draws no
    // resize grips, so the bottom edge is thinner).
    if (x11::available()) frame_asked_ = x11::ask_frame_extents(static_cast<std::uint32_t>(winId()));
    add_controls(spec);
}

void FramedWindow::add_controls(const platform::NativeWindowSpec& spec) {
    QPushButton* first_button = nullptr;
    for (const platform::NativeControlSpec& control : spec.controls) {
        const QRect place = to_qrect(control.place);
        if (control.kind == platform::NativeControlKind::push_button) {
            auto* button = new QPushButton(this);
            // Neither default nor auto-default: Enter must not click it.
            button->setAutoDefault(false);
            button->setDefault(false);
            button->setGeometry(place);
            const int frame = 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            const QSize room(place.width() - frame - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin),
                             place.height() - frame);
            button->setText(button_text(QString::fromStdString(control.text), button->font(), room));
            const std::uint32_t number = control.number;
            connect(button, &QPushButton::clicked, this, [this, number] {
                platform::Message clicked;
                clicked.kind = platform::MessageKind::control_clicked;
                clicked.window = id_;
                clicked.control = number;
                outbox_.post(std::move(clicked));
            });
            if (!first_button) first_button = button;
        } else {
            // Waits for the picture if a worker is still decoding it.
            auto* box = new PictureBox(this, id_, control.number, pictures::to_qimage(control.picture), outbox_);
            box->setGeometry(place);
        }
    }
    // Whenever the window gets the focus it goes on to the button, the one control that takes it.
    if (first_button) {
        setFocusProxy(first_button);
        first_button->setFocus();
    }
}

void FramedWindow::place_for_frame(const QMargins& frame) {
    assumed_frame_ = frame;
    setFixedSize(outer_.width() - frame.left() - frame.right(), outer_.height() - frame.top() - frame.bottom());
    // Qt takes a top-level's position as its frame's only before the native window exists or
    // once the window has been framed; in between (created, not yet shown) it places the client.
    const bool placing_client = testAttribute(Qt::WA_WState_Created) && !isVisible();
    move(placing_client ? outer_.topLeft() + QPoint(frame.left(), frame.top()) : outer_.topLeft());
}

void FramedWindow::show_first_time(const std::function<std::uint32_t()>& owner) {
    shown_before_ = true;
    const auto window = static_cast<std::uint32_t>(winId());
    if (frame_asked_) {
        if (auto frame = x11::asked_frame_extents(window)) place_for_frame(*frame);
    }
    if (owned_) x11::add_skip_taskbar_state(window);
    show();
    correct_for_actual_frame();
    // Qt removes WM_TRANSIENT_FOR from ordinary windows when it maps them, so the owner is set
    // after show(); the manager picks the change up from the property notification.
    if (owned_) x11::set_transient_for(window, owner());
}

// The manager's frame is known for sure only once it has framed the window, and no event says
// when that is. The check is made right after showing and again on the window's first moves,
// paints and activations until a frame has been seen; if it differs from the one the size was
// computed for, the window is corrected once.
bool FramedWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            correct_for_actual_frame();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void FramedWindow::correct_for_actual_frame() {
    if (frame_checked_ || !isVisible()) return;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QMargins actual(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                          frame.bottom() - client.bottom());
    if (actual.isNull()) return;  // not framed yet
    frame_checked_ = true;
    if (actual == assumed_frame_) return;
    place_for_frame(actual);
}

void FramedWindow::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
    if (event->key() == Qt::Key_Escape && plain && esc_closes_) {
        platform::Message close;
        close.kind = platform::MessageKind::close_requested;
        close.window = id_;
        outbox_.post(std::move(close));
    }
    // Enter and everything else do nothing here; accepting keeps them from going further.
    event->accept();
}

// The close box, Alt+F4 and the window menu only ask: the run time closes the window.
void FramedWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    platform::Message close;
    close.kind = platform::MessageKind::close_requested;
    close.window = id_;
    outbox_.post(std::move(close));
}

}  // namespace qtb
