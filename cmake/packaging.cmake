# What `make install` puts where, and the packages made from it: by CPack a Debian package
# (`make package`) and for the Windows program a zip (`make package-windows`), and for the
# program linked statically a tarball (`make package-static`).
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME pizza-counter)
set(CPACK_PACKAGE_VENDOR "pizza-counter maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
# CPack runs later, in a process of its own: it dates the packages' files by the same date.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack-date.cmake)
  file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "set(ENV{SOURCE_DATE_EPOCH} $ENV{SOURCE_DATE_EPOCH})\n")
endif()

if(WIN32 OR PIZZA_STATIC)
  # An archive of one folder holding the program, a README for the person at the till, the
  # licence and the manual page as plain text: the Windows zip, or for Linux, with the program
  # that needs no C library (and the manual page in roff too), a tarball for any Linux system.
  add_custom_command(OUTPUT pizza-counter.txt
    COMMAND ${PIZZA_GROFF_path} -man -Tascii -P-c -P-b -P-o -P-u pizza-counter.1 > pizza-counter.txt
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/pizza-counter.1)
  add_custom_target(manual_text ALL DEPENDS pizza-counter.txt)
  install(TARGETS pizza-counter RUNTIME DESTINATION .)
  if(WIN32)
    # For the person at the till, who has only the .exe, a README without the build
    # instructions; and every text with the CRLF line ends of Windows, whatever the checkout's.
    set(texts LICENSE README.txt pizza-counter.txt)
    list(TRANSFORM texts PREPEND ${CMAKE_CURRENT_BINARY_DIR}/crlf/)
    set(to_crlf sed "s/\\r*$/\\r/")
    add_custom_command(OUTPUT ${texts}
      COMMAND ${CMAKE_COMMAND} -E make_directory crlf
      COMMAND ${to_crlf} ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE > crlf/LICENSE
      COMMAND ${to_crlf} ${CMAKE_CURRENT_SOURCE_DIR}/doc/windows.txt > crlf/README.txt
      COMMAND ${to_crlf} pizza-counter.txt > crlf/pizza-counter.txt
      DEPENDS LICENSE doc/windows.txt ${CMAKE_CURRENT_BINARY_DIR}/pizza-counter.txt VERBATIM)
    add_custom_target(windows_texts ALL DEPENDS ${texts})
    install(FILES ${texts} DESTINATION .)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME pizza-counter-${PROJECT_VERSION}-win64)
  else()
    # For the person at the till, a README of its own, without the build instructions.
    install(FILES LICENSE ${CMAKE_CURRENT_BINARY_DIR}/pizza-counter.txt
      ${CMAKE_CURRENT_BINARY_DIR}/pizza-counter.1 DESTINATION .)
    install(FILES doc/linux.txt DESTINATION . RENAME README.txt)
    # The processor by Debian's name: the one built for, or this machine's.
    set(arch ${PIZZA_ARCH})
    if(NOT arch)
      execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endif()
    # Made with tar rather than CPack, so that its files belong to root whoever builds it, and
    # its bytes come from the sources and SOURCE_DATE_EPOCH alone (`make package-static`).
    set(folder pizza-counter-${PROJECT_VERSION}-linux-${arch})
    string(TIMESTAMP epoch "%s" UTC)
    add_custom_target(static_tarball
      COMMAND ${CMAKE_COMMAND} -E rm -rf tarball
      COMMAND ${CMAKE_COMMAND} --install . --prefix tarball/${folder} --strip
      COMMAND tar --sort=name --owner=0 --group=0 --numeric-owner --mode=u+rwX,go=rX
        --mtime=@${epoch} --format=gnu -C tarball -cf ${folder}.tar ${folder}
      COMMAND gzip -9nf ${folder}.tar
      COMMAND ${CMAKE_COMMAND} -E rm -rf tarball
      VERBATIM)
    add_dependencies(static_tarball pizza-counter manual_text)
    return()
  endif()
  include(CPack)
  return()
endif()

# The program, its manual page and changelog gzipped as Debian keeps them, and the copyright in
# Debian's form.

# The licence in Debian's machine-readable copyright format: the permission and the disclaimer,
# each line indented, an empty line as ".".
file(READ LICENSE license)
string(FIND "${license}" "Permission is hereby" permission_at)
string(SUBSTRING "${license}" ${permission_at} -1 license)
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " LICENSE_TEXT " ${license}")
configure_file(doc/debian/copyright.in copyright @ONLY)
# A changelog of this version, dated by SOURCE_DATE_EPOCH when it is set, so that the package is
# the same from every build.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
  "pizza-counter maintainers <maintainers@users.noreply.c-seed-949b0f93.example>")
string(TIMESTAMP CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(doc/debian/changelog.in changelog @ONLY)
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT pizza-counter.1.gz changelog.gz
  COMMAND ${GZIP} -9 -n -c pizza-counter.1 > pizza-counter.1.gz
  COMMAND ${GZIP} -9 -n -c changelog > changelog.gz
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/pizza-counter.1 ${CMAKE_CURRENT_BINARY_DIR}/changelog)

# CPack installs by these rules, make install the same files (contents.txt, which a test ties to
# them); the target `installable` builds those and nothing else, not the test suite.
add_custom_target(installable ALL DEPENDS pizza-counter.1.gz changelog.gz)
add_dependencies(installable pizza-counter)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS pizza-counter RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pizza-counter.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pizza-counter)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DESCRIPTION "A console program that takes one customer's order at a pizza counter:
nested numbered menus, a cart whose sizes, crusts and sides can be changed or
deleted, and an itemised bill with the cost of every line and the total.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Built for another processor (cmake/linux-cross.cmake), the package is for that processor.
if(PIZZA_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${PIZZA_ARCH})
endif()
include(CPack)
