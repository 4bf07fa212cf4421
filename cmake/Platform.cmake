# Outside libraries of the platform layer and the application's audio
# drivers. Each entry is a pkg-config module found here once.
set(TELO_PLATFORM_LIBS "")
set(APP_PLATFORM_LIBS "")
