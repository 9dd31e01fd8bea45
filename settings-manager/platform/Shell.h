#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace quor::platform {

// Handing things to the desktop: opening a file or a web address with the
// program the user chose for it, and starting a program. Nothing passes
// through a command interpreter.
class Shell {
public:
    virtual ~Shell() = default;

    // Opens target (a local path or a URL) as the desktop's "open" does.
    // Answers whether the opener could be started.
    virtual bool open(const QString& target) = 0;

    // Starts program with these arguments, detached from this process.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
};

// The desktop's shell: Qt's desktop services for "open" (the desktop's
// opener), the program itself otherwise.
class DesktopShell : public Shell {
public:
    bool open(const QString& target) override;
    bool start(const QString& program, const QStringList& arguments) override;

    // What "open" hands to the desktop: an absolute path as a file URL,
    // anything else as an absolute URL; an invalid URL when it is neither.
    static QUrl urlOf(const QString& target);
};

} // namespace quor::platform
