# The application's fonts: IBM Plex Sans and Serif, and IBM Plex Mono standing in for the code
# family (the one the program was designed with is not packaged here). The packages ship woff2;
# FreeType needs no conversion, but the text system and fontconfig expect plain TTF, so each file
# is decompressed at build time into ${VANTREL_FONTS_DIR} and packed as the asset set `fonts`,
# under paths such as "fonts/ibm-plex-sans/IBMPlexSans-Regular.ttf".
find_program(WOFF2_DECOMPRESS woff2_decompress REQUIRED)
set(VANTREL_FONTS_DIR ${CMAKE_BINARY_DIR}/fonts CACHE INTERNAL "")

set(font_families
  "ibm-plex-sans|@ibm/plex-sans|IBMPlexSans|Bold BoldItalic ExtraLight ExtraLightItalic Italic Light LightItalic Medium MediumItalic Regular SemiBold SemiBoldItalic Thin ThinItalic"
  "ibm-plex-serif|@ibm/plex-serif|IBMPlexSerif|Light Regular"
  "ibm-plex-mono|@ibm/plex-mono|IBMPlexMono|Bold BoldItalic ExtraLight ExtraLightItalic Italic Medium MediumItalic Regular Thin ThinItalic")

set(font_files "")
foreach(family IN LISTS font_families)
  string(REPLACE "|" ";" fields "${family}")
  list(GET fields 0 folder)
  list(GET fields 1 package)
  list(GET fields 2 stem)
  list(GET fields 3 styles)
  separate_arguments(styles)
  foreach(style IN LISTS styles)
    set(woff2 ${VANTREL_NODE_MODULES}/${package}/fonts/complete/woff2/${stem}-${style}.woff2)
    set(dir ${VANTREL_FONTS_DIR}/${folder})
    set(ttf ${dir}/${stem}-${style}.ttf)
    # woff2_decompress writes <name>.ttf beside its input, so it works on a copy in the output.
    add_custom_command(
      OUTPUT ${ttf}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${woff2} ${dir}/${stem}-${style}.woff2
      COMMAND ${WOFF2_DECOMPRESS} ${dir}/${stem}-${style}.woff2
      COMMAND ${CMAKE_COMMAND} -E rm ${dir}/${stem}-${style}.woff2
      DEPENDS ${woff2}
      COMMENT "Converting ${stem}-${style}.woff2 to TTF"
      VERBATIM)
    list(APPEND font_files ${ttf})
  endforeach()
endforeach()

vantrel_asset_set(fonts FILES ${font_files} BASE_DIR ${VANTREL_FONTS_DIR} PREFIX "fonts/")
