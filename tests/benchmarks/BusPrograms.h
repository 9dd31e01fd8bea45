#pragma once

// What the benchmarks of the server share: the real quorsm registered in a
// registry file of the benchmark's own, and the bare program it is held
// against, both on the session bus that dbus-run-session gave the benchmark.

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace quor::bench {

// The interface of bare_bus_program.
inline const QString barePath = QStringLiteral("/Bare");
inline const QString bareInterface = QStringLiteral("com.kestrune.Quor.Benchmark.Bare");

// Runs the event loop until the condition holds; false after timeoutMs.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000);

bool nameOwned(const QString& name);
// The process id of the name's owner; 0 when it has none.
qint64 ownerProcess(const QString& name);

// Points QUOR_REGISTRY at registryFile and registers quorsm in it; false
// (with a message on standard error) when /register fails.
bool registerServer(const QString& quorsm, const QString& registryFile);

// The bus name of the settings manager's class.
QString serverName();

// Starts bare_bus_program (or another program that takes a bus name first)
// as ClassActivator starts a server (detached, no standard streams, an
// argument list) and waits for it to own `name`.
bool startBareProgram(const QString& program, const QString& name, const QStringList& more = {});
// Calls its method that does nothing; false when no answer came.
bool callBare(const QString& name, const QString& method = QStringLiteral("Nothing"));
// Asks it to end and waits until the name is free.
bool stopBareProgram(const QString& name);

// Resident memory of a process in megabytes, from /proc; -1 when unknown.
double residentMegabytes(qint64 pid);
// The part of it that no file backs (heap, stacks, written copies of
// libraries' data), in megabytes; -1 when unknown.
double anonymousMegabytes(qint64 pid);
// Resident megabytes by mapping: each mapped file under its file name, the
// rest under the kernel's name for it ("[heap]", "[stack]") or "[anonymous]".
std::map<QString, double> residentByMapping(qint64 pid);
// Context switches of all threads of a process so far, from /proc; -1 when
// unknown. Each one is the process waking up or being put aside.
double contextSwitches(qint64 pid);

} // namespace quor::bench
