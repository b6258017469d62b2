# The dconf default that lets the trainer hold the keyboard on GNOME's Wayland sessions, in the
# system database "local" (compiled by `dconf update` in postinst), and marked as a conffile.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/50-tapotop DESTINATION /etc/dconf/db/local.d)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles "/etc/dconf/db/local.d/50-tapotop\n")
list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles")
