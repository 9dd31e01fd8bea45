/*
 * Holds the help and version texts of quorreg as string literals, which live as long as the
 * program, so callers must not free or change them.
 */
#include "quorreg/CommandLine.h"

#include "QuorVersion.h"

namespace quor::quorreg {

const char* usageText()
{
    // A raw literal, so backslashes and quotes stand as they are printed and HIVE\path needs no
    // escapes. A closing bracket directly followed by a double quote would end the text early, so
    // that pair must not appear in it. The text starts right behind the opening bracket, as a line
    // break there would be printed. What it says of export and import describes RegFileWriter,
    // RegFileReader and RegistryImporter, and has to change with them.
    return R"(Usage:
  quorreg query  KEY [/v NAME | /ve] [/s]
  quorreg add    KEY [/v NAME | /ve] [/t TYPE] [/d DATA] [/f]
  quorreg delete KEY [/v NAME | /ve | /va] [/f]
  quorreg export KEY FILE [/y]
  quorreg import FILE
  quorreg --version

KEY is HIVE\path, HIVE one of HKCR, HKCU, HKLM, HKEY_CLASSES_ROOT,
HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE. Switches are case-insensitive and
start with '/' or '-'.

  /v NAME  the value NAME
  /ve      the unnamed default value, shown as (Default)
  /va      delete: all values of the key (its sub-keys stay)
  /s       query: the key and every key below it
  /t TYPE  add: REG_SZ (the default), REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD,
           REG_QWORD, REG_BINARY or REG_NONE
  /d DATA  add: text for the string types, the strings separated by \0 for
           REG_MULTI_SZ, decimal or 0x hex for REG_DWORD and REG_QWORD, an
           even count of hex digits for REG_BINARY and REG_NONE; without /d
           the data is empty (0 for the numbers)
  /f       add, delete: overwrite or delete without asking
  /y       export: overwrite FILE without asking

add creates the key (with an empty class) and sets the value; with none of
/v, /ve, /t, /d it only creates the key. delete without /v, /ve or /va
deletes the key with all its sub-keys. Before overwriting a value or a file,
or deleting, quorreg asks on the terminal; without a terminal it refuses
unless /f (or /y) is given.

export writes a REGEDIT4 file, UTF-8 with CRLF line ends; a key's class is
written as a comment line ;@class="..." after the key line. import reads such
files, LF or CRLF, also [-KEY] and "name"=- deletions. import checks the
whole file before changing anything: a malformed line is reported with its
number and the registry stays as it was.

HKCU is the user's registry, the file named by QUOR_REGISTRY, by default
$XDG_CONFIG_HOME/quor/registry.sqlite3. HKLM is the machine's, the file named
by QUOR_MACHINE_REGISTRY, by default /var/lib/quor/registry.sqlite3; a user
who may not write it reads it, and a missing one is empty. HKCR shows the
user's classes (HKCU\Software\Classes) over the machine's
(HKLM\Software\Classes): a new key goes to the machine's classes when the
machine's file may be written (root), else to the user's; a value goes to the
user's key when the user has it; delete removes the user's key or value when
there is one, else the machine's.

Exit status: 0 done, 1 failed or cancelled, 2 bad arguments.
)";
}

const char* versionText()
{
    // QUOR_VERSION must be a string literal, since adjacent literals are joined into one. The
    // space before it is needed: without it the name would be read as a suffix of the first
    // literal.
    return "quorreg " QUOR_VERSION "\n";
}

} // namespace quor::quorreg
