#pragma once

#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace quor::testing {

// A registry whose file cannot be made: its folder would have to be inside a
// plain file. Every call answers Unavailable.
class UnreachableRegistry {
public:
    UnreachableRegistry()
    {
        QFile blocker(dir_.filePath(QStringLiteral("plain-file")));
        if (blocker.open(QIODevice::WriteOnly)) {
            blocker.close();
        }
        registry_ =
            platform::openSqliteRegistry(dir_.filePath(QStringLiteral("plain-file/registry.sqlite3")).toStdString());
    }
    platform::Registry& registry() { return *registry_; }
    platform::Registry* get() { return registry_.get(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<platform::Registry> registry_;
};

} // namespace quor::testing
