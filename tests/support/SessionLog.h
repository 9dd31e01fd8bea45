/*
 * Diverts one logging category into a list by installing a process-wide Qt message handler. The
 * handler is a plain function, so it finds the living object through a static pointer, guarded by
 * a mutex because messages may come from other threads.
 */
#pragma once

#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstring>
#include <mutex>

namespace quor::test {

// The lines logged in the category "quor.session" while it lives; every
// other message goes on to the handler that was there before. One at a time.
class SessionLog {
public:
    SessionLog()
    {
        std::lock_guard lock(mutex());
        current() = this;
        previous() = qInstallMessageHandler(&SessionLog::handle);
    }
    ~SessionLog()
    {
        // The old handler is put back first; a message already on its way into handle() then finds
        // either this object or null under the lock.
        qInstallMessageHandler(previous());
        std::lock_guard lock(mutex());
        current() = nullptr;
    }
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    QStringList lines() const
    {
        std::lock_guard lock(mutex());
        return lines_;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (context.category != nullptr && std::strcmp(context.category, "quor.session") == 0) {
            // Held only while a line is stored, and released before the previous handler is
            // called.
            std::lock_guard lock(mutex());
            if (current() != nullptr) {
                current()->lines_ << message;
                return;
            }
        }
        if (previous() != nullptr) {
            previous()(type, context, message);
        }
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static SessionLog*& current()
    {
        static SessionLog* log = nullptr;
        return log;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    QStringList lines_;
};

} // namespace quor::test
