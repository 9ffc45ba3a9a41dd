# Installing the game (cmake --install) and packaging it for Debian (cpack -G DEB).
#   games/crumbtrail                            the program (the standard place of games)
#   share/crumbtrail/                           every resource: generated pictures, sounds and maps
#                                               beside the templates, scenes and settings
#   share/applications/, share/metainfo/        the desktop entry and the AppStream description
#   share/icons/hicolor/<size>/apps/            the icon, rendered from its drawing in each size
#   share/man/man6/crumbtrail.6.gz              the manual page
set(CRUMBTRAIL_APP_ID "org.crumbtrail.Crumbtrail")
set(packaging_dir "${CMAKE_SOURCE_DIR}/packaging")
set(packaging_out "${CMAKE_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${packaging_out}")

install(TARGETS crumbtrail RUNTIME DESTINATION "${CRUMBTRAIL_PROGRAM_DIR}")
install(DIRECTORY "${CRUMBTRAIL_SOURCE_RESOURCES}/" "${CRUMBTRAIL_GENERATED_ASSETS}/"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/crumbtrail")
install(FILES "${packaging_dir}/${CRUMBTRAIL_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${packaging_dir}/${CRUMBTRAIL_APP_ID}.metainfo.xml" "${packaging_out}/${CRUMBTRAIL_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${packaging_out}/${CRUMBTRAIL_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The icon: the game icon's composed drawing, as a scalable picture and in the usual sizes.
set(icon_svg "${CMAKE_BINARY_DIR}/tools/art/svg/Sprites/UI/Game Icon.svg")
set(icon_png "${CRUMBTRAIL_GENERATED_ASSETS}/Sprites/UI/Game Icon.png")
set(icon_outputs)
foreach(size 16 24 32 48 64 128 256 512)
  set(out "${packaging_out}/icons/${size}x${size}/${CRUMBTRAIL_APP_ID}.png")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${packaging_out}/icons/${size}x${size}"
    COMMAND "${CRUMBTRAIL_RSVG_CONVERT}" -w ${size} -h ${size} -o "${out}" "${icon_svg}"
    DEPENDS "${icon_png}"
    COMMENT "Icon ${size}x${size}"
    VERBATIM)
  list(APPEND icon_outputs "${out}")
  install(FILES "${out}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${icon_svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${CRUMBTRAIL_APP_ID}.svg")

# The manual page and, for the package, the Debian changelog, compressed as Debian wants them.
find_program(CRUMBTRAIL_GZIP gzip REQUIRED)
configure_file("${packaging_dir}/crumbtrail.6" "${packaging_out}/crumbtrail.6" @ONLY)
configure_file("${packaging_dir}/changelog" "${packaging_out}/changelog.Debian" @ONLY)
set(man_gz "${packaging_out}/crumbtrail.6.gz")
set(changelog_gz "${packaging_out}/changelog.Debian.gz")
add_custom_command(OUTPUT "${man_gz}"
  COMMAND "${CRUMBTRAIL_GZIP}" -9nc "${packaging_out}/crumbtrail.6" > "${man_gz}"
  DEPENDS "${packaging_out}/crumbtrail.6" VERBATIM)
add_custom_command(OUTPUT "${changelog_gz}"
  COMMAND "${CRUMBTRAIL_GZIP}" -9nc "${packaging_out}/changelog.Debian" > "${changelog_gz}"
  DEPENDS "${packaging_out}/changelog.Debian" VERBATIM)
add_custom_target(install_files ALL DEPENDS ${icon_outputs} "${man_gz}" "${changelog_gz}")
add_dependencies(install_files art)
install(FILES "${man_gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${changelog_gz}" "${packaging_dir}/copyright" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/crumbtrail")

# cpack -G DEB: dependencies found by dpkg-shlibdeps from the program's libraries.
set(CPACK_PACKAGE_NAME "crumbtrail")
set(CPACK_PACKAGE_VENDOR "The Crumbtrail developers")
set(CPACK_PACKAGE_CONTACT "The Crumbtrail developers <developers@crumbtrail.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maze game: steer a mouse to the cheese past the cats")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "crumbtrail")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://crumbtrail.org/")
# The program loads SDL, SDL_image, SDL_mixer and SDL_ttf while it runs, so dpkg-shlibdeps cannot
# see them: they are named here (SDL from 2.24, which resets hints; SDL_ttf from 2.20, which aligns
# wrapped lines).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, libsdl2-2.0-0 (>= 2.24.0), libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0 (>= 2.20.0)")
# CPack puts the summary first and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Crumbtrail is a maze game seen from above. Steer a mouse with the mouse, the
keyboard or a game controller, eat up to three cheese a level bite by bite and
reach the finish. Cats see and hear the mouse and hunt it; distract them with
food, balls of wool and other things pushed into their way.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
include(CPack)
