#include "platform/qt/message_boxes.h"

#include <QMessageBox>

namespace qtb {

namespace {

QMessageBox::Icon icon_of(platform::BoxIcon icon) {
    switch (icon) {
        case platform::BoxIcon::stop:
            return QMessageBox::Critical;
        case platform::BoxIcon::information:
            return QMessageBox::Information;
        case platform::BoxIcon::none:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessageBoxes::~MessageBoxes() {
    delete_dismissed();
    for (auto& [id, box] : open_) delete box;
}

int MessageBoxes::show(const platform::MessageBoxSpec& spec) {
    const int id = next_id_++;
    // Texts may come with CR LF line breaks; a lone CR would show as a stray glyph.
    QString text = QString::fromStdString(spec.text);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    auto* box = new QMessageBox(icon_of(spec.icon), QString::fromStdString(spec.caption), text, QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    // OK, Enter, Esc and the close box all end up here.
    QObject::connect(box, &QMessageBox::finished, box, [this, id, box] {
        if (!open_.erase(id)) return;
        dismissed_.push_back(box);
        platform::Message dismissed;
        dismissed.kind = platform::MessageKind::box_dismissed;
        dismissed.box = id;
        dismissed.result = 0;
        outbox_.post(std::move(dismissed));
    });
    open_.emplace(id, box);
    // show(), not exec() or open(): exec() would run a loop of its own, and open() makes the box
    // window-modal, which with no owner blocks nothing.
    box->show();
    return id;
}

void MessageBoxes::destroyed_outside(std::uint32_t native_id) {
    for (const auto& [id, box] : open_) {
        if (static_cast<std::uint32_t>(box->internalWinId()) != native_id) continue;
        // As if its button had been pressed: the box reports its dismissal and is deleted later.
        // done() takes it out of open_, so the loop ends here.
        QMessageBox* dismissed = box;
        dismissed->done(0);
        return;
    }
}

void MessageBoxes::delete_dismissed() {
    std::vector<QMessageBox*> boxes;
    boxes.swap(dismissed_);
    for (QMessageBox* box : boxes) delete box;
}

}  // namespace qtb
