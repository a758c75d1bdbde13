#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStyleHints>
#include <QUrl>

#include "platform/png/png_decode.h"
#include "platform/png/png_qimage.h"
#include "platform/qt/deadline_alarm.h"
#include "platform/qt/display_check.h"
#include "platform/qt/font_config_loader.h"
#include "platform/qt/framed_window.h"
#include "platform/qt/layered_window.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/outside_destruction.h"
#include "platform/qt/resource_limits.h"
#include "platform/qt/start_failure.h"
#include "platform/qt/url_opener.h"
#include "platform/qt/web_address.h"
#include "platform/qt/window_move.h"

namespace qtb {

QtBackend::QtBackend(int& argc, char** argv, const unsigned char* icon_png, std::size_t icon_size)
    : argc_(&argc),
      argv_(argv),
      icon_png_(icon_png ? QByteArray(reinterpret_cast<const char*>(icon_png), static_cast<qsizetype>(icon_size))
                         : QByteArray()) {}

QtBackend::~QtBackend() {
    for (auto& [id, window] : windows_) delete window.widget;
    windows_.clear();
    boxes_.reset();
    hidden_owner_.reset();
    mover_.reset();
    alarm_.reset();
}

void QtBackend::ensure_application() {
    if (boxes_) return;
    // Before Qt, so that a system without the alarm is told apart from one without a display.
    if (!alarm_) alarm_ = std::make_unique<DeadlineAlarm>();
    if (!QApplication::instance()) {
        if (std::optional<std::string> why = display_problem()) throw StartFailure(*why);
        if (std::optional<std::string> why = address_space_shortage()) throw StartFailure(*why);
        end_when_qt_is_starved();
        const FontConfigLoader fonts;
        application_ = std::make_unique<QApplication>(*argc_, argv_);
    }
    // Windows come and go at the run time's word, not Qt's.
    QApplication::setQuitOnLastWindowClosed(false);
    // The texts are Chinese. Asked for by a generic name, fontconfig draws Han characters from
    // the Japanese face, in Japanese forms; the simplified Chinese face is asked for by name
    // first, at the system's default size, and the default family stays for anything it lacks.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), font.family()});
    QApplication::setFont(font);
    if (!icon_png_.isEmpty()) {
        std::optional<png::Image> icon = png::decode(reinterpret_cast<const unsigned char*>(icon_png_.constData()),
                                                     static_cast<std::size_t>(icon_png_.size()));
        if (icon) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(png::to_qimage(std::move(*icon)))));
    }
    mover_ = std::make_unique<WindowMover>(outbox_);
    boxes_ = std::make_unique<MessageBoxes>(outbox_);
    outside_ = std::make_unique<OutsideDestruction>([this](std::uint32_t native_id) { destroyed_outside(native_id); });
    QApplication::instance()->installNativeEventFilter(outside_.get());
}

platform::Millis QtBackend::now() { return outbox_.now(); }

void QtBackend::wait(std::optional<platform::Millis> deadline, platform::MessageSink& sink) {
    ensure_application();
    boxes_->delete_dismissed();
    QApplication::processEvents(QEventLoop::AllEvents);
    // processEvents(WaitForMoreEvents) sleeps until some event arrives, whatever the deadline,
    // so the deadline is an event of its own: the alarm, set for the exact moment the clock
    // reaches it. Each pass blocks; none spins.
    const BackendClock& clock = outbox_.clock();
    if (deadline) alarm_->arm(clock.moment_of(*deadline));
    while (outbox_.empty() && !(deadline && BackendClock::read() >= clock.moment_of(*deadline)))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (deadline) alarm_->disarm();
    outbox_.hand_over(sink);
}

void QtBackend::poll(platform::MessageSink& sink) {
    ensure_application();
    boxes_->delete_dismissed();
    QApplication::processEvents(QEventLoop::AllEvents);
    outbox_.hand_over(sink);
}

platform::Size QtBackend::primary_screen_size() {
    ensure_application();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QSize size = screen->geometry().size();
    return {size.width(), size.height()};
}

