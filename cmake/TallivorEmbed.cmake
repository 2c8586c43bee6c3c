# tallivor_embed(target symbol file): links the bytes of `file` into `target`.
# The bytes are reachable as `extern "C" const unsigned char symbol[]` and their size as
# `extern "C" const unsigned long long symbol_size`. The file is pulled in by the assembler (.incbin),
# so a large table costs no compile time and rebuilds whenever the file changes.
function(tallivor_embed target symbol file)
    get_filename_component(absolute "${file}" ABSOLUTE)
    set(asm "${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.S")
    file(WRITE "${asm}.in"
        "    .section .rodata\n"
        "    .global ${symbol}\n"
        "    .global ${symbol}_size\n"
        "    .balign 16\n"
        "${symbol}:\n"
        "    .incbin \"${absolute}\"\n"
        "${symbol}_end:\n"
        "    .balign 8\n"
        "${symbol}_size:\n"
        "    .quad ${symbol}_end - ${symbol}\n"
        "    .section .note.GNU-stack,\"\",@progbits\n")
    configure_file("${asm}.in" "${asm}" COPYONLY)
    set_source_files_properties("${asm}" PROPERTIES OBJECT_DEPENDS "${absolute}")
    target_sources(${target} PRIVATE "${asm}")
endfunction()
