/*
 * Gives a test a registry of its own: the constructor makes a uniquely named directory and opens
 * an SQLite registry in it, registry() lends that object out, and the destructor closes it and
 * deletes the directory.
 */
#pragma once

// A scratch directory with an SQLite registry file in it, removed afterwards.

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace quor::quorreg::test {

class TempRegistry {
public:
    TempRegistry()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorreg-test-XXXXXX").string();
        // mkdtemp replaces the X's in pattern in place, so pattern holds the real directory name
        // only after it succeeds.
        if (mkdtemp(pattern.data()) != nullptr) {
            directory_ = pattern;
        }
        EXPECT_FALSE(directory_.empty()) << "cannot create a scratch directory";
        registry_ = platform::openSqliteRegistry(path());
    }
    ~TempRegistry()
    {
        // Close the registry before its directory goes, so the database file is no longer in use
        // when it is deleted.
        registry_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    std::string path() const { return (directory_ / "registry.sqlite3").string(); }
    std::filesystem::path file(const std::string& name) const { return directory_ / name; }
    platform::Registry& registry() { return *registry_; }

private:
    std::filesystem::path directory_;
    std::unique_ptr<platform::Registry> registry_;
};

} // namespace quor::quorreg::test
