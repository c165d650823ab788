# Seeds for paradox_fuzzer made at configure time, beside the kept ones in
# corpus/paradox: a few small shared fixtures (one of each version, field
# type and blob kind), copied into corpus/paradox of this build folder.
set(PARADOX_FUZZ_CORPUS "${CMAKE_CURRENT_BINARY_DIR}/corpus/paradox")
file(MAKE_DIRECTORY "${PARADOX_FUZZ_CORPUS}")

set(paradox_fixtures "${VELQUORA_SHARED_FIXTURES}/paradox")
if(NOT IS_DIRECTORY "${paradox_fixtures}")
  message(STATUS "No Paradox fixtures at ${paradox_fixtures}: paradox_fuzzer has only its kept seeds")
  return()
endif()

# Tables alone.
foreach(table IN ITEMS
    made/kana.DB
    made/empty.DB
    made/demoh.DB
    public/teverett-paradoxReader/PCLDATA/BOLDNESS.DB
    public/leonhad-paradoxdriver/fields/date35.db
    public/leonhad-paradoxdriver/fields/bcd.db
    public/leonhad-paradoxdriver/fields/logical.db
    public/leonhad-paradoxdriver/fields/timestamp.db
    public/leonhad-paradoxdriver/db/GENERAL.DB
    public/leonhad-paradoxdriver/db/DECIMAL.DB)
  string(MAKE_C_IDENTIFIER "${table}" seed)
  configure_file("${paradox_fixtures}/${table}" "${PARADOX_FUZZ_CORPUS}/${seed}" COPYONLY NO_SOURCE_PERMISSIONS)
endforeach()

# Tables with their blob files, joined by the separator the fuzzer splits at.
set(separator "${CMAKE_CURRENT_BINARY_DIR}/paradox-separator")
file(WRITE "${separator}" "\n--MB--\n")
foreach(table IN ITEMS
    made/memo
    public/leonhad-paradoxdriver/fields/fmemo
    public/leonhad-paradoxdriver/fields/memo
    public/leonhad-paradoxdriver/fields/graphic240)
  file(GLOB files "${paradox_fixtures}/${table}.[dD][bB]" "${paradox_fixtures}/${table}.[mM][bB]")
  list(SORT files)  # .DB/.db sorts before .MB/.mb
  list(LENGTH files count)
  if(NOT count EQUAL 2)
    message(WARNING "Seed ${table}: expected a .db and a .mb, found ${files}")
    continue()
  endif()
  list(GET files 0 db)
  list(GET files 1 mb)
  string(MAKE_C_IDENTIFIER "${table}_with_mb" seed)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${db}" "${separator}" "${mb}"
                  OUTPUT_FILE "${PARADOX_FUZZ_CORPUS}/${seed}" RESULT_VARIABLE failed)
  if(failed)
    message(WARNING "Seed ${table}: cannot join its files")
  endif()
endforeach()
