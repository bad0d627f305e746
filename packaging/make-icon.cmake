# Writes the program's icon as SVG: the fetter key of the first room (an item picture of the game) turned on
# a rounded card. Run at build time, so the icon follows the item's art:
#   cmake -DKEY_SVG=content/art/items/brimvale9_item003.svg -DOUT=velmora.svg -P make-icon.cmake
file(READ "${KEY_SVG}" key)
# The picture's own drawing, without its outer <svg> element.
string(REGEX REPLACE "^[^<]*<svg[^>]*>" "" key "${key}")
string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" key "${key}")
if(key STREQUAL "" OR key MATCHES "<svg")
  message(FATAL_ERROR "${KEY_SVG} is not a single SVG picture")
endif()
file(WRITE "${OUT}.new" "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">
  <rect x=\"10\" y=\"10\" width=\"236\" height=\"236\" rx=\"44\" fill=\"#f4ecd8\" stroke=\"#1f2a44\" stroke-width=\"12\"/>
  <rect x=\"30\" y=\"30\" width=\"196\" height=\"196\" rx=\"28\" fill=\"none\" stroke=\"#c9a24a\" stroke-width=\"5\"/>
  <g transform=\"translate(128 128) rotate(-40) scale(0.96) translate(-118 -130)\">${key}</g>
</svg>
")
file(RENAME "${OUT}.new" "${OUT}")
