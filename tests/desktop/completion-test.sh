#!/usr/bin/env bash
# The bash completions of quorsm, quorctl and quorreg: each file is sourced into a
# shell of its own and asked, as bash asks it, to complete a few command lines.
#
#   completion-test.sh COMPLETIONS_DIR QUORCTL_DIR
set -uo pipefail
completions=$(cd "${1:?usage: completion-test.sh COMPLETIONS_DIR QUORCTL_DIR}" && pwd)
quorctl_dir=$(cd "${2:?usage: completion-test.sh COMPLETIONS_DIR QUORCTL_DIR}" && pwd)

failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/movies/sub"
touch "$scratch/movies/a.json" "$scratch/movies/b.json" "$scratch/movies/notes.txt" \
    "$scratch/movies/settings.reg" "$scratch/movies/other.txt"

# expect PROGRAM "EXPECTED" WORD... : completing the last WORD gives EXPECTED,
# the candidates sorted and joined by spaces.
expect() {
    local program=$1 expected=$2
    shift 2
    local got
    got=$(cd "$scratch/movies" && PATH="$quorctl_dir:$PATH" bash --norc --noprofile -c '
        source "$1" || { echo "(not sourced)"; exit 1; }
        shift
        COMP_WORDS=("$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE="${COMP_WORDS[*]}"
        COMP_POINT=${#COMP_LINE}
        function=$(complete -p "${COMP_WORDS[0]}" | sed -E "s/.*-F ([^ ]+).*/\1/")
        [[ -n $function ]] || { echo "(no completion function)"; exit 1; }
        "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
        printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd " " -
    ' bash "$completions/$program" "$program" "$@")
    if [[ $got != "$expected" ]]; then
        echo "FAIL: $program $*: expected '$expected', got '$got'" >&2
        failures=$((failures + 1))
    fi
}

expect quorsm "--help --preferences --version /register /unregister" ""
expect quorsm "--preferences" --p
expect quorsm "/register" /r
expect quorsm "" --help ""

expect quorctl "call help play" ""
expect quorctl "call" c
expect quorctl "--help --version" --
expect quorctl "call" --version c
expect quorctl "a.json b.json sub" play ""
expect quorctl "SetCurrentAudioTrack SetCurrentSubtitleTrack" call SetCurrent
expect quorctl "SetFileSize" -h call SetF
expect quorctl "notes.txt" call SetMetadata no
expect quorctl "" call AddMenu ""
expect quorctl "" play a.json ""

expect quorreg "add delete export import query" ""
expect quorreg "--help --version" --
expect quorreg "HKCR HKCU" query hkc
expect quorreg "/s /v /ve" query 'HKCU\Software' /
expect quorreg "/v /va /ve" delete 'HKCU\Software' /v
expect quorreg "REG_DWORD" add 'HKCU\Software' /v Count /t reg_d
expect quorreg "" add 'HKCU\Software' /v ""
expect quorreg "other.txt" export 'HKCU\Software' ot
expect quorreg "settings.reg sub" import ""
expect quorreg "/y" EXPORT 'HKCU\Software' out.reg /

if ((failures > 0)); then
    echo "completion test: $failures failure(s)" >&2
    exit 1
fi
echo "completion test: passed"
