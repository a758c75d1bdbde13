// Yardsticks for start-up. bench/run.sh times each from exec to first paint exactly as it times
// the program.
//
//   reference_window            the least a Qt program can do to put a window like the main window
//                               on the screen: a frameless translucent 557 x 372 widget that paints
//                               one opaque fill;
//   reference_window --framed   the least it can do to put up a window like the second one: a
//                               framed 708 x 452 window with the same title and the same two-line
//                               Chinese button in the same font, which pays for the window
//                               manager's frame and for loading the CJK font, as the program must.

#include <cstring>

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include "assets/texts.h"

namespace {

// Neither the root colour of the bench desktop nor black, so that the probe can tell it apart.
const QColor kFill(200, 60, 120);

class FilledWindow final : public QWidget {
public:
    explicit FilledWindow(bool framed) : QWidget(nullptr, framed ? Qt::Window : Qt::Window | Qt::FramelessWindowHint) {
        if (framed) {
            setWindowTitle(QStringLiteral("效果图   需要加群"));
            setFixedSize(708, 452);
            auto* button = new QPushButton(QString::fromUtf8(texts::invite_button_text), this);
            button->setGeometry(464, 296, 120, 40);
        } else {
            setAttribute(Qt::WA_TranslucentBackground);
            setWindowTitle(QStringLiteral("bench reference window"));
            setFixedSize(557, 372);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), kFill);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool framed = argc > 1 && std::strcmp(argv[1], "--framed") == 0;
    QApplication application(argc, argv);
    if (framed) {
        // The program's own font choice: the simplified Chinese face first, by name.
        QFont font = QApplication::font();
        font.setFamilies({QStringLiteral("Noto Sans CJK SC"), font.family()});
        QApplication::setFont(font);
    }
    FilledWindow window(framed);
    window.show();
    return application.exec();
}
