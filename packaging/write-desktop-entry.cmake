# Run by `cmake --install`: writes share/applications/tombvale.desktop with the full path of
# the program just installed. Set before it: TOMBVALE_BINDIR, TOMBVALE_DATADIR,
# TOMBVALE_DESKTOP_TEMPLATE.
set(program "${CMAKE_INSTALL_PREFIX}/${TOMBVALE_BINDIR}/tombvale")
# Exec quoting of desktop entries: the argument in double quotes, with \ " ` $ escaped by a
# backslash, and every backslash doubled once more by the rules of string values.
string(REPLACE "\\" "\\\\\\\\" quoted "${program}")
string(REPLACE "\"" "\\\\\"" quoted "${quoted}")
string(REPLACE "`" "\\\\`" quoted "${quoted}")
string(REPLACE "$" "\\\\$" quoted "${quoted}")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${TOMBVALE_DATADIR}/applications/tombvale.desktop")
file(READ "${TOMBVALE_DESKTOP_TEMPLATE}" text)
string(REPLACE "@TOMBVALE_EXEC@" "\"${quoted}\"" text "${text}")
message(STATUS "Installing: ${entry}")
file(WRITE "${entry}" "${text}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
