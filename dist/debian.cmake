# The Debian package. Dependencies: what dpkg-shlibdeps finds in the
# binaries, plus the Qt plugins loaded at run time, which no binary names:
# the platform plugins (xcb for the desktop, offscreen for scripts) and the
# ICO image reader come with libqt5gui5; Qt's own texts in the user's
# language (standard buttons, file dialogs) with qttranslations5-l10n.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME valvora)
set(CPACK_PACKAGE_VENDOR "The Valvora developers")
set(CPACK_PACKAGE_CONTACT "The Valvora developers <valvora@example.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "service tool for electronic throttle modules")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://valvora.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt5gui5 (>= 5.15) | libqt5gui5-gles (>= 5.15), qttranslations5-l10n")
# A Wayland session runs the program natively with it, through XWayland without.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qtwayland5")
# CPack puts the summary first and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Valvora drives the interface cable of electronic throttle modules (ETMs), a
box on a serial port. It finds the cable among the serial ports, shows the
module's identification, fault flags and live sensor data, drives the
throttle plate, reads the module's flash into image files on the cable's SD
card and writes them back, and updates the cable's firmware.

A demo mode runs a virtual cable with a module behind it (valvora-cable), so
every screen can be tried without hardware.")
include(CPack)