int QtBackend::double_click_time() {
    ensure_application();
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

int QtBackend::double_click_distance() {
    ensure_application();
    return QGuiApplication::styleHints()->mouseDoubleClickDistance();
}

platform::NativeWindow QtBackend::create_window(const platform::NativeWindowSpec& spec) {
    ensure_application();
    const platform::NativeWindow id = next_window_++;
    Window window;
    if (spec.layered) {
        window.layered = new LayeredWindow(id, spec, outbox_, *mover_);
        window.widget = window.layered;
    } else {
        window.framed = new FramedWindow(id, spec, outbox_);
        window.widget = window.framed;
    }
    windows_.emplace(id, window);
    return id;
}

void QtBackend::destroy_window(platform::NativeWindow window) {
    const auto it = windows_.find(window);
    if (it == windows_.end()) return;
    QWidget* widget = it->second.widget;
    windows_.erase(it);
    mover_->abandon(widget);
    // Deleted at once, not later: the run time may sit in a nested loop for a long time, and Qt's
    // deferred deletion waits for the loop it was asked in. This runs from the run time's side,
    // never from inside one of the widget's own handlers, so deleting now is safe.
    widget->hide();
    delete widget;
}

void QtBackend::show_window(platform::NativeWindow window, platform::ShowCommand command) {
    const Window* w = find(window);
    if (!w || w->gone) return;
    QWidget* widget = w->widget;
    switch (command) {
        case platform::ShowCommand::normal:
            if (w->framed && !w->framed->shown_before()) {
                w->framed->show_first_time([this] { return hidden_owner(); });
            } else if (widget->isMinimized() || widget->isMaximized()) {
                widget->showNormal();
            } else {
                widget->show();
            }
            widget->raise();
            widget->activateWindow();
            break;
        case platform::ShowCommand::minimised:
            widget->showMinimized();
            break;
        case platform::ShowCommand::maximised:
            widget->showMaximized();
            break;
        case platform::ShowCommand::restore:
            widget->showNormal();
            break;
    }
}

platform::ShowState QtBackend::show_state(platform::NativeWindow window) {
    const Window* w = find(window);
    if (!w || w->gone || !w->widget->isVisible()) return platform::ShowState::hidden;
    if (w->widget->isMinimized()) return platform::ShowState::minimised;
    if (w->widget->isMaximized()) return platform::ShowState::maximised;
    return platform::ShowState::normal;
}

void QtBackend::move_window(platform::NativeWindow window, platform::Point top_left) {
    const Window* w = find(window);
    if (w && !w->gone) w->widget->move(top_left.x, top_left.y);
}

platform::Point QtBackend::window_position(platform::NativeWindow window) {
    const Window* w = find(window);
    if (!w) return {};
    const QPoint at = w->widget->pos();
    return {at.x(), at.y()};
}

void QtBackend::set_window_enabled(platform::NativeWindow window, bool enabled) {
    const Window* w = find(window);
    if (!w) return;
    w->widget->setEnabled(enabled);
    // A window destroyed from outside while it took no input (a message box was up) had its
    // close request ignored; it is asked again now that the window would take it.
    if (enabled && w->gone) post_close_request(window);
}

double QtBackend::pixel_ratio(platform::NativeWindow window) {
    const Window* w = find(window);
    return w ? w->widget->devicePixelRatioF() : 1.0;
}

void QtBackend::present(platform::NativeWindow window, const platform::SurfaceView& surface,
                        const platform::Rect& dirty) {
    const Window* w = find(window);
    if (w && w->layered && !w->gone) w->layered->present(surface, dirty);
}

void QtBackend::begin_window_move(platform::NativeWindow window, platform::Point press) {
    const Window* w = find(window);
    if (!w || !w->layered || w->gone) {
        // Nothing to move, but the run time waits for the end of the move all the same.
        platform::Message ended;
        ended.kind = platform::MessageKind::move_ended;
        ended.window = window;
        outbox_.post(std::move(ended));
        return;
    }
    LayeredWindow* layered = w->layered;
    const QPoint local(press.x, press.y);
    // The press's own global position is exact even if the window has moved since; mapping is
    // the fallback for a press the window no longer remembers.
    const QPoint global = layered->last_left_press() == local ? layered->last_left_press_global()
                                                              : layered->mapToGlobal(local);
    mover_->begin(layered, window, global, layered->left_button_down());
}

int QtBackend::show_message_box(const platform::MessageBoxSpec& spec) {
    ensure_application();
    return boxes_->show(spec);
}

bool QtBackend::open_url(const std::string& address) {
    const QUrl url = web_address(address);
    if (!url.isValid()) return false;
    return open_with_desktop_opener(url);
}

void QtBackend::end_process(int code) {
    exit_code_ = code;
    throw platform::ProcessEnded{code};
}

QWidget* QtBackend::widget(platform::NativeWindow window) const {
    const Window* w = find(window);
    return w ? w->widget : nullptr;
}

// Another program destroyed one of our windows: to the program that is the user closing it. A
// window asks to be closed, and the run time closes it as after its close box; a message box
// counts as dismissed. Nothing is drawn into, shown or moved on a dead window any more.
void QtBackend::destroyed_outside(std::uint32_t native_id) {
    for (auto& [id, window] : windows_) {
        if (static_cast<std::uint32_t>(window.widget->internalWinId()) != native_id) continue;
        if (window.gone) return;
        window.gone = true;
        // A move of the window can never see its release now.
        mover_->abandon(window.widget);
        post_close_request(id);
        return;
    }
    boxes_->destroyed_outside(native_id);
}

void QtBackend::post_close_request(platform::NativeWindow window) {
    platform::Message close;
    close.kind = platform::MessageKind::close_requested;
    close.window = window;
    outbox_.post(std::move(close));
}

const QtBackend::Window* QtBackend::find(platform::NativeWindow window) const {
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

// Modal windows belong to this window, which is never shown, so that they get no task-bar entry
// of their own.
std::uint32_t QtBackend::hidden_owner() {
    if (!hidden_owner_) {
        hidden_owner_ = std::make_unique<QWidget>(nullptr, Qt::Window);
        hidden_owner_->winId();
    }
    return static_cast<std::uint32_t>(hidden_owner_->winId());
}

}  // namespace qtb
