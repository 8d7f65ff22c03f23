# Project-wide compile settings applied through one interface target, so third-party code
# (cpp-httplib, GoogleTest) is not held to our warning level.
add_library(rav_options INTERFACE)
target_compile_options(rav_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast
    -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
target_compile_definitions(rav_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING
    QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
if(RAV_WERROR)
    target_compile_options(rav_options INTERFACE -Werror)
endif()

if(RAV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Everything the fuzz targets reach is instrumented for coverage and checked by the sanitizers.
if(RAV_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
