#include "model/InstalledLanguage.h"

#include "model/TextConversion.h"
#include "platform/registry/Registry.h"

#include <QString>

namespace quor::model {
namespace {

// The value was read into a buffer of 260 bytes: at most 259 characters.
constexpr qsizetype maxLanguageLength = 259;

bool isLanguageCode(const QByteArray& text)
{
    if (text.isEmpty() || text.size() > maxLanguageLength) {
        return false;
    }
    for (const char c : text) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

} // namespace

QByteArray installedInterfaceLanguage(platform::Registry& registry)
{
    const QByteArray fallback("en");
    platform::RegistryKey key;
    if (registry.openKey(platform::Hive::LocalMachine, uninstallKey, platform::Access::Read, key) !=
        platform::RegStatus::Ok) {
        return fallback;
    }
    const platform::QueryResult answer = registry.queryValue(key, "Locale", 4 * (maxLanguageLength + 1));
    if (answer.status != platform::RegStatus::Ok) {
        return fallback;
    }
    // The type is not checked: text values are UTF-16, anything else is taken
    // as 8-bit text up to its first zero byte.
    QByteArray language;
    std::string utf8;
    if ((answer.type == platform::ValueType::String || answer.type == platform::ValueType::ExpandString) &&
        platform::stringFromBytes(answer.data, utf8)) {
        language = narrowText(QString::fromStdString(utf8));
    } else {
        language = QByteArray(reinterpret_cast<const char*>(answer.data.data()), qsizetype(answer.data.size()));
        language.truncate(language.indexOf('\0') < 0 ? language.size() : language.indexOf('\0'));
    }
    return isLanguageCode(language) ? language : fallback;
}

QByteArray chosenInterfaceLanguage(const QStringList& uiLanguages, const std::function<QByteArray()>& installed,
                                   const std::function<bool(const QByteArray& language)>& hasTranslation)
{
    for (const QString& tag : uiLanguages) {
        // "de-DE" and "de-Latn-DE" are German; "C" names no language.
        const QByteArray language = tag.section(QLatin1Char('-'), 0, 0).toLower().toLatin1();
        if (language == "en" || (language != "c" && isLanguageCode(language) && hasTranslation(language))) {
            return language;
        }
    }
    return installed();
}

QString translationFileName(const QByteArray& language)
{
    return QStringLiteral("qsm_") + QString::fromLatin1(language) + QStringLiteral(".qm");
}

} // namespace quor::model
