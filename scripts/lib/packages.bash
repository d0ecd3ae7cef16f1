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

# as_root WHAT HINT CMD...: runs CMD as root, directly when this is root, else through sudo.
# Without sudo nothing is run: the message says what needed root (WHAT) and what to run as root
# instead (HINT).
as_root() {
  local what="$1" hint="$2"; shift 2
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "$tag: $what needs root or sudo, and this user has neither. As root:" >&2
    echo "  $hint" >&2
    echo "then run this again." >&2
    return 1
  fi
}

# install_packages PKG...: installs the missing ones of PKG, with a fresh package list.
install_packages() {
  local missing
  read -r -a missing <<<"$(missing_packages "$@")"
  [ ${#missing[@]} -gt 0 ] || return 0
  local what="installing the missing Debian packages ${missing[*]}"
  local hint="apt-get update && apt-get install --no-install-recommends ${missing[*]}"
  echo "$tag: installing ${missing[*]}"
  as_root "$what" "$hint" apt-get update -q &&
  as_root "$what" "$hint" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
}
