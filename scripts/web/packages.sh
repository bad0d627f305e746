# Debian source packages of the libraries the browser build links, built in this order (a library's
# dependencies come before it). Sourced by the web scripts.
WEB_SOURCE_PACKAGES=(zlib libpng1.6 freetype libogg libvorbis libzip libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)
