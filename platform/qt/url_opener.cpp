#include "platform/qt/url_opener.h"

#include <atomic>
#include <cstdio>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

namespace qtb {

bool open_with_desktop_opener(const QUrl& url) {
    // Looked up at every call: PATH may change, and the lookup costs little next to a browser.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        static std::atomic<bool> said{false};
        if (!said.exchange(true))
            std::fputs("showcase-panel: cannot open web addresses: xdg-open is not on PATH\n", stderr);
        return false;
    }
    return QProcess::startDetached(opener, {url.toString(QUrl::FullyEncoded)});
}

}  // namespace qtb
