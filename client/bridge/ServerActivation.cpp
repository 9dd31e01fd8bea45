#include "bridge/ServerActivation.h"

#include "bridge/BusCall.h"
#include "bridge/SettingsManagerWire.h"

#include "platform/registry/LocalServer.h"

#include <systemd/sd-bus.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>

extern char** environ;

namespace quor::bridge {

namespace {

// The program registered for the class, empty when it is not registered.
std::string findLocalServer(const std::string& clsid)
{
    return platform::registeredLocalServer(clsid).value_or(std::string());
}

} // namespace

std::string busNameForClass(const std::string& clsid)
{
    std::string name = "com.kestrune.Quor.CLSID_";
    for (const char c : clsid) {
        if (c != '{' && c != '}') {
            name += c == '-' ? '_' : c;
        }
    }
    return name;
}

ServerActivation::~ServerActivation()
{
    // The server outlives us normally; a child that has already ended is
    // collected so that it does not stay a zombie of the player.
    if (started_ > 0) {
        waitpid(started_, nullptr, WNOHANG);
    }
}

std::string ServerActivation::createInstance(const std::string& clsid, const std::string& iid, ActivatedObject* object)
{
    std::string owner;
    if (std::string failure = ensureServer(clsid, &owner); !failure.empty()) {
        return failure;
    }
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    std::string failure;
    wire::ObjectPath path;
    const std::string factory = wire::kClassFactoryPath;
    int result = wire::newCall<wire::ClassFactory::CreateInstance>(bus_.bus(), {owner, factory}, &call, iid);
    if (result >= 0) {
        result = sd_bus_call(bus_.bus(), call, 0, &error, &reply);
    }
    if (result < 0) {
        failure = std::string("CreateInstance failed: ") + (error.name != nullptr ? error.name : "no reply");
    } else if (wire::readReply<wire::ClassFactory::CreateInstance>(reply, &path) <= 0 || path.value.empty()) {
        failure = "CreateInstance answered no object";
    } else {
        *object = ActivatedObject{owner, path.value};
    }
    sd_bus_message_unref(call);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    return failure;
}

std::string ServerActivation::ensureServer(const std::string& clsid, std::string* owner)
{
    const std::string program = findLocalServer(clsid);
    if (program.empty()) {
        return "the settings manager is not registered (quorsm /register)";
    }
    const std::string name = busNameForClass(clsid);
    if (bus_.nameOwner(name).empty()) {
        if (!startServer(program)) {
            return "could not start " + program;
        }
        if (!bus_.waitForOwner(name, startTimeout, [this] { return startedServerAlive(); })) {
            return program + " did not come up on the session bus";
        }
    }
    *owner = bus_.nameOwner(name);
    if (owner->empty()) {
        // The server took its name and gave it up again.
        return "the settings manager left the session bus";
    }
    return {};
}

bool ServerActivation::startServer(const std::string& program)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // No streams of the player's (a reader of the player's output is not kept waiting
    // by the server) and none of its other descriptors.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // A session of its own: the terminal's Ctrl+C for the player does not reach it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::string argument0 = program;
    char* arguments[] = {argument0.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        return false;
    }
    started_ = pid;
    return true;
}

bool ServerActivation::startedServerAlive()
{
    if (started_ <= 0) {
        return true;
    }
    if (waitpid(started_, nullptr, WNOHANG) == started_) {
        started_ = 0;
        return false;
    }
    return true;
}

} // namespace quor::bridge
