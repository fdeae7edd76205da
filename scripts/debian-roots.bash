# SPDX-FileCopyrightText: 2026 Merrowin contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/package-debian, scripts/check-package and scripts/test: Debian roots made
# with debootstrap from Debian's archive (the mirror this machine's apt uses), kept between runs
# under $roots_dir, and commands run inside them through chroot.
#
# Safe to run twice at once and to interrupt:
# - everything that mounts runs in a mount namespace of its own (enter_mount_namespace,
#   in_mount_namespace): its mounts are never seen by this machine and end with it;
# - a root is used only while its lock is held (lock_root, a flock on ROOT.lock beside it); a
#   second run waits for the first;
# - a root is deleted only by its lock's holder, after its mounts in this namespace are gone,
#   found by its resolved path, and rm never leaves the root's file system.
#
# The caller stops what it started with `trap release_roots EXIT`: the processes still running
# in its roots, its mounts, its locks.

roots_dir=${XDG_CACHE_HOME:-$HOME/.cache}/merrowin-roots
root_mounts=()
# Lock file descriptors by lock file.
declare -gA root_locks=()

# Whether this process runs in a mount namespace other than that of process 1, the machine's.
in_private_mount_namespace() {
  [[ $(readlink /proc/self/ns/mnt) != "$(readlink /proc/1/ns/mnt)" ]]
}

# Runs the calling script again in a mount namespace of its own, unless it runs in one already:
# `enter_mount_namespace scripts/NAME "$@"` before anything is mounted. The process stays the
# same (exec), so its parent still waits for it.
enter_mount_namespace() {
  [[ ${MERROWIN_MOUNT_NAMESPACE:-} == "$$" ]] && in_private_mount_namespace && return
  export MERROWIN_MOUNT_NAMESPACE=$$
  exec unshare -m --propagation private -- "$@"
}

# Runs the shell function $1 with the arguments that follow in a new bash, in a mount namespace
# of its own, with this file's functions and release_roots on its exit.
in_mount_namespace() {
  export -f "$1"
  unshare -m --propagation private -- bash -c \
    'set -euo pipefail; source scripts/debian-roots.bash; exit_on_signals; trap release_roots EXIT; "$@"' \
    - "$@"
}

