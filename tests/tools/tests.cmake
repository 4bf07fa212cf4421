# The music-font test reads the generated font back with FreeType and runs
# the generator on faulty tables.
pkg_check_modules(MUSICFONT_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
test_program_links(MusicFontTest PkgConfig::MUSICFONT_FREETYPE)
target_compile_definitions(${TEST_PROGRAM_MusicFontTest} PRIVATE
  MUSICFONT_PYTHON="${MUSICFONT_PYTHON}"
  MUSICFONT_SOURCE="${MUSICFONT_SOURCE}"
  MUSICFONT_COPYRIGHT="${MUSICFONT_COPYRIGHT}")
test_program_needs(MusicFontTest musicfont)

# The sound-base test installs and scans the base mkbase built beside the
# program, and runs mkbase itself on damaged soundfonts.
test_program_needs(MkbaseTest soundbase mkbase)

# The theme-dump test runs themedump on its own folders and on the
# installed themes.
test_program_needs(ThemeDumpTest themedump themes)

# The pict2svg test runs the tool on pictures it records.
test_program_needs(Pict2svgTest pict2svg)

# The list-dump test runs boxdump on a list the program writes.
test_program_needs(BoxDumpTest boxdump)
