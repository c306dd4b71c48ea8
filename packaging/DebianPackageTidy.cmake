# Run by cpack after it made the Debian package (CPACK_POST_BUILD_SCRIPTS).
# CPack gives a package whose files include a shared library under /usr/lib
# maintainer scripts that only call ldconfig; the probe library is private
# to the program's folder, which ldconfig never reads, so those scripts are
# taken out and the package is built again by dpkg-deb from the same files.
# Scripts that do anything else stay.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/tidy-deb")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb -R "${package}" "${tree}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-deb cannot unpack ${package}")
  endif()
  set(changed FALSE)
  foreach(script postinst postrm)
    set(path "${tree}/DEBIAN/${script}")
    if(EXISTS "${path}")
      file(STRINGS "${path}" lines)
      set(only_ldconfig TRUE)
      foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(NOT (line STREQUAL "" OR line MATCHES "^#" OR line MATCHES "^set -e$"
                OR line MATCHES "^if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then$"
                OR line MATCHES "^ldconfig$" OR line STREQUAL "fi"))
          set(only_ldconfig FALSE)
        endif()
      endforeach()
      if(only_ldconfig)
        file(REMOVE "${path}")
        set(changed TRUE)
      endif()
    endif()
  endforeach()
  if(changed)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b "${tree}" "${package}"
                    OUTPUT_QUIET RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-deb cannot build ${package} again")
    endif()
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
