// Build step: decodes the stored first-name table and writes the index the program carries.
// Usage: make_first_name_index STORED_TABLE INDEX
// A table that cannot be decoded gives an index of no records, as loading it would give an empty map.

#include "names/FirstNameIndex.h"
#include "names/FirstNameTableFormat.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_first_name_index STORED_TABLE INDEX\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_first_name_index: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<std::uint8_t> block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string records;
    if (!tallivor::DecompressFirstNameTable(block, records)) {
        std::fprintf(stderr, "make_first_name_index: warning: %s cannot be decoded; the index is empty\n", argv[1]);
    }
    const std::vector<std::uint8_t> index = tallivor::BuildFirstNameIndex(records);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(index.data()), static_cast<std::streamsize>(index.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_first_name_index: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
