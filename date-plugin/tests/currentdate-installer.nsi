; A silent 64-bit Unicode installer that asks datefmt for the date and the
; Korean weekday and writes them, with $1 to show it untouched, as UTF-16 to
; datefmt-result.txt beside itself. The test passes PLUGIN_DIR and OUT_FILE.

Unicode true
Target amd64-unicode
!addplugindir /amd64-unicode "${PLUGIN_DIR}"
Name "datefmt installer test"
OutFile "${OUT_FILE}"
RequestExecutionLevel user
SilentInstall silent

Section
    StrCpy $1 "untouched"
    StrCpy $0 "%Y-%m-%d|%A"
    datefmt::currentdate
    FileOpen $2 "$EXEDIR\datefmt-result.txt" w
    FileWriteUTF16LE $2 "$0|$1"
    FileClose $2
SectionEnd
