#!/usr/bin/env bash
# Writes settings-manager/idle-code.ld, the list of quorsm's functions that a
# server runs from its start until it idles with a movie (taking the bus
# name, the player's reports, the tray, the navigator and the alert), which
# the link places side by side. The kernel maps a program's code around each
# page it runs in 64 KB pieces; with that code in one run, an idle server
# keeps a quarter of its code mapped instead of all of it. Functions missing
# from the list (new or renamed since) still work and are only placed with
# the rest, so run this again after larger changes to the server and commit
# the list (server_idle_benchmark shows what it changed).
#
#   scripts/order-idle-code.sh [BUILD_DIR]
#
# Runs the server under valgrind's callgrind (apt-get install valgrind),
# which the rest of the project does not need, on a private session bus.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build/default}" && pwd)
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }

if [[ -z "${QUOR_ORDER_ON_BUS:-}" ]]; then
    export QUOR_ORDER_ON_BUS=1
    exec dbus-run-session --config-file="$build/tests/support/private-bus.conf" -- "$0" "$build"
fi

# The server linked again as the build links it but in the compiler's order,
# with a map of where each function went (valgrind names no function in a
# program whose code is not all in .text), beside the build's own server,
# where it finds its type library and translations.
work=$(mktemp -d)
quorsm="$build/settings-manager/quorsm-unordered"
trap 'rm -rf "$work" "$quorsm" "$quorsm.map"' EXIT
link=$(ninja -C "$build" -t commands settings-manager/quorsm | tail -n 1)
link=${link//-Wl,-T,$source_dir\/settings-manager\/idle-code.ld/}
link=${link/-o settings-manager\/quorsm /-o $quorsm -Wl,-Map=$quorsm.map }
(cd "$build" && eval "$link")
export QT_QPA_PLATFORM=offscreen
export QUOR_REGISTRY="$work/registry.sqlite3"
export QUOR_MACHINE_REGISTRY="$work/machine-registry.sqlite3"
"$quorsm" /register
valgrind --tool=callgrind --dump-instr=yes --compress-pos=no --compress-strings=no \
    --callgrind-out-file="$work/callgrind.out" "$quorsm" >"$work/valgrind.log" 2>&1 &
server=$!
# The server takes its bus name slowly under valgrind; the player waits for it.
sleep 10
"$build/client/quorctl/quorctl" play "$source_dir/client/examples/movie.json" >"$work/player.log" 2>&1 &
player=$!
# The movie's reports, the alert's six seconds and idling after them.
sleep 40
grep -q '^ready$' "$work/player.log" || { echo "the player did not get ready:" >&2; cat "$work/player.log" >&2; exit 1; }
callgrind_control --dump "$server" >/dev/null
sleep 3
kill "$player" "$server" 2>/dev/null || true
wait || true

python3 - "$work/callgrind.out.1" "$quorsm" "$quorsm.map" "$source_dir/settings-manager/idle-code.ld" <<'EOF'
import bisect, re, sys

profile, program, link_map, output = sys.argv[1:]

# The addresses the server ran in its own program.
ran = set()
current = None
for line in open(profile):
    if line.startswith('ob='):
        current = line[3:].strip()
    elif current == program and line.startswith('0x'):
        ran.add(int(line.split()[0], 16))

# The input sections of the link's .text output section, by address.
sections = []
inside_text = False
lines = open(link_map).read().split('\n')
for index, line in enumerate(lines):
    if line and not line.startswith(' '):
        inside_text = line.split()[0] in ('.text', '.text.idle')
        continue
    if not inside_text:
        continue
    match = re.match(r'^ (\.text\S*)(?:\s+(0x[0-9a-f]+)\s+(0x[0-9a-f]+)\s)?', line)
    if not match:
        continue
    if match.group(2) is None:
        following = lines[index + 1].split() if index + 1 < len(lines) else []
        if len(following) < 3 or not following[0].startswith('0x'):
            continue
        address, size = int(following[0], 16), int(following[1], 16)
    else:
        address, size = int(match.group(2), 16), int(match.group(3), 16)
    if size > 0:
        sections.append((address, size, match.group(1)))
sections.sort()
starts = [section[0] for section in sections]

names = set()
for address in ran:
    at = bisect.bisect_right(starts, address) - 1
    if at >= 0 and address < starts[at] + sections[at][1]:
        names.add(sections[at][2])
# Start-up code runs once at every start: it goes there whole.
names = sorted(name for name in names if name != '.text' and not name.startswith('.text.startup'))

with open(output, 'w') as out:
    out.write('/* Written by scripts/order-idle-code.sh: the functions an idle server with a\n'
              '   movie has run, placed side by side before the rest of the code. */\n')
    out.write('SECTIONS\n{\n  .text.idle : {\n')
    for name in names:
        out.write(f'    *({name})\n')
    out.write('    *(.text.startup .text.startup.*)\n  }\n}\nINSERT BEFORE .text;\n')
print(f'{len(names)} functions written to {output}')
EOF
