# The window-free core (tavio_core) is shared by the player and tavio-tool and
# is plain C++: configuring stops when one of its libraries links any Qt
# module, directly, through another library of ours or inside a generator
# expression.
function(tavio_check_core_links_no_qt)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending library)
    if(library IN_LIST seen OR NOT TARGET ${library})
      continue()
    endif()
    list(APPEND seen ${library})
    get_target_property(links ${library} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(link MATCHES "(^|[:<])Qt[0-9]*::")
        message(FATAL_ERROR "${library} is part of the window-free core but links ${link}")
      endif()
      list(APPEND pending ${link})
    endforeach()
  endwhile()
endfunction()
