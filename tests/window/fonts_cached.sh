#!/usr/bin/env bash
# The faces chosen at one start are kept in the user's cache folder for the next, and taken from
# there only while what chose them holds: each case starts the window once to write the cache,
# changes something (or did while that start ran), and starts it again, which must draw exactly
# as the window shown every face does, pixel for pixel, and leave a whole cache behind (but where
# it cannot be written).
usage="usage: fonts_cached.sh PROBE"
# A case mounts a filesystem of its own: in a mount namespace of the test's own where it can (as
# root), so that it goes with the test however the test ends.
if [[ $1 != --own-mounts ]] && unshare --mount --propagation private true 2>/dev/null; then
  exec unshare --mount --propagation private bash "$0" --own-mounts "$@"
fi
own_mounts=
[[ $1 != --own-mounts ]] || { own_mounts=yes && shift; }
probe=${1:?$usage}
scale=1
# shellcheck source-path=SCRIPTDIR source=fonts_lib.sh
source "$(dirname "$0")/fonts_lib.sh"

comic_files=(/usr/share/fonts/opentype/comic-neue/ComicNeue-*)
[[ -f ${comic_files[0]} ]] || skip "Comic Neue is not installed (scripts/install-deps build)"
serif=$(fc-match -f '%{file}' "DejaVu Serif")

# ID|CASE|LABEL: the family the label must draw with at the second start ("-": as with every face).
cases=(
  "kept|nothing changed: the cache is read, not written again|-"
  "followed|the cache names other faces, as their files are: they are the ones shown|not Comic Neue"
  "stale|the cache names other faces, whose files have changed since|Comic Neue"
  "new-directory|a new font directory holds the label's faces|Comic Neue"
  "new-subdirectory|a new folder within a font directory holds the label's faces|Comic Neue"
  "new-rule|a new rule of the user's gives the label another face|DejaVu Serif"
  "added-while-starting|the label's faces are added to a font directory after the first start scanned the fonts, before it kept its choice|Comic Neue"
  "added-while-starting-whole-seconds|as above, on a filesystem that keeps whole seconds (ext4 with small inodes), within the second the start began, then fc-cache -f|Comic Neue"
  "truncated|the cache is cut short|-"
  "garbage|the cache holds garbage|-"
  "faceless|the cache names no face for a use|-"
  "pipe|the cache is a pipe nothing writes to|-"
  "unwritable|the cache folder cannot be made|-"
  "no-cache-home|XDG_CACHE_HOME names a folder that is not there: nothing is kept, no folder made|-"
  "no-home|without XDG_CACHE_HOME, HOME names a folder that is not there: nothing is kept, no folder made|-"
  "home|without XDG_CACHE_HOME, the cache is kept in the home folder's .cache, made for its user alone|-"
)

# Before the first start: a configuration of the user's own that adds a font folder of the
# case's, which does not exist yet (but for the new folder within it, whose parent does, and the
# font added while starting, whose folder does); for the new fonts, without the installed Comic
# faces.
before() {
  local reject=
  [[ $id != new-*directory && $id != added-while-starting* ]] ||
    reject="<selectfont><rejectfont><glob>/usr/share/fonts/*/comic-neue/*</glob></rejectfont></selectfont>"
  [[ $id != new-subdirectory ]] || mkdir -p "$dir/fonts/more"
  [[ $id != added-while-starting* ]] || mkdir -p "$dir/fonts"
  printf '<?xml version="1.0"?>\n<fontconfig><include>/etc/fonts/fonts.conf</include><dir>%s</dir>%s</fontconfig>\n' \
    "$dir/fonts" "$reject" >"$dir/fonts.conf"
  [[ $id == no-cache-home ]] || mkdir -p "$dir/cache"
  [[ $id != unwritable ]] || : >"$dir/cache/apology-generator"
}

# kept_faces STATE: the cache with every Comic face replaced by DejaVu Serif, its file's state
# given as STATE ("as-is": as the file is).
kept_faces() {
  local state=$1
  [[ $state != as-is ]] || state=$(stat -c '%.9Y:%s' "$serif")
  sed -i "s|^face [0-9]* [^ ]* .*/ComicNeue-[^/]*$|face 0 $state $serif|" "$cache_file"
  grep -q "$serif" "$cache_file" || fail "$case: the first start kept no Comic face"
}

