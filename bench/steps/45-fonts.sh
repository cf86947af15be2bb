# shellcheck shell=bash
# The window on a desktop with thousands of fonts (the Noto set, as typical GNOME and KDE
# installations have it) and on one with few (the same system, with a fontconfig file that hides
# the Noto faces), beside the bare window, which lets Qt list every face, and xcowsay on both, in
# turn: start-up (to the window mapped and to its first frame), peak RSS and private dirty
# memory; the window's first start on the many fonts too, before it has kept its choice of faces;
# with BENCH_BASELINE, another build's window beside them.
set -euo pipefail
source bench/desktop.sh
desktop_step "${BASH_SOURCE[0]}"

few_fonts="$samples/few-fonts.conf"
cat >"$few_fonts" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><glob>/usr/share/fonts/*/noto*/*</glob></rejectfont></selectfont>
</fontconfig>
CONF
# "first": the many fonts, each start with an empty cache folder, as after a new font or rule.
declare -A setup_env=([many]="" [few]="FONTCONFIG_FILE=$few_fonts" [first]="")

faces_many=$(fc-list | wc -l) faces_few=$(FONTCONFIG_FILE=$few_fonts fc-list | wc -l)
if ((faces_many <= faces_few)); then
  skipped "fonts" "no Noto faces installed (fonts-noto, scripts/install-deps bench)"
  exit 0
fi

# measure NAME SETUP: one start-up and one memory sample of the program on that set-up.
measure() {
  # A cache folder for each set-up, as each user has one: the window keeps its choice there.
  local desktop_env=("${desktop_env[@]}" "XDG_CACHE_HOME=$samples/cache-$2"
    ${setup_env[$2]:+"${setup_env[$2]}"})
  [[ $2 != first ]] || rm -rf "$samples/cache-first"
  mkdir -p "$samples/cache-$2"
  start_program "$1"
  record "$1@$2" startup_us "$started_us"
  record "$1@$2" drawn_us "$drawn_us"
  memory_sample "$1@$2"
  stop_program
}

variants=()
for name in apology-generator bare_window xcowsay ${baseline_build:+baseline}; do
  variants+=("$name@many" "$name@few")
done
variants+=(apology-generator@first)
for ((run = 0; run < runs; run++)); do
  for variant in $(in_turn "$run" "${variants[@]}"); do
    measure "${variant%@*}" "${variant#*@}"
  done
done
save_samples fonts.json startup_us drawn_us peak_rss_kib private_dirty_kib

figure "font faces, many fonts" "$faces_many" each
figure "font faces, few fonts" "$faces_few" each
declare -A label=([peak_rss_kib]="peak RSS" [private_dirty_kib]="private dirty")
for kind in "${!startup_label[@]}"; do label[$kind]=${startup_label[$kind]}; done
declare -A few_target=([startup_us]=1.05 [drawn_us]=1.05 [peak_rss_kib]=1.05
  [private_dirty_kib]=1.10)
declare -A baseline_target=([startup_us]=0.9 [drawn_us]=0.9 [peak_rss_kib]= [private_dirty_kib]=)
declare -A xcowsay_target=([startup_us]= [drawn_us]= [peak_rss_kib]=1.0 [private_dirty_kib]=0.6)
for kind in startup_us drawn_us peak_rss_kib private_dirty_kib; do
  for variant in "${variants[@]}"; do
    value=$(median "$variant" "$kind")
    if [[ $kind == *_us ]]; then
      figure "${label[$kind]} $variant" "$(rounded "$(awk -v us="$value" 'BEGIN { print us / 1000 }')" 1)" ms
    else
      figure "${label[$kind]} $variant" "$(mib "$value")" MiB
    fi
  done
  many=$(median apology-generator@many "$kind")
  figure "${label[$kind]} many fonts / few fonts" "$(ratio "$many" "$(median apology-generator@few "$kind")")" \
    x "${few_target[$kind]}"
  figure "${label[$kind]} many fonts / xcowsay" "$(ratio "$many" "$(median xcowsay@many "$kind")")" x \
    "${xcowsay_target[$kind]}"
  figure "${label[$kind]} many fonts / bare_window" \
    "$(ratio "$many" "$(median bare_window@many "$kind")")" x
  figure "${label[$kind]} bare_window, many / few fonts" \
    "$(ratio "$(median bare_window@many "$kind")" "$(median bare_window@few "$kind")")" x
  [[ -z $baseline_build ]] || for fonts in many few; do
    figure "${label[$kind]} $fonts fonts / baseline" \
      "$(ratio "$(median "apology-generator@$fonts" "$kind")" "$(median "baseline@$fonts" "$kind")")" \
      x "${baseline_target[$kind]}"
  done
  first=$(median apology-generator@first "$kind")
  figure "${label[$kind]} first start / many fonts" "$(ratio "$first" "$many")" x
  [[ -z $baseline_build ]] ||
    figure "${label[$kind]} first start / baseline" "$(ratio "$first" "$(median baseline@many "$kind")")" x
done
