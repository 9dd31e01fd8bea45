// The desktop back end for the conformance cases: a fresh user's and machine's
// SQLite file for every test, in a temporary directory that is removed when
// the program ends.

#include "RegistryUnderTest.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::error_code error;
        const fs::path base = fs::temp_directory_path(error);
        std::string pattern = ((error ? fs::path("/tmp") : base) / "quor-conformance-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchDirectory()
    {
        std::error_code ignored;
        if (!path_.empty()) {
            fs::remove_all(path_, ignored);
        }
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // Empty when the directory could not be made.
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

std::unique_ptr<quor::platform::Registry> makeRegistryUnderTest()
{
    static ScratchDirectory directory;
    static int files = 0;
    if (directory.path().empty()) {
        return nullptr;
    }
    const std::string number = std::to_string(++files);
    const fs::path user = directory.path() / ("user-" + number + ".sqlite3");
    const fs::path machine = directory.path() / ("machine-" + number) / "registry.sqlite3";
    return quor::platform::openMachineAndUserRegistry(user.string(), machine.string());
}

bool classesRootMergesUserClasses()
{
    return true;
}
