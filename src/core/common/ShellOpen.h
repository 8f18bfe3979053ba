#pragma once

#include <QString>

#include <functional>

// Hands a web address, a "mailto:" address or a document path to the desktop, which opens it
// with the user's program for it. Returns nothing and reports nothing.
class TMisc
{
public:
    // sCommand may be enclosed in double quotes by the caller.
    static void Open(const QString &sCommand);

    // The address Open would hand to the desktop, after the quotes are removed.
    static QString targetUrl(const QString &sCommand);

    // "mailto:" and an address encoded so that it can only be an address.
    static QString mailAddress(const QString &address);

    // Replaces the desktop for tests; an empty function restores it.
    static void setHandlerForTesting(std::function<void(const QString &)> handler);
};
