# vq_embed_design(target file symbol): compiles the design file into target
# as `extern const char symbol[]` (UTF-8, NUL-terminated), declared in the
# generated header "<symbol>.h" on target's include path. The source is
# made again whenever the design changes.
function(vq_embed_design target file symbol)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/designs)
  set(header ${folder}/${symbol}.h)
  set(source ${folder}/${symbol}.cpp)
  file(CONFIGURE OUTPUT ${header}
    CONTENT "#pragma once\n\n// The text of ${file}, compiled in.\nextern const char ${symbol}[];\n")
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${source} -DSYMBOL=${symbol}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedDesignFile.cmake
    DEPENDS ${file} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedDesignFile.cmake
    COMMENT "Embedding design ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
  target_include_directories(${target} PRIVATE ${folder})
endfunction()
