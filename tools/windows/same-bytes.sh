#!/usr/bin/env bash
# The Windows command-line program gives the Linux one's bytes:
#   - a compile of the sample project: the same .utx and .int, but for the
#     package's GUID (a new one every compile);
#   - `package --json` of every game package of ../shared/testdata: the same
#     text.
# Needs build/ (Linux) and build-windows/ (tools/windows/build.sh).
#   same-bytes.sh [LINUX_BUILD] [WINDOWS_BUILD]
set -Eeuo pipefail
# Debian's wine64 comes without its preloader, which keeps the addresses
# Wine needs free: with the address space laid out at random, a Windows
# program now and then failed to start ("failed to map the shared user
# data"). The script and every program it starts run without randomization.
[ "${PELLISCA_FIXED_LAYOUT:-}" = 1 ] || PELLISCA_FIXED_LAYOUT=1 exec setarch -R bash "$0" "$@"

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cd "$root"
linux=$(cd "${1:-build}" && pwd)/bin
windows=$(cd "${2:-build-windows}" && pwd)/bin
prefix=$(grep -m1 '^PELLISCA_WINDOWS_PREFIX:' "$windows/../CMakeCache.txt" | cut -d= -f2-)
cache=$(dirname "$prefix")
source "$here/wine-env.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/pellisca-same-bytes-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# A package's bytes with what is new on every compile set to zero: the GUID of
# its header (16 bytes after the nine header fields) and the values of the
# textures' InternalTime properties.
without_guid() {
    python3 - "$1" <<'PY'
import sys

data = bytearray(open(sys.argv[1], "rb").read())

def compact(value):
    out = bytearray([value & 0x3F | (0x40 if value >= 0x40 else 0)])
    value >>= 6
    while value:
        out[-1] |= 0x80 if len(out) > 1 else 0
        out.append(value & 0x7F)
        value >>= 7
        if value:
            out[-1] |= 0x80
    return bytes(out)

def read_compact(at):
    b = data[at]
    value, shift, at = b & 0x3F, 6, at + 1
    more = b & 0x40
    while more:
        b = data[at]
        value |= (b & 0x7F) << shift
        shift, at, more = shift + 7, at + 1, b & 0x80
    return value, at

if data[:4] == bytes.fromhex("c1832a9e") and int.from_bytes(data[4:6], "little") >= 68:
    data[36:52] = bytes(16)
    count = int.from_bytes(data[12:16], "little")
    at = int.from_bytes(data[16:20], "little")
    for index in range(count):
        length, at = read_compact(at)
        name = bytes(data[at:at + length - 1]).decode("latin-1")
        at += length + 4
        if name == "InternalTime":
            tag = compact(index)
            for header in (tag + b"\x22", tag + b"\xa2\x01"):
                start = data.find(header)
                while start >= 0:
                    data[start + len(header):start + len(header) + 4] = bytes(4)
                    start = data.find(header, start + 1)
sys.stdout.buffer.write(data)
PY
}

echo "== compile of the sample project"
for system in linux windows; do
    mkdir -p "$work/$system"
    cp -r "$linux/samples" "$work/$system/"
done
"$linux/pellisca-cli" --home "$linux" compile "$work/linux/samples/SampleSkinsDemo.plk" --yes \
    >"$work/linux.out"
wine "$windows/pellisca-cli.exe" --home "$windows" compile \
    "$work/windows/samples/SampleSkinsDemo.plk" --yes >"$work/windows.out"
for file in "$work/linux/samples/"*.utx "$work/linux/samples/"*.int; do
    name=${file##*/}
    if ! [ -f "$work/windows/samples/$name" ]; then
        echo "MISSING on Windows: $name"
        failures=$((failures + 1))
    elif cmp -s <(without_guid "$file") <(without_guid "$work/windows/samples/$name"); then
        echo "same: $name"
        passed=$((passed + 1))
    else
        echo "DIFFERENT: $name"
        failures=$((failures + 1))
    fi
done

data=${PELLISCA_SHARED:-$root/../shared}/testdata
if [ -d "$data" ]; then
    echo "== package --json of the packages of $data"
    while IFS= read -r -d '' package; do
        linux_text=$("$linux/pellisca-cli" package "$package" --json 2>&1) || true
        windows_text=$(wine "$windows/pellisca-cli.exe" package "$package" --json 2>&1 | tr -d '\r') ||
            true
        if [ "$linux_text" = "$windows_text" ]; then
            passed=$((passed + 1))
        else
            echo "DIFFERENT: $package"
            diff <(echo "$linux_text") <(echo "$windows_text") | head -n 6
            failures=$((failures + 1))
        fi
    done < <(find "$data" -type f \( -iname '*.u' -o -iname '*.utx' -o -iname '*.uax' \
        -o -iname '*.umx' -o -iname '*.unr' \) -print0 | sort -z)
else
    echo "== no $data: the packages' comparison is left out"
fi
echo "same bytes: $passed passed, $failures failed"
[ "$failures" -eq 0 ]
