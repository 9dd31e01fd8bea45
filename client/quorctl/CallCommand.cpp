/*
 * Turns the words of a command line into one SettingsManagerProxy call and prints its outcome. A
 * static table pairs each method name with its parameters and a function that makes the call.
 * parseCall finds the entry, converts the words by its parameter list and stores both in a
 * CallRequest; runCall then hands the converted arguments to the entry's function. parseCall has
 * to succeed first, because runCall uses the method pointer without a null check. The usage text
 * comes from the same table, so it follows any change made there.
 */
#include "quorctl/CallCommand.h"

#include "quorctl/Output.h"

#include <QFile>

#include <functional>

namespace quor::quorctl {

using client::SettingsManagerProxy;
using com::HRESULT;

namespace {

// Decides how a word is converted. For BlobFile the word is a path and the argument becomes the
// file's bytes.
enum class ParameterKind { Integer, Text, BlobFile };

struct Parameter {
    const char* name;
    ParameterKind kind;
};

// The out values of a call as "name value" lines.
using OutLines = QStringList;
using Invoke = std::function<HRESULT(SettingsManagerProxy&, const QVariantList&, OutLines&)>;

} // namespace

// Stands outside the unnamed namespace because the header declares this type for CallRequest. The
// positions in `parameters` are the indexes that `invoke` reads, so change the two together.
struct MethodSpec {
    const char* name;
    QList<Parameter> parameters;
    Invoke invoke;
};

namespace {

constexpr ParameterKind Int = ParameterKind::Integer;
constexpr ParameterKind Text = ParameterKind::Text;

// parseCall has already checked the count and the number, so the index exists and the conversion
// cannot fail as long as a table entry stays within its own parameter list.
std::int32_t intAt(const QVariantList& arguments, qsizetype i)
{
    return arguments.at(i).toInt();
}

QString textAt(const QVariantList& arguments, qsizetype i)
{
    return arguments.at(i).toString();
}

// A method without out values.
Invoke plain(std::function<HRESULT(SettingsManagerProxy&, const QVariantList&)> call)
{
    return [call](SettingsManagerProxy& proxy, const QVariantList& arguments, OutLines&) {
        return call(proxy, arguments);
    };
}

// A method with one text out value.
Invoke textOut(const char* name, std::function<HRESULT(SettingsManagerProxy&, const QVariantList&, QString*)> call)
{
    // Captures the pointer and not the text, so `name` must outlive the table, as a string literal
    // does. The line is added even after a failed call; runCall prints it only on success.
    return [name, call](SettingsManagerProxy& proxy, const QVariantList& arguments, OutLines& out) {
        QString text;
        const HRESULT result = call(proxy, arguments, &text);
        out << QLatin1String(name) + QLatin1Char(' ') + text;
        return result;
    };
}

// For methods whose one out value is a reference count and which take no arguments.
Invoke countOut(std::function<HRESULT(SettingsManagerProxy&, std::int32_t*)> call)
{
    return [call](SettingsManagerProxy& proxy, const QVariantList&, OutLines& out) {
        std::int32_t count = 0;
        const HRESULT result = call(proxy, &count);
        out << QStringLiteral("count %1").arg(count);
        return result;
    };
}

HRESULT getDecoderSettings(SettingsManagerProxy& proxy, const QVariantList&, OutLines& out)
{
    com::DecoderSettingsValues values{};
    bool filled = false;
    const HRESULT result = proxy.GetDecoderSettings(values, &filled);
    out << QStringLiteral("filled %1").arg(filled ? QLatin1String("true") : QLatin1String("false"));
    // Without filled settings the output is just "filled false"; the zeros in `values` would
    // otherwise look like settings.
    if (filled) {
        QStringList numbers;
        for (const std::int32_t value : values) {
            numbers << QString::number(value);
        }
        out << QLatin1String("values ") + numbers.join(QLatin1Char(' '));
    }
    return result;
}

HRESULT getCommand(SettingsManagerProxy& proxy, const QVariantList&, OutLines& out)
{
    QString command;
    std::int32_t argument = 0;
    const HRESULT result = proxy.GetCommand(&command, &argument);
    out << QLatin1String("command ") + command << QStringLiteral("argument %1").arg(argument);
    return result;
}

// Prints two results: "result" for the call itself and "answer" for what the server said about the
// interface. A refused interface thus shows a successful result followed by a failing answer.
HRESULT queryInterface(SettingsManagerProxy& proxy, const QVariantList& arguments, OutLines& out)
{
    HRESULT answer = com::S_OK;
    const HRESULT result = proxy.QueryInterface(textAt(arguments, 0), &answer);
    out << QLatin1String("answer ") + describeResult(answer);
    return result;
}

using P = SettingsManagerProxy;
using A = const QVariantList&;

const QList<MethodSpec>& methods()
{
    // Built once and never changed, so a pointer to an entry stays valid and CallRequest can keep
    // one. Parameters stand in the order they are typed; out values are not listed among them.
    static const QList<MethodSpec> table{
        {"QueryInterface", {{"iid", Text}}, queryInterface},
        {"AddRef", {}, countOut([](P& p, std::int32_t* c) { return p.AddRef(c); })},
        {"Release", {}, countOut([](P& p, std::int32_t* c) { return p.Release(c); })},
        {"RegisterDecoder",
         {{"processId", Int}},
         textOut("eventName", [](P& p, A a, QString* name) { return p.RegisterDecoder(name, intAt(a, 0)); })},
        {"GetDecoderSettings", {}, getDecoderSettings},
        {"ShowPlaybackConfiguration", {}, plain([](P& p, A) { return p.ShowPlaybackConfiguration(); })},
        {"UnregisterDecoder", {}, plain([](P& p, A) { return p.UnregisterDecoder(); })},
        {"SetTitle", {{"title", Text}}, plain([](P& p, A a) { return p.SetTitle(textAt(a, 0)); })},
        {"RegisterDemux",
         {{"processId", Int}},
         textOut("eventName", [](P& p, A a, QString* name) { return p.RegisterDemux(name, intAt(a, 0)); })},
        {"GetCommand", {}, getCommand},
        {"ClearContents", {}, plain([](P& p, A) { return p.ClearContents(); })},
        {"AddAudioTrack", {{"id", Int}, {"name", Text}, {"language", Text}}, plain([](P& p, A a) {
             // For "AddAudioTrack 1 English eng", index 0 holds the number 1, index 1 "English"
             // and index 2 "eng".
             return p.AddAudioTrack(intAt(a, 0), textAt(a, 1), textAt(a, 2));
         })},
        {"AddSubtitleTrack", {{"id", Int}, {"name", Text}, {"language", Text}}, plain([](P& p, A a) {
             return p.AddSubtitleTrack(intAt(a, 0), textAt(a, 1), textAt(a, 2));
         })},
        {"AddMenu", {{"id", Int}, {"name", Text}}, plain([](P& p, A a) {
             return p.AddMenu(intAt(a, 0), textAt(a, 1));
         })},
        {"AddChapter", {{"id", Int}, {"name", Text}}, plain([](P& p, A a) {
             return p.AddChapter(intAt(a, 0), textAt(a, 1));
         })},
        {"SetMetadata", {{"blobFile", ParameterKind::BlobFile}}, plain([](P& p, A a) {
             // Read as bytes, not through textAt, which would decode the blob as UTF-8 and could
             // change it.
             return p.SetMetadata(a.at(0).toByteArray());
         })},
        {"ContentsComplete", {}, plain([](P& p, A) { return p.ContentsComplete(); })},
        {"UnregisterDemux", {}, plain([](P& p, A) { return p.UnregisterDemux(); })},
        {"GetDefaultAudioLanguage",
         {},
         textOut("code", [](P& p, A, QString* code) { return p.GetDefaultAudioLanguage(code); })},
        {"GetDefaultSubtitleLanguage",
         {},
         textOut("code", [](P& p, A, QString* code) { return p.GetDefaultSubtitleLanguage(code); })},
        {"SetCurrentAudioTrack", {{"position", Int}}, plain([](P& p, A a) {
             return p.SetCurrentAudioTrack(intAt(a, 0));
         })},
        {"SetCurrentSubtitleTrack", {{"position", Int}}, plain([](P& p, A a) {
             return p.SetCurrentSubtitleTrack(intAt(a, 0));
         })},
        {"SetDuration", {{"seconds", Int}}, plain([](P& p, A a) { return p.SetDuration(intAt(a, 0)); })},
        {"SetFileSize", {{"high", Int}, {"low", Int}}, plain([](P& p, A a) {
             // Both words must fit a signed 32-bit integer. 3000000000 is refused; the same 32
             // bits are typed as -1294967296.
             return p.SetFileSize(intAt(a, 0), intAt(a, 1));
         })},
    };
    return table;
}

// Writes *value only on success and *error on a bad number or an unreadable file.
bool parseArgument(const Parameter& parameter, const QString& word, QVariant* value, QString* error)
{
    switch (parameter.kind) {
    case ParameterKind::Integer: {
        bool ok = false;
        // Base 10 is fixed, so "010" is 10 and "0x10" is refused, as is 2147483648, one above the
        // largest int.
        const int number = word.toInt(&ok, 10);
        if (!ok) {
            *error = QStringLiteral("%1: \"%2\" is not a 32-bit integer").arg(QLatin1String(parameter.name), word);
            return false;
        }
        *value = number;
        return true;
    }
    case ParameterKind::Text:
        *value = word;
        return true;
    case ParameterKind::BlobFile: {
        QFile file(word);
        if (!file.open(QIODevice::ReadOnly)) {
            *error =
                QStringLiteral("%1: cannot read %2: %3").arg(QLatin1String(parameter.name), word, file.errorString());
            return false;
        }
        *value = file.readAll();
        return true;
    }
    }
    // Each kind returns inside the switch; a new kind needs its own case there, with its own
    // message on failure.
    return false;
}

// Gives the method name followed by its parameter names in capitals, such as "SetFileSize HIGH
// LOW".
QString signatureOf(const MethodSpec& method)
{
    QString text = QLatin1String(method.name);
    for (const Parameter& parameter : method.parameters) {
        text += QStringLiteral(" %1").arg(QLatin1String(parameter.name).toString().toUpper());
    }
    return text;
}

} // namespace

// *request is written only when all words are good, so a failed parse leaves the caller's request
// as it was. Method names are compared with regard to case.
bool parseCall(const QStringList& words, CallRequest* request, QString* error)
{
    if (words.isEmpty()) {
        *error = QStringLiteral("call needs a method name");
        return false;
    }
    const QList<MethodSpec>& table = methods();
    const auto found = std::find_if(table.begin(), table.end(), [&](const MethodSpec& method) {
        return words.first() == QLatin1String(method.name);
    });
    if (found == table.end()) {
        *error = QStringLiteral("unknown method \"%1\"").arg(words.first());
        return false;
    }
    const QStringList arguments = words.mid(1);
    // The counts must match exactly, as there are no optional parameters. The loop below relies on
    // this when it uses one index for both lists.
    if (arguments.size() != found->parameters.size()) {
        *error = QStringLiteral("%1 takes %2 argument(s): %3")
                     .arg(QLatin1String(found->name))
                     .arg(found->parameters.size())
                     .arg(signatureOf(*found));
        return false;
    }
    // Points into the static table, so the request may outlive this function.
    CallRequest parsed{&*found, {}};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QVariant value;
        if (!parseArgument(found->parameters.at(i), arguments.at(i), &value, error)) {
            return false;
        }
        parsed.arguments.append(value);
    }
    *request = parsed;
    return true;
}

// The result line comes first, whether or not the call worked. Out lines follow only on success,
// because after a failure they hold just the starting values, such as "count 0".
HRESULT runCall(SettingsManagerProxy& proxy, const CallRequest& request)
{
    OutLines out;
    const HRESULT result = request.method->invoke(proxy, request.arguments, out);
    printLine(QLatin1String("result ") + describeResult(result));
    if (com::succeeded(result)) {
        for (const QString& line : out) {
            printLine(line);
        }
    }
    return result;
}

QString methodSignatures()
{
    QStringList lines;
    for (const MethodSpec& method : methods()) {
        lines << QLatin1String("  ") + signatureOf(method);
    }
    // Joined without a newline after the last line, so the caller has to add one where it needs
    // it.
    return lines.join(QLatin1Char('\n'));
}

} // namespace quor::quorctl
