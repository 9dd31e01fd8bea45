#include "platform/registry/LocalServer.h"

#include "platform/registry/Registry.h"
#include "platform/registry/SqliteRegistry.h"

#include <sys/stat.h>

namespace quor::platform {

namespace {

// Generous: a path of MAX_PATH code units and more.
constexpr std::size_t kValueCapacity = 64 * 1024;

// What one file holds for the class.
enum class Holds : std::uint8_t { Program, Nothing, Failure };

// The default value of `path` below `hive` in one file: Nothing when the key
// or the value is missing, Failure when the file cannot be read or the value
// is not text.
Holds readLocalServer(Registry& registry, Hive hive, const std::string& path, std::string& program)
{
    Holds holds = Holds::Failure;
    registry.batch(Access::Read, registryWaitLimit, [&] {
        RegistryKey key; // closed before the batch ends
        const RegStatus opened = registry.openKey(hive, path, Access::Read, key);
        if (opened != RegStatus::Ok) {
            holds = opened == RegStatus::NotFound ? Holds::Nothing : Holds::Failure;
            return RegStatus::Ok;
        }
        const QueryResult value = registry.queryValue(key, "", kValueCapacity);
        const bool isText = value.type == ValueType::String || value.type == ValueType::ExpandString;
        if (value.status == RegStatus::NotFound) {
            holds = Holds::Nothing;
        } else if (value.status == RegStatus::Ok && isText && stringFromBytes(value.data, program)) {
            holds = Holds::Program;
        }
        return RegStatus::Ok;
    });
    return holds;
}

bool fileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

std::optional<std::string> registeredLocalServer(const std::string& userPath, const std::string& machinePath,
                                                 std::string_view clsid)
{
    // Where both files keep the classes of HKEY_CLASSES_ROOT.
    const std::string path = "Software\\Classes\\CLSID\\" + std::string(clsid) + "\\LocalServer32";
    std::string program;
    if (fileExists(userPath)) {
        SqliteRegistry user(userPath, SqliteRegistry::Owner::User, SqliteRegistry::Use::Lookups);
        switch (readLocalServer(user, Hive::CurrentUser, path, program)) {
        case Holds::Program:
            return program;
        case Holds::Failure:
            return std::nullopt;
        case Holds::Nothing:
            break;
        }
    }
    if (!fileExists(machinePath)) {
        return std::nullopt;
    }
    SqliteRegistry machine(machinePath, SqliteRegistry::Owner::Machine, SqliteRegistry::Use::Lookups);
    if (readLocalServer(machine, Hive::LocalMachine, path, program) != Holds::Program) {
        return std::nullopt;
    }
    return program;
}

std::optional<std::string> registeredLocalServer(std::string_view clsid)
{
    return registeredLocalServer(defaultRegistryPath(), defaultMachineRegistryPath(), clsid);
}

} // namespace quor::platform
