find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(TinyXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libavfilter libswscale libswresample libavutil)
pkg_check_modules(Discs REQUIRED IMPORTED_TARGET dvdread libcdio)

if(ZAR9_TESTS)
    find_package(GTest CONFIG REQUIRED)
endif()
