# Sourced by run.sh: the scenario file a name on the command line means. A path to a file (from
# the folder the command was given in, or from the repository's top), else a scenario of
# tools/moh-host/scenarios/; each with or without its ".scn", as the README's table names them.
#   scenario_path NAME FOLDER   prints the file's full path, or says what there is and fails

scenario_path() {
  local name=$1 given=$1 top=$1 candidate root scenarios
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  scenarios=$root/tools/moh-host/scenarios
  case $name in
    /*) ;;
    *) given="$2/$name" top="$root/$name" ;;
  esac
  for candidate in "$given" "$given.scn" "$top" "$top.scn" "$scenarios/$name" "$scenarios/$name.scn"; do
    if [ -f "$candidate" ]; then
      realpath "$candidate"
      return 0
    fi
  done
  echo "run: no scenario $name; those of $scenarios:" >&2
  (cd "$scenarios" && ls -- *.scn) | sed 's/^/  /' >&2
  return 2
}
