; How an install script uses datefmt: put a strftime format into $0, call
; datefmt::currentdate, and read the current local date and time from $0.
; Day and month names and the like come in Korean (code page 949).
;
; datefmt.dll (the x86-ansi build) goes into the compiler's x86-ansi plug-in
; folder, or its folder is named on the command line:
;   makensis "-X!addplugindir /x86-ansi <folder>" datefmt-example.nsi

Unicode false
Name "datefmt example"
OutFile "datefmt-example.exe"
RequestExecutionLevel user
ShowInstDetails show
Page instfiles

Section
    ; $0 belongs to the caller: keep it around the call.
    Push $0
    StrCpy $0 "%Y-%m-%d %H:%M"
    datefmt::currentdate
    ; $0 is empty when the format holds a conversion the C run time does not
    ; know or when the result is longer than 63 characters.
    StrCmp $0 "" 0 +2
        StrCpy $0 "(date unknown)"
    DetailPrint "Installed on $0"
    StrCpy $1 $0
    Pop $0
SectionEnd
