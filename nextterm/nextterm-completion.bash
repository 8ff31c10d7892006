# bash completion for nextterm: its options, the judge subcommand and its options, engine
# names after --engine (a comma-separated list), and file names for terms and judge paths.
# Installed as share/bash-completion/completions/nextterm.

_nextterm_engines() {
  # The engines this nextterm was built with, from its own help; the usual five otherwise.
  local names
  names=$("${1:-nextterm}" --help 2>/dev/null |
    awk '/^Engines:/ {on = 1; next} on && NF == 0 {exit} on {print $1}')
  echo "${names:-ravlo sepra Orvine formula steps}"
}

_nextterm() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local judge=0 i
  COMPREPLY=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    if [[ ${COMP_WORDS[i]} == judge ]]; then
      judge=1
      break
    fi
  done
  case $prev in
    -n | --count | --jobs)
      return 0
      ;;
    --engine)
      # Complete the name after the last comma, keeping the names before it.
      local before="" last=$cur
      if [[ $cur == *,* ]]; then
        before=${cur%,*},
        last=${cur##*,}
      fi
      local name
      for name in $(_nextterm_engines "${COMP_WORDS[0]}"); do
        [[ ${name,,} == "${last,,}"* ]] && COMPREPLY+=("$before$name")
      done
      return 0
      ;;
  esac
  if ((judge)); then
    if [[ $cur == -* ]]; then
      mapfile -t COMPREPLY < <(compgen -W "--json --tsv --jobs --no-progress --help" -- "$cur")
    else
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
    return 0
  fi
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "-n --count --engine --json --help --version" -- "$cur")
    return 0
  fi
  if ((COMP_CWORD == 1)); then
    mapfile -t COMPREPLY < <(compgen -W "judge" -- "$cur")
  fi
  compopt -o filenames 2>/dev/null
  local files
  mapfile -t files < <(compgen -f -- "$cur")
  COMPREPLY+=("${files[@]}")
  return 0
}

complete -F _nextterm nextterm
