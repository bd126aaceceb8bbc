/*
 * Checks web addresses and opens them, either with an installed opener or, while none is
 * installed, with the desktop's handler.
 */
#include "app/UrlOpener.h"

#include <QDesktopServices>
#include <QString>

namespace pellisca::app {

namespace {

UrlOpenFunction& CurrentOpener() {
    // Created on first use and shared by SetUrlOpener and OpenUrl; it starts empty.
    static UrlOpenFunction opener;
    return opener;
}

} // namespace

bool IsWebAddress(std::string_view text) {
    QString address = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    if (!address.startsWith("http://", Qt::CaseInsensitive) &&
        !address.startsWith("https://", Qt::CaseInsensitive)) {
        return false;
    }
    QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

UrlOpenFunction SetUrlOpener(UrlOpenFunction opener) {
    UrlOpenFunction previous = std::move(CurrentOpener());
    CurrentOpener() = std::move(opener);
    return previous;
}

bool OpenUrl(const QUrl& url) {
    if (CurrentOpener()) {
        return CurrentOpener()(url);
    }
    return QDesktopServices::openUrl(url);
}

} // namespace pellisca::app
