/*
 * Translates class identifiers and result codes to the names D-Bus carries. A failing result
 * becomes an error name that hresultFromErrorName() turns back into the same number, while errors
 * raised by the bus itself go through a table.
 */
#include "platform/com/ComTypes.h"

#include <QStringView>

namespace quor::com {
namespace {

const QString errorPrefix = QStringLiteral("com.kestrune.Quor.Error.HRESULT_");

QString hexDigits(HRESULT result)
{
    // The unsigned cast avoids a minus sign for failing results: E_FAIL gives 80004005, and
    // S_FALSE is padded to 00000001.
    return QStringLiteral("%1").arg(static_cast<std::uint32_t>(result), 8, 16, QLatin1Char('0')).toUpper();
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Errors the bus or the peer's library answer by themselves.
struct BusError {
    const char* name;
    HRESULT result;
};
constexpr BusError busErrors[] = {
    {"org.freedesktop.DBus.Error.NoReply", RPC_E_TIMEOUT},
    {"org.freedesktop.DBus.Error.Timeout", RPC_E_TIMEOUT},
    {"org.freedesktop.DBus.Error.TimedOut", RPC_E_TIMEOUT},
    {"org.freedesktop.DBus.Error.ServiceUnknown", RPC_S_SERVER_UNAVAILABLE},
    {"org.freedesktop.DBus.Error.NameHasNoOwner", RPC_S_SERVER_UNAVAILABLE},
    {"org.freedesktop.DBus.Error.NoServer", RPC_S_SERVER_UNAVAILABLE},
    {"org.freedesktop.DBus.Error.Disconnected", RPC_S_SERVER_UNAVAILABLE},
    {"org.freedesktop.DBus.Error.InvalidArgs", E_INVALIDARG},
    {"org.freedesktop.DBus.Error.NoMemory", E_OUTOFMEMORY},
};

} // namespace

bool sameGuid(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isGuid(const QString& text)
{
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}') {
        return false;
    }
    // The braces sit at 0 and 37; the dashes follow groups of 8, 4, 4 and 4 digits, hence 9, 14,
    // 19 and 24.
    for (qsizetype i = 1; i < 37; ++i) {
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? text[i] != u'-' : !isHexDigit(text[i])) {
            return false;
        }
    }
    return true;
}

QString hresultText(HRESULT result)
{
    return QStringLiteral("0x") + hexDigits(result);
}

QString busNameForClass(const QString& clsid)
{
    if (!isGuid(clsid)) {
        return {};
    }
    // The digits keep their case and bus names are case-sensitive, so server and client must spell
    // the identifier alike.
    QString digits = clsid.mid(1, 36);
    digits.replace(u'-', u'_');
    return QStringLiteral("com.kestrune.Quor.CLSID_") + digits;
}

QString errorNameFor(HRESULT result)
{
    return errorPrefix + hexDigits(result);
}

HRESULT hresultFromErrorName(const QString& name)
{
    // Exactly eight digits are accepted, which fits 32 bits, so the conversion cannot overflow. A
    // malformed suffix falls through to the table and ends as E_FAIL.
    if (name.startsWith(errorPrefix) && name.size() == errorPrefix.size() + 8) {
        const QStringView digits = QStringView(name).mid(errorPrefix.size());
        bool ok = true;
        for (QChar c : digits) {
            ok = ok && isHexDigit(c);
        }
        if (ok) {
            // 80004002 is read as 2147500034, and the cast makes it negative again, which failed()
            // relies on.
            return static_cast<HRESULT>(digits.toUInt(nullptr, 16));
        }
    }
    for (const BusError& error : busErrors) {
        if (name == QLatin1String(error.name)) {
            return error.result;
        }
    }
    return E_FAIL;
}

} // namespace quor::com
