#pragma once

// `quorctl call METHOD ARGS...`: one call of IQuorSettingsManager with its
// arguments parsed by the method's signature.

#include "platform/com/ComTypes.h"
#include "quorclient/SettingsManagerProxy.h"

#include <QStringList>
#include <QVariantList>

namespace quor::quorctl {

struct MethodSpec;

struct CallRequest {
    const MethodSpec* method = nullptr;
    QVariantList arguments; // int, QString, or the blob's bytes
};

// Parses the method name and its arguments; SetMetadata's argument is a
// file whose bytes are sent. False with a message on an unknown method, a
// wrong number of arguments, a bad number or an unreadable file.
bool parseCall(const QStringList& words, CallRequest* request, QString* error);

// Makes the call and prints "result 0x........" and then one line per out
// value ("eventName QUOR_DECODER"). Answers the call's HRESULT.
com::HRESULT runCall(client::SettingsManagerProxy& proxy, const CallRequest& request);

// The methods with their parameters, one per line, for the usage text.
QString methodSignatures();

} // namespace quor::quorctl
