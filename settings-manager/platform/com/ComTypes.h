#pragma once

// The concepts of the component object model that the settings manager and
// its clients share: result codes, interface and class identifiers, reference
// counting and class factories. Objects travel between processes over the
// user's D-Bus session bus (see README.md in this folder).

#include <QString>

#include <cstdint>

namespace quor::com {

using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
inline constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = static_cast<HRESULT>(0x80080005u);
inline constexpr HRESULT CO_E_OBJISREG = static_cast<HRESULT>(0x800401FCu);
inline constexpr HRESULT RPC_E_DISCONNECTED = static_cast<HRESULT>(0x80010108u);
inline constexpr HRESULT RPC_E_TIMEOUT = static_cast<HRESULT>(0x8001011Fu);
inline constexpr HRESULT RPC_S_SERVER_UNAVAILABLE = static_cast<HRESULT>(0x800706BAu);
inline constexpr HRESULT TYPE_E_CANTLOADLIBRARY = static_cast<HRESULT>(0x80029C4Au);
inline constexpr HRESULT TYPE_E_REGISTRYACCESS = static_cast<HRESULT>(0x8002801Cu);

inline constexpr bool succeeded(HRESULT result)
{
    return result >= 0;
}
inline constexpr bool failed(HRESULT result)
{
    return result < 0;
}

// Identifiers are kept in their registry form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}",
// and compared without regard to case.
bool sameGuid(const QString& a, const QString& b);
bool isGuid(const QString& text);

inline const QString IID_IUnknown = QStringLiteral("{00000000-0000-0000-C000-000000000046}");
inline const QString IID_IClassFactory = QStringLiteral("{00000001-0000-0000-C000-000000000046}");

// The result as it is usually written, "0x80004002".
QString hresultText(HRESULT result);

class IUnknown {
public:
    // Stores the interface in *object and adds a reference, or stores null
    // and answers E_NOINTERFACE.
    virtual HRESULT QueryInterface(const QString& iid, void** object) = 0;
    virtual std::int32_t AddRef() = 0;
    virtual std::int32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    virtual HRESULT CreateInstance(IUnknown* outer, const QString& iid, void** object) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// The bus name under which the class object of `clsid` is registered:
// "com.kestrune.Quor.CLSID_" and the digits with '_' for '-', no braces.
QString busNameForClass(const QString& clsid);

// The D-Bus error that carries a failing result across the bus,
// "com.kestrune.Quor.Error.HRESULT_80004002", and the way back. The way back
// also knows a few errors of the bus itself (no reply, no such peer, invalid
// arguments); any other name answers E_FAIL.
QString errorNameFor(HRESULT result);
HRESULT hresultFromErrorName(const QString& name);

inline const QString classFactoryPath = QStringLiteral("/ClassFactory");
inline const QString classFactoryInterface = QStringLiteral("com.kestrune.Quor.ClassFactory");

} // namespace quor::com
