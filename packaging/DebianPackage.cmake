# A Debian package of both programs with the desktop entry, the icon and the *.fnt file type.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarnik-font-editor)
set(CPACK_PACKAGE_VENDOR "Zarnik Font Editor developers")
set(CPACK_PACKAGE_CONTACT "Zarnik Font Editor developers <zarnik-font-editor@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for Zarnik 4-bit anti-aliased bitmap fonts")
# Lines of the long description stay within 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [=[
Opens Zarnik bitmap font files (*.fnt), shows their glyphs in grey at 1:1,
replaces a glyph by a character rendered from any installed font and saves the
font, keeping unsaved changes for the next start. zarnik-fnt does the same from
the command line and makes whole fonts from installed ones.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's design fonts are stood in for by Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Qt's own dialogs in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
