# Outside libraries of the platform layer and the application's audio
# drivers. Each entry is a pkg-config module found here once.
set(TELO_PLATFORM_LIBS "")
set(APP_PLATFORM_LIBS "")
# ALSA PCM for the toolbox's short sounds (platform/linux/WinterSysSound).
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
list(APPEND TELO_PLATFORM_LIBS PkgConfig::ALSA)
# Ogg Vorbis coding of sample data and rendered audio (application).
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)
list(APPEND APP_PLATFORM_LIBS PkgConfig::VORBIS)
# libmp3lame encodes MP3 exports and packed samples (application); it ships
# no pkg-config module.
find_path(LAME_INCLUDE_DIR lame/lame.h REQUIRED)
find_library(LAME_LIBRARY mp3lame REQUIRED)
list(APPEND APP_PLATFORM_LIBS ${LAME_LIBRARY})
# ALSA PCM playback of the sample synthesiser (Sources64/sound/AlsaSortiePCM).
list(APPEND APP_PLATFORM_LIBS PkgConfig::ALSA)
# X11 for the main window and its image transfer (platform layer only).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xext)
list(APPEND TELO_PLATFORM_LIBS PkgConfig::X11)
# fontconfig's font list and FreeType's faces for text (platform layer only).
pkg_check_modules(FONTS REQUIRED IMPORTED_TARGET fontconfig freetype2)
list(APPEND TELO_PLATFORM_LIBS PkgConfig::FONTS)
# stb_image and stb_image_write for the image-file glue
# (toolbox/Winter/GraphicFiles).
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
list(APPEND TELO_PLATFORM_LIBS PkgConfig::STB)
# giflib writes GIF files for the same glue (pictures exported as GIF).
find_package(GIF REQUIRED)
list(APPEND TELO_PLATFORM_LIBS GIF::GIF)
# minizip (over zlib) for zip archives: documents packed in them and the
# entries of compressed MusicXML files (Sources64/files/BreZip).
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
list(APPEND APP_PLATFORM_LIBS PkgConfig::MINIZIP)
# librsvg over cairo draws SVG pictures and image files (platform/linux/WinterSysSVG);
# cairo's PDF surface and FreeType faces write PDF documents (platform/linux/WinterSysPDF).
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo cairo-pdf cairo-ft)
list(APPEND TELO_PLATFORM_LIBS PkgConfig::RSVG)
# Expat parses XML documents into element trees (Sources64/interchange/BreXMLArbre).
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)
list(APPEND APP_PLATFORM_LIBS PkgConfig::EXPAT)
# libcurl carries the HTTP client's transfers (platform/linux/WinterSysHttp only).
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
list(APPEND TELO_PLATFORM_LIBS PkgConfig::CURL)
