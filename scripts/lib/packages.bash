# Shared by the setup scripts: which Debian packages are missing, and running apt as root.

tag="${tag:-$(basename "$0" .sh)}"

# missing_packages PKG...: the ones of PKG that are not installed, on one line.
missing_packages() {
  local p missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[*]}"
}

# can_be_root: whether this is root, or sudo is there to become it.
can_be_root() { [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null; }

# no_root WHAT HINT: says that WHAT needs root, which this user cannot become, and what to do as
# root instead (HINT).
no_root() {
  echo "$tag: $1 needs root or sudo, and this user has neither. As root:" >&2
  echo "  $2" >&2
  echo "then run this again." >&2
}

# as_root WHAT HINT CMD...: runs CMD as root, directly when this is root, else through sudo;
# without either nothing is run and no_root says so.
as_root() {
  local what="$1" hint="$2"; shift 2
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif can_be_root; then
    sudo "$@"
  else
    no_root "$what" "$hint"
    return 1
  fi
}

# install_packages PKG...: installs the missing ones of PKG, with a fresh package list.
install_packages() {
  local missing
  read -r -a missing <<<"$(missing_packages "$@")"
  [ ${#missing[@]} -gt 0 ] || return 0
  local what="the Debian packages ${missing[*]} are missing; installing them"
  local hint="apt-get update && apt-get install --no-install-recommends ${missing[*]}"
  can_be_root || { no_root "$what" "$hint"; return 1; }
  echo "$tag: installing ${missing[*]}"
  as_root "$what" "$hint" apt-get update -q &&
  as_root "$what" "$hint" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
}
