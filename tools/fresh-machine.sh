#!/usr/bin/env bash
# Tries the README's two commands on a freshly installed system, as a new player or developer would:
#
#   sudo bash tools/fresh-machine.sh debian|ubuntu [SCENARIO...]
#
# Builds a minimal root with debootstrap (Debian 12 "bookworm", or Ubuntu 24.04 "noble"), caches it as a
# tarball outside the clone (${XDG_CACHE_HOME:-~/.cache}/gearcolors/fresh-root), and runs each scenario
# in a new copy of that root holding a clean clone of the current commit:
#
#   nosudo   a user without sudo, and a user whom sudo refuses: play must name the packages and fail
#   root     root runs play (headless, one frame) and the test command, then builds the Debian package
#   package  the package from 'root' installed with apt-get into a clean root, and a journey played
#            from the installed files
#   sudo     a user with sudo runs play and the test command
#
# Default: all four, in that order. Each prints PASS or FAIL with its log's tail; the logs stay under
# the work folder (printed at the start); the roots themselves are removed after each scenario unless
# GC_KEEP_ROOTS=1. Needs root (debootstrap, chroot, mounts) and takes long:
# each test-command run builds the game three times. GC_JOBS (default 5) sets the parallel jobs inside.
# GC_DEBOOTSTRAP_MIRROR overrides debootstrap's own default archive.
set -euo pipefail

usage() {
  echo "usage: sudo bash tools/fresh-machine.sh debian|ubuntu [nosudo|root|package|sudo ...]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
distro=$1
shift
case "$distro" in
debian) suite=bookworm components=main ;;
ubuntu) suite=noble components=main,universe ;;
*) usage ;;
esac
scenarios=("$@")
[ ${#scenarios[@]} -gt 0 ] || scenarios=(nosudo root package sudo)
for s in "${scenarios[@]}"; do
  case "$s" in nosudo | root | package | sudo) ;; *) usage ;; esac
done
if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-machine: needs root (debootstrap, chroot and mounts)" >&2
  exit 2
fi

source_root=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$source_root" rev-parse HEAD)
jobs=${GC_JOBS:-5}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/gearcolors/fresh-root
tarball=$cache/$distro-$suite.tar
work=$(mktemp -d "${TMPDIR:-/var/tmp}/gearcolors-fresh.XXXXXX")
echo "fresh-machine: $distro $suite, commit $commit, work folder $work"

command -v debootstrap >/dev/null || { apt-get update -qq && apt-get install -y -qq debootstrap; }

