# Run by CPack on the staged package: the program goes from usr/bin to usr/games, where
# Debian keeps games, and the desktop entry names it there. Its assets are found the same way
# from either folder (../share/tombvale/assets).
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(NOT EXISTS "${root}/usr/bin/tombvale")
  message(FATAL_ERROR "no usr/bin/tombvale under ${root}")
endif()
file(MAKE_DIRECTORY "${root}/usr/games")
file(RENAME "${root}/usr/bin/tombvale" "${root}/usr/games/tombvale")
file(REMOVE_RECURSE "${root}/usr/bin")  # empty once the program moved
set(entry "${root}/usr/share/applications/tombvale.desktop")
file(READ "${entry}" text)
string(REPLACE "Exec=\"/usr/bin/tombvale\"" "Exec=\"/usr/games/tombvale\"" text "${text}")
file(WRITE "${entry}" "${text}")
