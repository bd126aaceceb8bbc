#!/usr/bin/env bash
# apt-get source through a private apt configuration: the machine's own
# mirrors of this release, with source lines, in a folder of its own. The
# machine's apt sources are never changed.
#   apt-source.sh DEST PACKAGE[=VERSION]...   unpacks each package into DEST
#   apt-source.sh --version PACKAGE            prints the source's version
set -euo pipefail

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
state=${PELLISCA_APT_STATE:-${XDG_CACHE_HOME:-$HOME/.cache}/pellisca/apt-src}
mkdir -p "$state/lists/partial" "$state/archives/partial" "$state/parts"

# Every enabled source of this release, as a deb-src line of its own.
{
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n "s/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\)[[:space:]]\+\($codename[^[:space:]]*\)[[:space:]]\+\(.*\)/deb-src \1\2 \3 \4/p" "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v codename="$codename" '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled != "no" && m > 0)
                    for (i = 1; i <= n; i++)
                        if (suite[i] ~ "^" codename)
                            for (j = 1; j <= m; j++)
                                printf "deb-src %s%s %s %s\n", signed, uri[j], suite[i], components
                types = components = signed = enabled = ""; n = m = 0
            }
            /^[[:space:]]*$/ { flush(); next }
            /^#/ { next }
            {
                key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ /, "")
                if (key == "types") types = $0
                else if (key == "uris") m = split($0, uri, " ")
                else if (key == "suites") n = split($0, suite, " ")
                else if (key == "components") components = $0
                else if (key == "enabled") enabled = tolower($0)
                else if (key == "signed-by") signed = "[signed-by=" $0 "] "
            }
            END { flush() }' "$f"
    done
} | sort -u >"$state/sources.list"
if ! [ -s "$state/sources.list" ]; then
    echo "No apt source of $codename found in /etc/apt" >&2
    exit 1
fi

apt_options=(-o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/parts"
             -o "Dir::State::Lists=$state/lists" -o "Dir::Cache::Archives=$state/archives"
             -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")
# The lists are read again once a day.
if [ -z "$(find "$state/lists" -maxdepth 1 -name '*Sources*' -mtime -1 -print -quit)" ]; then
    apt-get "${apt_options[@]}" update -qq
fi

if [ "${1:-}" = --version ]; then
    apt-cache "${apt_options[@]}" showsrc "$2" | sed -n 's/^Version: //p' | sort -V | tail -1
    exit 0
fi

dest=$1
shift
mkdir -p "$dest"
cd "$dest"
apt-get "${apt_options[@]}" source -qq "$@"
