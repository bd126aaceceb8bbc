#pragma once

#include <QUrl>
#include <functional>
#include <string_view>

namespace pellisca::app {

// True for an "http://" or "https://" address (any letter case) with a host.
// Model files come from anywhere; nothing else is handed to the desktop.
bool IsWebAddress(std::string_view text);

// Every address the program hands to the desktop goes through here, so tests
// can record instead of launching a browser. An opener returns false when
// nothing could open the address (no browser).
using UrlOpenFunction = std::function<bool(const QUrl&)>;
// Installs a new opener and returns the previous one; an empty function
// restores the desktop's handler.
UrlOpenFunction SetUrlOpener(UrlOpenFunction opener);
bool OpenUrl(const QUrl& url);

} // namespace pellisca::app
