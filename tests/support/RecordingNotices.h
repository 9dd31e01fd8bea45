#pragma once

#include "platform/Notices.h"

#include <QList>
#include <QPair>

namespace quor::test {

// Notices that show nothing and are remembered, summary and body.
class RecordingNotices : public platform::Notices {
public:
    QList<QPair<QString, QString>> shown;

    bool notify(const QString& summary, const QString& body) override
    {
        shown << qMakePair(summary, body);
        return true;
    }
};

} // namespace quor::test
