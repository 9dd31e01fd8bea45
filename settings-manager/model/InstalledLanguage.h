#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

namespace quor::platform {
class Registry;
}

namespace quor::model {

// The language of the installed interface: the "Locale" value of the
// installer's uninstall entry under HKEY_LOCAL_MACHINE, or "en" when there is
// none. The value names a translation file, so only a language code is taken
// (letters, digits, '_' and '-', as in "de" or "pt_BR"); anything else is "en".
QByteArray installedInterfaceLanguage(platform::Registry& registry);

// "qsm_" + language + ".qm"
QString translationFileName(const QByteArray& language);

// The language of the interface: the first of the user's languages
// (`uiLanguages`, as QLocale::system().uiLanguages() gives them, "de-DE",
// "ko", "C") that the program speaks, English or one that `hasTranslation`
// finds; when the locale names none of them (C, POSIX, or only languages
// without a translation), the installed language, which `installed` is
// asked for only then.
QByteArray chosenInterfaceLanguage(const QStringList& uiLanguages, const std::function<QByteArray()>& installed,
                                   const std::function<bool(const QByteArray& language)>& hasTranslation);

inline constexpr const char* uninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{7B63B2922B174135AFC0E1377DD81EC2}";

} // namespace quor::model