# Makes SIGINT and SIGTERM end the shell through its EXIT trap with the usual status, also when
# they arrive while it waits for a command.
exit_on_signals() {
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

# Takes the lock of root (or tarball) $1, waiting while another run holds it. It is held until
# unlock_root or the end of this process and of the children that inherited it.
lock_root() {
  local lock=$1.lock fd
  [[ -z ${root_locks[$lock]:-} ]] || return 0
  mkdir -p "$(dirname "$lock")"
  exec {fd}>>"$lock"
  if ! flock -n "$fd"; then
    echo "debian-roots: $1 is in use by another run; waiting for it" >&2
    flock "$fd"
  fi
  root_locks[$lock]=$fd
}

unlock_root() {
  local lock=$1.lock fd
  fd=${root_locks[$lock]:-}
  [[ -n $fd ]] || return 0
  flock -u "$fd"
  exec {fd}>&-
  unset 'root_locks[$lock]'
}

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
# once and kept: every root starts from an unpacked copy of it. debootstrap cannot work in a
# folder whose path holds a space, so it works in a temporary folder of its own.
pristine_root() {
  local release=$1 codename tarball tmp status=0
  codename=$(codename_of "$release") || return
  tarball=$roots_dir/$codename-minbase.tar
  lock_root "$tarball"
  if [[ ! -s $tarball ]]; then
    require_private_mounts || return
    tmp=$(mktemp -d -t merrowin-debootstrap.XXXXXX)
    [[ $tmp != *[[:space:]]* ]] ||
      { echo "debian-roots: debootstrap needs a temporary folder without spaces (TMPDIR)" >&2; return 1; }
    echo "debian-roots: debootstrap --variant=minbase $codename from $(debian_mirror)" >&2
    if debootstrap --variant=minbase "$codename" "$tmp/root" "$(debian_mirror)" \
      >"$tmp/debootstrap.log" 2>&1; then
      # apt in the root keeps no downloaded packages, so the tarball stays small.
      rm -rf --one-file-system "$tmp/root/var/cache/apt/archives/"*.deb \
        "$tmp/root/var/lib/apt/lists/"*_Packages
      tar -C "$tmp/root" -cf "$tarball.new" . && mv "$tarball.new" "$tarball" || status=1
    else
      tail -n 20 "$tmp/debootstrap.log" >&2
      tail -n 20 "$tmp/root/debootstrap/debootstrap.log" >&2 2>/dev/null || true
      status=1
    fi
    unmount_under "$tmp"
    remove_tree "$tmp" || status=1
  fi
  unlock_root "$tarball"
  ((status == 0)) && echo "$tarball"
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

# Fails unless this process has a mount namespace of its own: mounts made in the machine's would
# show up on it and outlive a killed run.
require_private_mounts() {
  in_private_mount_namespace && return
  echo "debian-roots: mounts only in a mount namespace of this run's own (enter_mount_namespace)" >&2
  return 1
}

# The mount points at or under the resolved folder $1 in this mount namespace, deepest last,
# one a line. findmnt escapes spaces and the like as \xHH.
mounts_under() {
  local dir=$1 target
  findmnt -rn -o TARGET | while IFS= read -r target; do
    target=$(printf '%b' "$target")
    [[ $target == "$dir" || $target == "$dir"/* ]] && printf '%s\n' "$target"
  done
}

# Mounts what programs inside root $1 need (/proc, /sys, /dev, /dev/pts, /dev/shm); more binds
# follow as pairs of a host folder and its place inside the root. The root must be locked
# (lock_root). What this namespace holds there already (copied from the machine's when it was
# made) is unmounted first: this run's mounts are the only ones it relies on.
mount_root() {
  local root=$1 target
  shift
  require_private_mounts || return
  [[ -n ${root_locks[$root.lock]:-} ]] ||
    { echo "debian-roots: $root is mounted without its lock" >&2; return 1; }
  local binds=(proc /proc sysfs /sys /dev /dev /dev/pts /dev/pts /dev/shm /dev/shm "$@")
  while ((${#binds[@]})); do
    target=$root${binds[1]}
    mkdir -p "$target"
    if mountpoint -q "$target"; then umount -R "$target" || umount -R -l "$target"; fi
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

# Ends the processes whose root folder is the root $1 (or inside it): what a chroot started
# there and left running.
kill_root_processes() {
  local real proc dir pids=()
  real=$(realpath -e -- "$1" 2>/dev/null) || return 0
  for proc in /proc/[0-9]*; do
    dir=$(readlink "$proc/root" 2>/dev/null) || continue
    [[ $dir == "$real" || $dir == "$real"/* ]] && pids+=("${proc#/proc/}")
  done
  ((${#pids[@]})) || return 0
  kill -TERM "${pids[@]}" 2>/dev/null || true
  sleep 1
  kill -KILL "${pids[@]}" 2>/dev/null || true
}

# What the caller's EXIT trap runs: the processes left in its locked roots end, its mounts are
# unmounted and its locks released.
release_roots() {
  local lock
  for lock in "${!root_locks[@]}"; do
    [[ -d ${lock%.lock} ]] && kill_root_processes "${lock%.lock}"
  done
  unmount_roots
  for lock in "${!root_locks[@]}"; do unlock_root "${lock%.lock}"; done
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
  find "$root/merrowin" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf --one-file-system {} +
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -C "$root/merrowin" -xf -
}

# Sets build_root to the build root of release $1 ($roots_dir/CODENAME-build), made from the
# pristine root once and kept, locked (lock_root) and mounted (mount_root), with this source
# tree copied in and what `scripts/bootstrap --arm` installs (build, tests, the ARM cross
# builds, packaging tools), which is quick when nothing is missing. Not to be called in a
# subshell: the lock and the mounts are recorded here.
prepare_build_root() {
  local release=$1 codename root
  codename=$(codename_of "$release") || return
  root=$roots_dir/$codename-build
  lock_root "$root"
  if [[ ! -e $root/.merrowin-build-root ]]; then
    remove_root "$root" || return
    unpack_root "$release" "$root" || return
    touch "$root/.merrowin-build-root"
  fi
  mount_root "$root"
  copy_source "$root"
  in_root "$root" bash -c 'cd /merrowin && scripts/bootstrap --arm' || return
  # The licence check (reuse lint) takes Debian 13's reuse: Debian 12's does not read REUSE.toml.
  if ((release >= 13)); then
    in_root "$root" bash -c 'dpkg -s reuse >/dev/null 2>&1 ||
      { apt-get update -qq && apt-get install -qq reuse >/dev/null; }' || return
  fi
  in_root "$root" apt-get clean || return
  build_root=$root
}

# Deletes the folder $1 unless something is still mounted at or under it in this namespace
# (found by its resolved path: the kernel lists mounts with symlinks followed); rm never leaves
# the folder's file system.
remove_tree() {
  local real
  [[ -e $1 || -L $1 ]] || return 0
  real=$(realpath -e -- "$1") || return 1
  [[ $real != / ]] || return 1
  if [[ -n $(mounts_under "$real") ]]; then
    echo "debian-roots: $1 still has mounts inside; left in place" >&2
    return 1
  fi
  rm -rf --one-file-system -- "$real"
}

# Deletes root $1, which must lie in $roots_dir and be locked by this run (lock_root): the
# processes still running there end, and what this namespace still mounts there is unmounted
# first, the deepest first.
remove_root() {
  local root=$1 real top
  [[ -e $root ]] || return 0
  real=$(realpath -e -- "$root") || return 1
  top=$(realpath -e -- "$roots_dir") || return 1
  [[ $real == "$top"/?* ]] || { echo "debian-roots: $root is not in $roots_dir; left in place" >&2; return 1; }
  [[ -n ${root_locks[$root.lock]:-} ]] ||
    { echo "debian-roots: $root is not locked by this run; left in place" >&2; return 1; }
  kill_root_processes "$real"
  unmount_under "$real"
  remove_tree "$real"
}

# Unmounts what this namespace mounts at or under the resolved folder $1, the deepest first;
# only in a namespace of this run's own, where no other run's mounts are.
unmount_under() {
  local target
  in_private_mount_namespace || return 0
  while IFS= read -r target; do
    umount "$target" 2>/dev/null || umount -l "$target" 2>/dev/null || true
  done < <(mounts_under "$1" | sort -r)
}
