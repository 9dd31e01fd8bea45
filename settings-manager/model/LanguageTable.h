#pragma once

#include <QByteArray>
#include <QString>

namespace quor::model {

// The fixed table of languages the preferences choose from. A language is
// stored as its position in this table, so the order is part of the stored
// settings and never changes: alphabetical by the two-letter code of the 1988
// edition of ISO 639 (with the codes that edition had, such as "IN" and "IW").
// Read-only and safe to read from any thread.
class LanguageTable {
public:
    static constexpr int count = 136;

    static bool isValidIndex(int index) { return index >= 0 && index < count; }

    // The upper-case two-letter code, or an empty text for an invalid index.
    static QString code(int index);

    // The English name, the source text for translation in the context
    // "SettingsImpl"; an empty text for an invalid index.
    static QString name(int index);
    static const char* sourceName(int index);
};

// The code of the language of the program's own interface, lower case; "en"
// until start-up reads the installed one.
QByteArray interfaceLanguage();
void setInterfaceLanguage(const QByteArray& code);

} // namespace quor::model
