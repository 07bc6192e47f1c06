# SPDX-License-Identifier: GPL-3.0-or-later
# One switch for the address and undefined-behaviour sanitizers, applied to
# every target so that libraries and the programs linking them agree.
if(KESTRUM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
