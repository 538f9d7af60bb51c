find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(TinyXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libavfilter libswscale libswresample libavutil)
# FFmpeg's H.264 encoder; the filters ask it for the processor's features that it uses.
pkg_check_modules(X264 REQUIRED IMPORTED_TARGET x264)
pkg_check_modules(Discs REQUIRED IMPORTED_TARGET dvdread libcdio)

if(ZAR9_TESTS)
    find_package(GTest CONFIG REQUIRED)
endif()
