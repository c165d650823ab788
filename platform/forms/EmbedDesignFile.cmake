# Run as a script: writes OUTPUT, a C++ source defining SYMBOL as the bytes
# of INPUT. Each byte is its own hexadecimal escape in its own literal, so
# no escape can swallow the next character.
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\"\\\\x\\1\"" escaped "${bytes}")
string(REGEX REPLACE "((\"[^\"]*\"){16})" "\\1\n    " escaped "${escaped}")
file(WRITE ${OUTPUT} "#include \"${SYMBOL}.h\"\n\nextern const char ${SYMBOL}[] =\n    \"\" ${escaped};\n")
