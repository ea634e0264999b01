# The installed layout: the player, its modules, tavio-tool and the default Bin/
# together in lib/tavio (not writable for users, so the run directory moves to
# the user's data folder and is seeded from there), links to both programs in
# bin/, and for the desktop: the entry, its icons at the theme's sizes, the
# software centre's description and the manual pages.
include(GNUInstallDirs)

if(NOT TAVIO_GUI)
  return()
endif()

set(TAVIO_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/tavio)
install(TARGETS tavio tavio-tool tavio-web RUNTIME DESTINATION ${TAVIO_INSTALL_DIR})
install(TARGETS tavio-decoders tavio-sound tavio-network tavio-taglib LIBRARY DESTINATION ${TAVIO_INSTALL_DIR})
# Only the packs and pictures: settings are written on the first start.
install(DIRECTORY ${TAVIO_RUN_DIR}/Bin/Res DESTINATION ${TAVIO_INSTALL_DIR}/Bin)
install(CODE "
  set(bin_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin_dir}\")
  foreach(program tavio tavio-tool)
    file(CREATE_LINK \"../${TAVIO_INSTALL_DIR}/\${program}\" \"\${bin_dir}/\${program}\" SYMBOLIC)
  endforeach()")
install(FILES assets/tavio.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${TAVIO_DESKTOP_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES assets/icon/tavio.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES assets/tavio.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES assets/man/tavio.1 assets/man/tavio-tool.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
