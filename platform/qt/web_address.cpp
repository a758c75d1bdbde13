/*
 * Parses the address in strict mode and returns it only when it is valid, names a host and uses
 * http or https; otherwise an empty QUrl.
 */
#include "platform/qt/web_address.h"

#include <QUrl>

namespace qtb {

QUrl web_address(const std::string& address) {
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

}  // namespace qtb
