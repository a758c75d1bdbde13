// The yardstick for start-up: the least a Qt program can do to put a window like the main window
// on the screen, a frameless translucent 557 x 372 widget that paints one opaque fill. bench/run.sh
// times it from exec to first paint exactly as it times the program.

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

// Neither the root colour of the bench desktop nor black, so that the probe can tell it apart.
const QColor kFill(200, 60, 120);

class FilledWindow final : public QWidget {
public:
    FilledWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_TranslucentBackground);
        setWindowTitle(QStringLiteral("bench reference window"));
        setFixedSize(557, 372);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), kFill);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    FilledWindow window;
    window.show();
    return application.exec();
}
