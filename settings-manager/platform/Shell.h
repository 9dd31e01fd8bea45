#pragma once

#include <QString>
#include <QStringList>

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

// The desktop's shell: xdg-open for "open", the program itself otherwise.
class DesktopShell : public Shell {
public:
    bool open(const QString& target) override;
    bool start(const QString& program, const QStringList& arguments) override;
};

} // namespace quor::platform
