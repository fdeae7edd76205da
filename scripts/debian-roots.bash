# SPDX-FileCopyrightText: 2026 Merrowin contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/package-debian, scripts/check-package and scripts/test: Debian roots made
# with debootstrap from Debian's archive (the mirror this machine's apt uses), kept between runs
# under $roots_dir, and commands run inside them through chroot.
#
# The caller stops everything it mounted with `trap unmount_roots EXIT`.

roots_dir=${XDG_CACHE_HOME:-$HOME/.cache}/merrowin-roots
root_mounts=()

# The Debian release's code name: 12 bookworm, 13 trixie.
codename_of() {
  case $1 in
    12) echo bookworm ;;
    13) echo trixie ;;
    *) echo "debian-roots: unknown Debian release $1 (known: 12, 13)" >&2; return 2 ;;
  esac
}

# The mirror of Debian's archive that this machine's apt uses (deb.debian.org when none is found).
debian_mirror() {
  local mirror
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    /etc/apt/sources.list.d/*.sources 2>/dev/null |
    grep -v '^[[:space:]]*#' | grep -oE 'https?://[^[:space:]]+/debian/?([[:space:]]|$)' |
    head -n 1 | tr -d '[:space:]')
  echo "${mirror:-http://deb.debian.org/debian}"
}

# Prints the pristine tarball of release $1's minimal root (debootstrap --variant=minbase), made
# once and kept: every root starts from an unpacked copy of it.
pristine_root() {
  local release=$1 codename tarball tmp
  codename=$(codename_of "$release") || return
  tarball=$roots_dir/$codename-minbase.tar
  if [[ ! -s $tarball ]]; then
    mkdir -p "$roots_dir"
    tmp=$(mktemp -d "$roots_dir/.debootstrap.XXXXXX")
    echo "debian-roots: debootstrap --variant=minbase $codename from $(debian_mirror)" >&2
    if ! debootstrap --variant=minbase "$codename" "$tmp/root" "$(debian_mirror)" \
      >"$tmp/debootstrap.log" 2>&1; then
      tail -n 20 "$tmp/debootstrap.log" >&2
      tail -n 20 "$tmp/root/debootstrap/debootstrap.log" >&2 2>/dev/null || true
      rm -rf "$tmp"
      return 1
    fi
    # apt in the root keeps no downloaded packages, so the tarball stays small.
    rm -rf "$tmp/root/var/cache/apt/archives/"*.deb "$tmp/root/var/lib/apt/lists/"*_Packages
    tar -C "$tmp/root" -cf "$tmp/root.tar" .
    mv "$tmp/root.tar" "$tarball"
    rm -rf "$tmp"
  fi
  echo "$tarball"
}

# Unpacks release $1's pristine root into the new folder $2.
unpack_root() {
  local tarball
  tarball=$(pristine_root "$1") || return
  mkdir -p "$2"
  tar -C "$2" -xf "$tarball"
  # Name resolution for apt inside the root.
  cp -L /etc/resolv.conf "$2/etc/resolv.conf"
  printf 'APT::Install-Recommends "false";\nAPT::Get::Assume-Yes "true";\n' \
    >"$2/etc/apt/apt.conf.d/90merrowin"
}

# Mounts what programs inside root $1 need (/proc, /sys, /dev, /dev/pts, /dev/shm); more binds
# follow as pairs of a host folder and its place inside the root.
mount_root() {
  local root=$1 target
  shift
  local binds=(proc /proc sysfs /sys /dev /dev /dev/pts /dev/pts /dev/shm /dev/shm "$@")
  while ((${#binds[@]})); do
    target=$root${binds[1]}
    mkdir -p "$target"
    if mountpoint -q "$target"; then
      binds=("${binds[@]:2}")
      continue
    fi
    case ${binds[0]} in
      proc) mount -t proc proc "$target" ;;
      sysfs) mount -t sysfs sysfs "$target" ;;
      *) mount --bind "${binds[0]}" "$target" ;;
    esac
    root_mounts+=("$target")
    binds=("${binds[@]:2}")
  done
}

# Unmounts everything mount_root mounted, last first.
unmount_roots() {
  local i
  for ((i = ${#root_mounts[@]} - 1; i >= 0; i--)); do
    umount "${root_mounts[i]}" 2>/dev/null || umount -l "${root_mounts[i]}" 2>/dev/null || true
  done
  root_mounts=()
}

# Runs a command inside root $1 with a plain environment (the caller adds variables with env).
in_root() {
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive "$@"
}

# Copies this source tree (the files git knows and the new ones it does not ignore, as they are
# now) to /merrowin in root $1. Its build folder stays, and the copies keep their times, so a
# build there redoes only what changed.
copy_source() {
  local root=$1
  mkdir -p "$root/merrowin/build"
  find "$root/merrowin" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -C "$root/merrowin" -xf -
}

# Sets build_root to the build root of release $1 ($roots_dir/CODENAME-build), made from the
# pristine root once and kept, mounted (mount_root), with this source tree copied in and what
# `scripts/bootstrap --arm` installs (build, tests, the ARM cross builds, packaging tools), which
# is quick when nothing is missing. Not to be called in a subshell: the mounts are recorded here.
prepare_build_root() {
  local release=$1 codename root
  codename=$(codename_of "$release") || return
  root=$roots_dir/$codename-build
  if [[ ! -e $root/.merrowin-build-root ]]; then
    unmount_roots
    remove_root "$root" || return
    unpack_root "$release" "$root" || return
    touch "$root/.merrowin-build-root"
  fi
  mount_root "$root"
  copy_source "$root"
  in_root "$root" bash -c 'cd /merrowin && scripts/bootstrap --arm && apt-get clean' || return
  build_root=$root
}

# Deletes root $1 unless something is still mounted inside it: rm would go through a bind mount
# into this machine's own folders.
remove_root() {
  local root=$1
  if awk -v r="$root/" 'index($2 "/", r) == 1 { found = 1 } END { exit !found }' /proc/mounts; then
    echo "debian-roots: $root still has mounts inside; left in place" >&2
    return 1
  fi
  rm -rf "$root"
}
