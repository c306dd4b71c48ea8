/*
 * Parses the trimmed text strictly as a URL and requires a listed scheme and a host.
 */
#include "windows/pickers/NetworkAddress.h"

#include <QUrl>

namespace tovix {

bool IsServerAddress(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() && kServerAddressSchemes.contains(url.scheme(), Qt::CaseInsensitive) &&
           !url.host().isEmpty();
}

}  // namespace tovix
