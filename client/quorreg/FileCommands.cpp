#include "quorreg/Commands.h"

#include "quorreg/FileReplacement.h"
#include "quorreg/RegFileReader.h"
#include "quorreg/RegFileWriter.h"
#include "quorreg/RegistryExporter.h"
#include "quorreg/RegistryImporter.h"

#include <cerrno>
#include <cstring>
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
    // The file is never opened by its name: a link planted there (in a folder
    // another user may write) would make the writer write through it.
    const std::string& path = invocation.file;
    const PathKind found = pathKind(path, error);
    switch (found) {
    case PathKind::Missing:
        break;
    case PathKind::RegularFile:
        if (!confirmed(context, invocation.force, "File " + path + " exists, overwrite(Yes/No)? ",
                       "file " + path + " exists; not overwriting it without /y (no terminal to ask)")) {
            return Failed;
        }
        break;
    case PathKind::SymbolicLink:
        return fail(context, path + " is a symbolic link; not writing through it or over it (name a file)");
    case PathKind::Other:
        return fail(context, path + " is not a regular file; not overwriting it");
    case PathKind::Unreadable:
        return fail(context, "cannot write " + path + ": " + error);
    }
    if (!writeByRename(path, writer.text(), found == PathKind::RegularFile, error)) {
        return fail(context, "cannot write " + path + ": " + error);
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
