option(ZAR9_TESTS "Build the tests" ON)
set(ZAR9_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=")

# The envelope around a module's description obscures it and does not protect it: both values are in every binary.
# Only builds with the same two values can read each other's envelopes.
set(ZAR9_METAINFO_SIGNATURE "ZAR9-MCDMETAINFO" CACHE STRING "The 16 characters that mark a description's envelope")
set(ZAR9_METAINFO_KEY "q7Lw2RzK9vTn4XbE" CACHE STRING "The 16 characters from which the envelope's key is made")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS")

# Everything a host needs lands in one folder that can be copied anywhere.
set(ZAR9_BIN_DIR ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

add_compile_options(-Wall -Wextra -Wshadow -Werror -Wno-missing-field-initializers)

if(WIN32)
    # The C++ runtime is linked in, so the binaries need no DLL but the system's.
    add_link_options(-static)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # A library with one "unique" symbol can never be unloaded.
    add_compile_options(-fno-gnu-unique)
endif()

if(ZAR9_SANITIZERS)
    add_compile_options(-fsanitize=${ZAR9_SANITIZERS} -fno-sanitize-recover=all)
    # A COM object need not be a C++ object, so its table says nothing about its type.
    add_compile_options(-fno-sanitize=vptr)
    add_link_options(-fsanitize=${ZAR9_SANITIZERS})
endif()

find_program(ZAR9_CCACHE ccache)
if(ZAR9_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${ZAR9_CCACHE})
endif()
