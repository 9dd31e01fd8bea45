#pragma once

#include "bridge/BusConnection.h"

#include <sys/types.h>

#include <chrono>
#include <string>

namespace quor::bridge {

// The object a CreateInstance answered, on the connection that owned the
// class's bus name at the time.
struct ActivatedObject {
    std::string server;
    std::string path;
};

// The bus name a registered class object owns: "com.kestrune.Quor.CLSID_"
// and the CLSID's digits, '-' made '_', without braces.
std::string busNameForClass(const std::string& clsid);

// Activates a class as a player does: reads the program of
// HKEY_CLASSES_ROOT\CLSID\{clsid}\LocalServer32, starts it (no shell, no
// standard streams, a session of its own) when the class's bus name has no
// owner, waits a bounded time for the name and calls the class factory's
// CreateInstance. Answers an empty string on success, else a line saying
// what failed.
class ServerActivation {
public:
    static constexpr std::chrono::seconds startTimeout{10};

    explicit ServerActivation(BusConnection& bus) : bus_(bus) {}
    ~ServerActivation();
    ServerActivation(const ServerActivation&) = delete;
    ServerActivation& operator=(const ServerActivation&) = delete;

    std::string createInstance(const std::string& clsid, const std::string& iid, ActivatedObject* object);
    // The server program this activation started, handed to the caller, who
    // collects it when it ends; 0 when none was started.
    pid_t takeStartedServer()
    {
        const pid_t started = started_;
        started_ = 0;
        return started;
    }

private:
    std::string ensureServer(const std::string& clsid, std::string* owner);
    bool startServer(const std::string& program);
    bool startedServerAlive();

    BusConnection& bus_;
    pid_t started_ = 0;
};

} // namespace quor::bridge
