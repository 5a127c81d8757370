# Shared build rules. Library folders glob their sources so a new class is just a new pair of files.

set(VQ_WIN_LIBS gdi32 user32 kernel32 advapi32 comctl32 comdlg32 shell32 shlwapi ole32 oleaut32 uuid
    winspool vfw32 msvfw32 opengl32 glu32 msimg32 uxtheme version htmlhelp winmm)

set(VQ_COMMON_DEFS _WIN32_WINNT=0x0501 WINVER=0x0501 _WIN32_IE=0x0600 _CRT_SECURE_NO_WARNINGS)
# The framework relies on "this == NULL" checks in GetSafeHwnd and friends; GCC would delete them.
set(VQ_COMMON_CFLAGS -fno-delete-null-pointer-checks)
# Without exceptions, new returns null on failure and callers test for it (-fcheck-new keeps
# the compiler from assuming otherwise); the player is also single-threaded and built for size.
set(VQ_PLAYER_CFLAGS -Os -fno-exceptions -fno-rtti -fcheck-new -fno-threadsafe-statics -ffunction-sections -fdata-sections
    -fno-asynchronous-unwind-tables)
set(VQ_EDITOR_CFLAGS -O2)
set(VQ_NOEXC_CFLAGS -fno-exceptions -fno-rtti -fcheck-new)

# vq_glob(<out-var> <dir>...): the .cpp files of the folders, without the program-instance files,
# which only the executables compile (a test must not construct a program's application object).
# A folder without sources is an error: a lost folder would otherwise link a library of nothing.
function(vq_glob out)
  set(files)
  foreach(d ${ARGN})
    file(GLOB f CONFIGURE_DEPENDS "${d}/*.cpp" "${d}/*.c")
    list(APPEND files ${f})
  endforeach()
  list(FILTER files EXCLUDE REGEX "/AppInstance\\.cpp$")
  if(NOT files)
    message(FATAL_ERROR "no sources in ${ARGN}")
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The include path, definitions and warnings every target shares; the two flavours differ in
# optimisation and language features, and the player's also in VQ_PLAYER.
function(vq_flags target)
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/framework")
  target_compile_definitions(${target} PUBLIC ${VQ_COMMON_DEFS})
  target_compile_options(${target} PUBLIC ${VQ_COMMON_CFLAGS})
  target_compile_options(${target} PRIVATE ${ARGN} -Wall -Wno-unknown-pragmas)
endfunction()

function(vq_editor_flags target)
  vq_flags(${target} ${VQ_EDITOR_CFLAGS})
endfunction()

function(vq_player_flags target)
  vq_flags(${target} ${VQ_PLAYER_CFLAGS})
  target_compile_definitions(${target} PUBLIC VQ_PLAYER=1)
endfunction()

# Static, self-contained Windows programs: nothing beyond the DLLs every Windows has.
set(VQ_STATIC_LINK -static -static-libgcc -static-libstdc++)

# windres records no dependencies of its own: the files the resource scripts include, so that a
# changed string table, dialog or picture compiles the scripts that include it again.
file(GLOB VQ_RC_DEPENDS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/editor/*" "${CMAKE_SOURCE_DIR}/resources/*.rc"
  "${CMAKE_SOURCE_DIR}/toolkit/controls/*.rc" "${CMAKE_SOURCE_DIR}/toolkit/controls/*.h")
list(APPEND VQ_RC_DEPENDS "${CMAKE_SOURCE_DIR}/resources/Velquandrix.manifest")
