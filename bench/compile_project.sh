# Sourced: the compile benchmarks' project. make_compile_project CLI WORK
# makes, with the pellisca-cli at CLI, a home folder WORK/home holding the
# model "abc" (one section, faces, teams) and the project
# WORK/home/abcSkinsBench.plk of 400 textures of 256x256 (40 skins s00a..s39a
# of 10 faces f0..f9, one palette per texture), its images in WORK/images.
# Sets compile_home and compile_project. Needs ImageMagick's convert.
make_compile_project() {
    local cli=$1 work=$2
    local magick=/usr/bin/convert
    [[ -x "$magick" ]] || magick="$(command -v convert || true)"
    if [[ -z "$magick" ]]; then
        echo "ImageMagick's convert is not installed" >&2
        return 2
    fi
    compile_home="$work/home"
    compile_project="$compile_home/abcSkinsBench.plk"
    mkdir -p "$compile_home/CustomModels" "$work/tiles" "$work/images"
    printf '%s\r\n' '[Model]' 'Name=Bench Model' 'FormatVersion=2' 'Prefix=abc' '' \
        '[Section1]' 'Name=Body' 'FormatNoTeamNoFace=%SKIN%%SECTION%' \
        'FormatNoTeamFace=%SKIN%%SECTION%%FACE%' 'FormatTeamNoFace=%SKIN%%SECTION%T_%TEAM%' \
        'FormatTeamFace=%SKIN%%SECTION0%T_%TEAM%%FACE%' >"$compile_home/CustomModels/abc.plke"

    # 25 plasma pictures of 1024x1024, each cut into 16 tiles.
    local p
    for ((p = 0; p < 25; p++)); do
        "$magick" -size 1024x1024 -seed "$((p + 1))" plasma:fractal -type TrueColor \
            -crop 256x256 +repage "BMP3:$work/tiles/p${p}_%02d.bmp" &
        if ((p % 8 == 7)); then wait; fi
    done
    wait
    # Names "<skin code><section><face>".
    local n=0 tile skin
    for tile in "$work/tiles"/*.bmp; do
        skin=$(printf 's%02da' $((n / 10)))
        mv "$tile" "$work/images/${skin}1f$((n % 10)).bmp"
        n=$((n + 1))
    done
    rmdir "$work/tiles"

    "$cli" --home "$compile_home" new "$compile_project" --model abc --yes >/dev/null
    "$cli" --home "$compile_home" import "$compile_project" "$work/images"/*.bmp --yes | tail -1
}
