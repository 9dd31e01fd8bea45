#pragma once

// The back end the registry conformance cases run against. Each conformance
// program links exactly one definition: RegistryUnderTestSqlite.cpp (the
// desktop's SQLite file) or tests/wine/RegistryUnderTestWin.cpp (the
// Windows registry, which is the reference).

#include "platform/registry/Registry.h"

#include <memory>

// A registry for one test; null when it cannot be opened. The cases work below
// HKEY_CURRENT_USER\Software\QuorConformance and the QuorConformanceClasses
// keys of both hives' Software\Classes, and clear those keys themselves. The
// test may write the machine's hive.
std::unique_ptr<quor::platform::Registry> makeRegistryUnderTest();

// Whether HKEY_CLASSES_ROOT shows the user's classes over the machine's, as
// Windows does.
bool classesRootMergesUserClasses();
