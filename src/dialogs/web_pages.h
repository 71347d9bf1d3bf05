#pragma once
// The program's own web pages, under the update site's address (Services/UpdateBaseUrl).
// Without an update site there is no web site either: the functions give an empty text and
// the windows show the links as plain text.
#include <QString>

#include "service/request.h"

namespace kelmora {

inline QString HomePageUrl(const ServiceAddresses& addresses) {
    return addresses.update.isEmpty() ? QString() : addresses.update + QStringLiteral("/kelmora/");
}

inline QString LanguageFilesPageUrl(const ServiceAddresses& addresses) {
    return addresses.update.isEmpty() ? QString() : addresses.update + QStringLiteral("/kelmora/languages.html");
}

}  // namespace kelmora
