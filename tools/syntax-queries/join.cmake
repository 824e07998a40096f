# Writes the files of INPUTS ("|"-separated, in order) to OUTPUT, one after the other with a line
# break between them: the build step that copies a language's query text out of its grammar
# packages (and joins the texts a package layers for one language).
#
#   cmake -DOUTPUT=<file> -DINPUTS=<a>|<b> -P join.cmake
string(REPLACE "|" ";" inputs "${INPUTS}")
set(text "")
foreach(input IN LISTS inputs)
  file(READ "${input}" part)
  if(NOT text STREQUAL "" AND NOT text MATCHES "\n$")
    string(APPEND text "\n")
  endif()
  string(APPEND text "${part}")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
