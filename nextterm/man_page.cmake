# Writes nextterm's manual page at build time: help2man reads `nextterm --help` and
# `--version`, and the judge's own help (`nextterm judge --help`) is added as a section.
#   cmake -D EXE=path/to/nextterm -D HELP2MAN=path -D OUT=nextterm.1 -P man_page.cmake
execute_process(COMMAND ${EXE} judge --help OUTPUT_VARIABLE judge RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nextterm judge --help exited ${status}")
endif()
# As roff: backslashes escaped, and no line may start with a control character.
string(REPLACE "\\" "\\e" judge "${judge}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" judge "${judge}")
set(include ${OUT}.include)
file(WRITE ${include} "[JUDGE]\n.nf\n${judge}.fi\n")
execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1 --include=${include}
          "--name=continue sequence puzzles with every engine, and judge task files"
          --output=${OUT} ${EXE}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man exited ${status}")
endif()
# The task file example keeps its lines, as in the terminal.
file(READ ${OUT} page)
string(REPLACE "\n4 2\n2\n4\n6\n8\n10\n12\n" "\n.nf\n4 2\n2\n4\n6\n8\n10\n12\n.fi\n" page "${page}")
file(WRITE ${OUT} "${page}")