# The first start; the one that has a font added while it starts pauses between its scan of the
# fonts and the keeping of its choice, and the Comic faces are copied in meanwhile.
first_start() {
  if [[ $id != added-while-starting* ]]; then
    probe shown "$dir/first" "${environment[@]}"
    return
  fi
  # Early in a second, so that the faces come within it.
  while [[ $id == *-whole-seconds && 10#$(date +%N) -gt 200000000 ]]; do sleep 0.05; done
  probe shown "$dir/first" "${environment[@]}" "FONTS_PROBE_PAUSE=$dir/pause" &
  local started=$!
  poll 30 test -e "$dir/pause.scanned" || fail "$case: the first start did not choose its faces"
  cp "${comic_files[@]}" "$dir/fonts/"
  local copied
  copied=$(date +%s)
  : >"$dir/pause.go"
  wait "$started" || exit 1
  # Past the copy's second, which a start within it could not tell from its own, nor keep.
  while [[ $id == *-whole-seconds && $(date +%s) -le $copied ]]; do sleep 0.05; done
}

change() {
  case $id in
    followed) kept_faces as-is ;;
    stale) kept_faces 1.000000000:1 ;;
    new-directory) mkdir "$dir/fonts" && cp "${comic_files[@]}" "$dir/fonts/" ;;
    # Two levels down: only the folder above it changes, which fontconfig finds by searching.
    new-subdirectory) mkdir "$dir/fonts/more/comic" && cp "${comic_files[@]}" "$dir/fonts/more/comic/" ;;
    new-rule)
      mkdir -p "$dir/config/fontconfig"
      cat >"$dir/config/fontconfig/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<fontconfig>
  <match><test name="family"><string>Comic Sans MS</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Serif</string></edit></match>
</fontconfig>
CONF
      ;;
    # fontconfig's own cache of the folder, stamped with the same second, is made anew, as
    # those who add fonts are told to.
    added-while-starting-whole-seconds) env "${environment[@]}" fc-cache -f ;;
    truncated) truncate -s "$(($(stat -c %s "$cache_file") / 2))" "$cache_file" ;;
    garbage) head -c 4096 /dev/urandom >"$cache_file" ;;
    faceless) sed -i '/^use /,$ { /^face /d }' "$cache_file" ;;
    pipe) rm "$cache_file" && mkfifo "$cache_file" ;;
  esac
}

# whole_seconds_fonts FOLDER: FOLDER made on a filesystem of its own whose file times are whole
# seconds, where this test has its own mounts.
whole_seconds_fonts() {
  [[ -n $own_mounts ]] && command -v mkfs.ext4 >/dev/null || return 1
  mkdir -p "$1" && truncate -s 16M "$1.img" && mkfs.ext4 -q -I 128 "$1.img" 2>/dev/null &&
    mount -o loop "$1.img" "$1" 2>/dev/null
}

left_out=
for entry in "${cases[@]}"; do
  IFS='|' read -r id case label <<<"$entry"
  dir=$e2e_dir/$id
  mkdir -p "$dir"
  cache_file=$dir/cache/apology-generator/faces
  environment=("XDG_CACHE_HOME=$dir/cache" "XDG_CONFIG_HOME=$dir/config" "FONTCONFIG_FILE=$dir/fonts.conf")
  case $id in
    no-home) environment[0]="XDG_CACHE_HOME=" && environment+=("HOME=$dir/home/x") ;;
    home)
      mkdir "$dir/home"
      environment[0]="XDG_CACHE_HOME=" && environment+=("HOME=$dir/home")
      cache_file=$dir/home/.cache/apology-generator/faces
      ;;
  esac
  if [[ $id == *-whole-seconds ]] && ! whole_seconds_fonts "$dir/fonts"; then
    left_out="$case: no filesystem of whole seconds could be mounted (that takes root and mkfs.ext4)"
    continue
  fi
  before
  first_start
  case $id in
    unwritable) [[ ! -d $dir/cache/apology-generator ]] || fail "$case: a cache folder was made" ;;
    no-cache-home) [[ ! -e $dir/cache ]] || fail "$case: XDG_CACHE_HOME was made" ;;
    no-home) [[ ! -e $dir/home ]] || fail "$case: the home folder was made" ;;
    added-while-starting*) ;;
    *)
      [[ $(tail -1 "$cache_file" 2>/dev/null) == end ]] || fail "$case: the first start kept no whole cache"
      folders=("$(dirname "$cache_file")")
      [[ $id != home ]] || folders+=("$dir/home/.cache")
      for folder in "${folders[@]}"; do
        [[ $(stat -c %a "$folder") == 700 ]] || fail "$case: $folder was made $(stat -c %a "$folder"), not 700"
      done
      ;;
  esac
  change
  written=$(stat -c '%i %.9Y' "$cache_file" 2>/dev/null || true)
  probe shown "$dir/second" "${environment[@]}"
  case $label in
    "not Comic Neue")
      [[ $(reported "$dir/second" label) != "Comic Neue" ]] ||
        fail "$case: the label draws with Comic Neue, which the cache no longer names"
      ;;
    *)
      probe all "$dir/all" "${environment[@]}"
      same_drawing "$case" "$dir/all" "$dir/second"
      [[ $label == - || $(reported "$dir/second" label) == "$label" ]] ||
        fail "$case: the label draws with $(reported "$dir/second" label), not $label"
      ;;
  esac
  case $id in
    unwritable | no-cache-home | no-home) ;;
    kept | followed | home)
      [[ $(stat -c '%i %.9Y' "$cache_file") == "$written" ]] || fail "$case: the cache was written again"
      ;;
    *)
      [[ $(head -1 "$cache_file") == "apology-generator font choice 2" &&
        $(tail -1 "$cache_file") == end ]] || fail "$case: the cache was not written whole again"
      ;;
  esac
  [[ $id != *-whole-seconds ]] || umount "$dir/fonts"
done
[[ -z $left_out ]] || skip "$left_out; the other cases passed"
