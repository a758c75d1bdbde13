#pragma once
// A plain picture box of a framed window: its picture, already scaled to the box, over the
// window's background; a left press on it is reported with the position and the key state.

#include <cstdint>

#include <QImage>
#include <QWidget>

#include "platform/backend.h"
#include "platform/qt/message_outbox.h"

namespace qtb {

class PictureBox final : public QWidget {
public:
    PictureBox(QWidget* parent, platform::NativeWindow window, std::uint32_t number, QImage picture,
               MessageOutbox& outbox);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    platform::NativeWindow window_;
    std::uint32_t number_;
    QImage picture_;  // null when the picture could not be decoded: the background shows
    MessageOutbox& outbox_;
};

}  // namespace qtb
