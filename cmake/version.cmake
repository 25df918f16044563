# The game's one version, worked out from git at every build and written where everything reads it:
#   cmake -DSOURCE_DIR=... -DOUTPUT_DIR=... -DBASE_VERSION=3.0 -P cmake/version.cmake
# writes OUTPUT_DIR/version.h (the text and its numbers as macros, for C++ and the Windows
# resources) and OUTPUT_DIR/version.txt (the text alone, for the package and the page's build).
# Each file is rewritten only when its text changes, so a build of the same commit recompiles
# nothing.
#
# The version is BASE.N+COMMIT: N counts the commits of the history up to this one, so every later
# commit of the one branch has a larger number, in the order Debian's version comparison and the
# Windows file version sort; COMMIT is the short commit, and "+dirty" follows when tracked files
# differ from it or files git does not ignore were added. Without that history (a source archive,
# a shallow clone, no git), N cannot be counted and the version says so: BASE.0+unknown, or
# BASE.0+COMMIT when only the commit is known.

function(qor_git output)
  execute_process(COMMAND git -C ${SOURCE_DIR} ${ARGN} RESULT_VARIABLE failed
                  OUTPUT_VARIABLE text OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(failed)
    set(text "")
  endif()
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

function(qor_write_if_changed path text)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()

set(commits 0)
set(commit unknown)
set(dirty "")
find_program(QOR_GIT git)
if(QOR_GIT)
  qor_git(commit_found rev-parse --short=10 HEAD)
  if(commit_found)
    set(commit ${commit_found})
    qor_git(shallow rev-parse --is-shallow-repository)
    if(shallow STREQUAL "false")
      qor_git(commits rev-list --count HEAD)
    endif()
    qor_git(changes status --porcelain)
    if(changes)
      set(dirty "+dirty")
    endif()
  endif()
endif()
if(NOT commits MATCHES "^[0-9]+$")
  set(commits 0)
endif()

# The Windows file version holds four numbers of 16 bits each.
if(commits GREATER 65535)
  message(FATAL_ERROR "version.cmake: ${commits} commits do not fit a Windows file version")
endif()

string(REPLACE "." ";" parts ${BASE_VERSION})
list(GET parts 0 major)
list(GET parts 1 minor)
set(version "${BASE_VERSION}.${commits}+${commit}${dirty}")

file(MAKE_DIRECTORY ${OUTPUT_DIR})
qor_write_if_changed(${OUTPUT_DIR}/version.txt "${version}\n")
# A guard, not #pragma once: the Windows resource compiler reads it too.
qor_write_if_changed(${OUTPUT_DIR}/version.h "// Written by cmake/version.cmake at every build.
#ifndef QOR_GENERATED_VERSION_H
#define QOR_GENERATED_VERSION_H
#define QOR_VERSION_TEXT \"${version}\"
#define QOR_VERSION_MAJOR ${major}
#define QOR_VERSION_MINOR ${minor}
#define QOR_VERSION_COMMITS ${commits}
#endif
")
