# SPDX-License-Identifier: GPL-3.0-or-later
# kestrum_set_warnings(<target>): the project's warning set for one target.
function(kestrum_set_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(KESTRUM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
