# The installed layout: the player, its decoder module, tavio-tool and the default Bin/ together
# in lib/tavio (not writable for users, so the run directory moves to the
# user's data folder and is seeded from there), a link in bin/, and the
# desktop entry with its icon.
include(GNUInstallDirs)

if(NOT TAVIO_GUI)
  return()
endif()

set(TAVIO_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/tavio)
install(TARGETS tavio tavio-tool RUNTIME DESTINATION ${TAVIO_INSTALL_DIR})
install(TARGETS tavio-decoders tavio-webview LIBRARY DESTINATION ${TAVIO_INSTALL_DIR})
# Only the packs and pictures: settings are written on the first start.
install(DIRECTORY ${TAVIO_RUN_DIR}/Bin/Res DESTINATION ${TAVIO_INSTALL_DIR}/Bin)
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK \"../${TAVIO_INSTALL_DIR}/tavio\"
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tavio\" SYMBOLIC)")
install(FILES assets/tavio.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/icon/tavio.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
