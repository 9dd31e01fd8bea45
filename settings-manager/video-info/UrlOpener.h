#pragma once

#include <QByteArray>
#include <QString>

namespace quor::platform {
class Registry;
class Shell;
} // namespace quor::platform

namespace quor::videoinfo {

// Opens a web address the way the user's system says: with the browser
// registered under HKEY_CLASSES_ROOT\http\shell\open\command, or, when none
// is registered, with the desktop's "open". Only http and https addresses
// are opened; anything else (a local file, a script, a command) is refused.
// The address always travels as one argument of its own.
class UrlOpener {
public:
    UrlOpener(platform::Registry& registry, platform::Shell& shell);

    // Answers whether a program was started for url.
    bool openUrl(const QByteArray& url) const;

    static bool isWebAddress(const QByteArray& url);
    // The program a registered command names: the text between its first two
    // quotation marks when it starts with a quoted part, the text before the
    // first space when it has a backslash and a space after its first
    // character, else the whole command. Placeholders such as %1 are ignored.
    static QString programOf(const QString& command);

private:
    QString registeredCommand() const;

    platform::Registry& registry_;
    platform::Shell& shell_;
};

} // namespace quor::videoinfo
