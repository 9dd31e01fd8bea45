/*
 * Moves registry trees to and from .reg files through a text held in memory. An export collects
 * the whole tree before it touches the file, and an import parses the whole file before it touches
 * the registry, so a failure in the first half leaves the target as it was.
 */
#include "quorreg/Commands.h"

#include "quorreg/RegFileReader.h"
#include "quorreg/RegFileWriter.h"
#include "quorreg/RegistryExporter.h"
#include "quorreg/RegistryImporter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quor::quorreg {

namespace {

// Must be called right after the failed operation, since later library calls can overwrite errno.
std::string systemError()
{
    return std::strerror(errno);
}

} // namespace

int runExport(CommandContext& context, const Invocation& invocation)
{
    const KeyPath root = withStoredCase(context.registry, invocation.key);
    RegFileWriter writer;
    std::string error;
    if (!RegistryExporter(context.registry).exportTree(root, writer, error)) {
        return fail(context, error);
    }
    // The error is dropped and counts as "does not exist"; opening the file below has its own
    // check.
    std::error_code ignored;
    if (std::filesystem::exists(invocation.file, ignored) &&
        !confirmed(context, invocation.force, "File " + invocation.file + " exists, overwrite(Yes/No)? ",
                   "file " + invocation.file + " exists; not overwriting it without /y (no terminal to ask)")) {
        return Failed;
    }
    std::ofstream file(invocation.file, std::ios::binary | std::ios::trunc);
    if (!file) {
        return fail(context, "cannot write " + invocation.file + ": " + systemError());
    }
    file << writer.text();
    // Closing flushes the buffer, so the test after it also catches a write that fails late, as on
    // a full disk.
    file.close();
    if (!file) {
        return fail(context, "cannot write " + invocation.file + ": " + systemError());
    }
    return Done;
}

int runImport(CommandContext& context, const Invocation& invocation)
{
    std::ifstream file(invocation.file, std::ios::binary);
    if (!file) {
        return fail(context, "cannot read " + invocation.file + ": " + systemError());
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        return fail(context, "cannot read " + invocation.file + ": " + systemError());
    }
    RegFileReader reader;
    if (!reader.read(text.str())) {
        return fail(context, invocation.file + ": line " + std::to_string(reader.error().line) + ": " +
                                 reader.error().message + "; nothing imported");
    }
    RegistryImporter importer(context.registry);
    std::string error;
    const bool applied = importer.apply(reader.keys(), error);
    // Printed even when apply() failed, ahead of its error.
    for (const std::string& warning : importer.warnings()) {
        context.err << "quorreg: warning: " << warning << '\n';
    }
    return applied ? Done : fail(context, error);
}

} // namespace quor::quorreg
