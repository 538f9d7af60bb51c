# The sources of a target are all the .cpp files in and below its folder.
function(zar9_sources_in variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    if(NOT sources) # SCAFFOLD
        set(sources ${PROJECT_SOURCE_DIR}/cmake/Empty.cpp)
    endif()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# zar9_add_layer(<target> <folder> <targets below it>...)
function(zar9_add_layer target folder)
    zar9_sources_in(sources ${folder})
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${ARGN})
endfunction()

# zar9_add_module(<target> <sources>...): a COM server that exports the four Dll... functions and nothing else.
function(zar9_add_module target)
    add_library(${target} MODULE ${ARGN})
    set_target_properties(${target} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${ZAR9_BIN_DIR})
    if(WIN32)
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Exports.def)
        target_link_options(${target} PRIVATE LINKER:--enable-stdcall-fixup,--strip-all)
    else()
        target_link_options(${target} PRIVATE LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/Exports.map)
        if(NOT ZAR9_SANITIZERS)
            target_link_options(${target} PRIVATE LINKER:--no-undefined)
        endif()
    endif()
endfunction()

# zar9_add_resource(<target> <type> <name> <file>): embeds a file in US English, for FindResource.
# The type and the name are each a number or a word in capitals.
function(zar9_add_resource target type name file)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}-${type}-${name})
    if(WIN32)
        string(APPEND source .rc)
        file(CONFIGURE OUTPUT ${source} CONTENT "LANGUAGE 9, 1\n${name} ${type} \"${file}\"\n")
    else()
        string(APPEND source .cpp)
        configure_file(${PROJECT_SOURCE_DIR}/cmake/Resource.cpp.in ${source} @ONLY)
    endif()
    target_sources(${target} PRIVATE ${source})
    set_property(SOURCE ${source} PROPERTY OBJECT_DEPENDS ${file})
endfunction()

# zar9_add_type_library(<module> <idl>): on Windows, <module>.tlb beside the module, compiled from the IDL file.
# The library refers to IUnknown and IDispatch in the system's stdole2.tlb, which Debian's Wine has.
function(zar9_add_type_library target idl)
    if(NOT WIN32)
        return()
    endif()
    find_program(ZAR9_WIDL NAMES ${ZAR9_MINGW_TRIPLET}-widl widl REQUIRED)
    find_file(ZAR9_STDOLE2 stdole2.tlb PATHS /usr/lib/x86_64-linux-gnu /usr/lib/i386-linux-gnu /usr/lib
              PATH_SUFFIXES wine/x86_64-windows wine/i386-windows NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    cmake_path(GET ZAR9_STDOLE2 PARENT_PATH imports)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(width --win64)
    else()
        set(width --win32)
    endif()

    set(library ${ZAR9_BIN_DIR}/${target}.tlb)
    add_custom_command(OUTPUT ${library} COMMAND ${ZAR9_WIDL} ${width} -L ${imports} -t -o ${library} ${idl}
                       DEPENDS ${idl} VERBATIM)
    add_custom_target(${target}TypeLibrary DEPENDS ${library})
    add_dependencies(${target} ${target}TypeLibrary)
endfunction()