make_tarball() {
  mkdir -p "$cache"
  local root=$work/bootstrap
  # An empty mirror is debootstrap's own default. Debian 12's debootstrap predates Ubuntu 24.04, whose
  # suite is made like every Ubuntu release since 7.10 (the "gutsy" script); without Ubuntu's keyring
  # here it fetches over https instead of checking the archive's signature.
  local mirror=${GC_DEBOOTSTRAP_MIRROR:-} script=()
  local scripts=/usr/share/debootstrap/scripts
  if [ ! -e "$scripts/$suite" ] && [ "$distro" = ubuntu ]; then
    script=("$scripts/gutsy")
    # That script's archive, over https: the certificate is then what vouches for it.
    [ -n "$mirror" ] || mirror=$(sed -n 's/^\tdefault_mirror http:/https:/p' "${script[0]}" | grep -v old-releases | head -1)
  fi
  echo "fresh-machine: debootstrap $suite (cached afterwards as $tarball)"
  if ! debootstrap --variant=minbase --components="$components" "$suite" "$root" "$mirror" "${script[@]}" \
    >"$work/debootstrap.log" 2>&1; then
    echo "fresh-machine: debootstrap of $suite failed; its archive may not be reachable from here:"
    tail -5 "$work/debootstrap.log"
    exit 1
  fi
  # A fresh install's apt fetches over http and checks each list's signature with the keyring that the
  # root now holds, as an installed system does.
  sed -i 's|https://|http://|' "$root/etc/apt/sources.list"
  # What a fresh install's apt knows: the suite's package lists are fetched by the first apt-get update.
  rm -rf "$root"/var/lib/apt/lists/* "$root"/var/cache/apt/archives/*.deb
  tar -C "$root" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
  rm -rf "$root"
}
[ -f "$tarball" ] || make_tarball

# A new root for one scenario, with the clone in /home/$user/gearcolors (or /root/gearcolors).
new_root() {
  local name=$1 user=$2
  local root=$work/$name
  mkdir -p "$root"
  tar -C "$root" -xf "$tarball"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"
  local home=/root
  if [ "$user" != root ]; then
    chroot "$root" useradd --create-home --shell /bin/bash "$user"
    home=/home/$user
  fi
  git clone --quiet --no-checkout "$source_root" "$root$home/gearcolors"
  git -C "$root$home/gearcolors" checkout --quiet --detach "$commit"
  printf 'wait 0.02\nquit\n' >"$root$home/one-frame.script"
  chroot "$root" chown -R "$user:" "$home"
  echo "$root"
}

# Runs a command line in the root as the user, with /proc, /dev and /sys in a mount namespace of its own
# (so they vanish with it), and a login environment as a new terminal would give.
in_root() {
  local root=$1 user=$2 line=$3
  unshare --mount --propagation private bash -c '
    set -e
    root=$1
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    exec chroot "$root" su --login "$2" --command "$3"
  ' in-root "$root" "$user" "export GC_JOBS=$jobs; $line" </dev/null
}

results=()
report() {
  local name=$1 outcome=$2 log=$3
  results+=("$outcome $name")
  echo "---- $outcome: $name"
  tail -n "${4:-6}" "$log" | sed 's/^/     | /'
}

# Runs one step; PASS when its exit status is the one expected (0 unless given).
step() {
  local name=$1 root=$2 user=$3 line=$4 expect=${5:-0} tail_lines=${6:-6}
  local log=$work/${name// /_}.log
  local started=$SECONDS status=0
  in_root "$root" "$user" "$line" >"$log" 2>&1 || status=$?
  local outcome=FAIL
  [ "$status" -eq "$expect" ] && outcome=PASS
  echo "     $line  ->  exit $status after $((SECONDS - started)) s" >>"$log"
  report "$name" "$outcome" "$log" "$tail_lines"
  [ "$outcome" = PASS ]
}

install_sudo() {
  if ! { chroot "$1" apt-get update -qq && chroot "$1" apt-get install -y -qq sudo; } >"$work/sudo.log" 2>&1; then
    results+=("FAIL installing sudo in $1")
    echo "---- FAIL: installing sudo"
    tail -3 "$work/sudo.log"
    return 1
  fi
}

play_line='cd ~/gearcolors && bash tools/play.sh --headless --script ~/one-frame.script'
test_line='cd ~/gearcolors && bash tools/test.sh'
package_dir=$work/package

scenario_nosudo() {
  local root
  root=$(new_root nosudo kid)
  step "user without sudo: play" "$root" kid "$play_line" 1 || true
  grep -q "apt-get install -y --no-install-recommends" "$work/user_without_sudo:_play.log" &&
    echo "     (it printed the apt-get line to run)"
  # Now sudo is there, but this user is not allowed to use it.
  install_sudo "$root" || return 0
  step "user whom sudo refuses: play" "$root" kid "$play_line" 1 || true
}

scenario_root() {
  local root
  root=$(new_root root root)
  step "root: play" "$root" root "$play_line" || true
  step "root: test" "$root" root "$test_line" 0 || true
  # The package is made on the system it is for, from the same clone.
  step "root: package" "$root" root "cd ~/gearcolors && bash tools/package.sh build-package" || true
  mkdir -p "$package_dir"
  cp "$root"/root/gearcolors/build-package/gearcolors*.deb "$package_dir/" 2>/dev/null || true
  ls "$package_dir" | sed 's/^/     made /'
}

scenario_package() {
  local main
  main=$(ls "$package_dir"/gearcolors_*.deb 2>/dev/null | grep -v dbgsym | head -1 || true)
  if [ -z "$main" ]; then
    results+=("FAIL package (no package: run the root scenario first)")
    echo "---- FAIL: package: no .deb made by the root scenario"
    return
  fi
  local root=$work/package-root
  mkdir -p "$root"
  tar -C "$root" -xf "$tarball"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"
  mkdir -p "$root/root/debs"
  cp "$package_dir"/*.deb "$root/root/debs/"
  cp "$source_root/tools/packaging/installed-journey.sh" "$root/root/installed-journey.sh"
  step "package: apt-get install" "$root" root \
    "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./debs/$(basename "$main") && \
     dpkg -s gearcolors | grep -E '^(Version|Depends|Installed-Size)'" 0 || return 0
  step "package: installed journey" "$root" root "bash ~/installed-journey.sh" 0 12 || true
}

scenario_sudo() {
  local root
  root=$(new_root sudo player)
  # What the administrator did when making the account: sudo, without a password to type here.
  install_sudo "$root" || return 0
  echo "player ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/player"
  chmod 0440 "$root/etc/sudoers.d/player"
  step "user with sudo: play" "$root" player "$play_line" || true
  step "user with sudo: test" "$root" player "$test_line" || true
}

# Removes a scenario's root, never while anything is still mounted inside it.
drop_root() {
  [ "${GC_KEEP_ROOTS:-}" = 1 ] && return 0
  grep -q " $1/" /proc/self/mountinfo && return 0
  rm -rf "$1"
}

for s in "${scenarios[@]}"; do
  echo "== $s"
  "scenario_$s"
  if [ "$s" = package ]; then
    drop_root "$work/package-root"
  else
    drop_root "$work/$s"
  fi
done
echo "== results ($distro $suite, commit ${commit:0:12})"
printf '  %s\n' "${results[@]}"
printf '%s\n' "${results[@]}" | grep -q '^FAIL' && exit 1
exit 0
