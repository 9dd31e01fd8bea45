#pragma once

#include "model/TrackMark.h"

#include <QByteArray>
#include <QtTest/qtestcase.h>

namespace quor::model {

// How QCOMPARE prints a TrackMark: "none", "Off" or "track N" (its list position).
inline char* toString(const TrackMark& mark)
{
    if (mark.isNone()) {
        return qstrdup("none");
    }
    if (mark.isOff()) {
        return qstrdup("Off");
    }
    return qstrdup(QByteArray("track ").append(QByteArray::number(mark.listPosition())).constData());
}

} // namespace quor::model
