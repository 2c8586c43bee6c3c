// tallivor-firstname-table: turns the merged name list into the stored first-name table.
//
//   tallivor-firstname-table <names.tsv> <checklist.txt> <output>
//   tallivor-firstname-table --cultures <cultures.tsv> <output>
//
// Encodes and compresses the names with the program's own key and format, loads the result back as the
// program does, prints the coverage report and writes <output> only when every check-list name gets its
// expected letter, so that a failed run never replaces a good table. With --cultures it encodes the
// last-name culture table (gender letters M, F and lower-case culture letters) the same way.

#include "names/FirstNameDatabase.h"
#include "names/FirstNameTableFormat.h"
#include "tools/firstnames/CoverageReport.h"
#include "tools/firstnames/NameListFile.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string_view>

namespace {

// Writes the block beside the target and renames it over the target.
void WriteAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& block)
{
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, target);
}

// Encodes the culture table, checks that it loads back whole and writes it.
int WriteCultureTable(const std::filesystem::path& list, const std::filesystem::path& output)
{
    using namespace tallivor;
    constexpr std::string_view letters = "MFabcdefghijklmnopqrstuvwxyz";
    const std::vector<FirstNameEntry> entries = firstnames::ReadNameList(list, letters);
    const std::string records = EncodeTableRecords(entries, letters);
    const std::vector<std::uint8_t> block = CompressFirstNameTable(records);
    FirstNameDatabase database;
    const std::size_t loaded = database.load(block).records;
    if (loaded != records.size() / FirstNameRecordSize) {
        throw std::runtime_error("the compressed culture table loads " + std::to_string(loaded) + " records");
    }
    std::cout << "culture table: " << loaded << " records, compressed block: " << block.size() << " bytes\n";
    WriteAtomically(output, block);
    std::cout << "written: " << output.string() << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string_view(argv[1]) == "--cultures") {
        try {
            return WriteCultureTable(argv[2], argv[3]);
        } catch (const std::exception& e) {
            std::cerr << "tallivor-firstname-table: " << e.what() << "\n";
            return 1;
        }
    }
    if (argc != 4) {
        std::cerr << "usage: tallivor-firstname-table <names.tsv> <checklist.txt> <output>\n"
                     "       tallivor-firstname-table --cultures <cultures.tsv> <output>\n";
        return 2;
    }
    try {
        using namespace tallivor;
        const std::vector<FirstNameEntry> entries = firstnames::ReadNameList(argv[1]);
        const std::vector<firstnames::CheckedName> checkList = firstnames::ReadCheckList(argv[2]);
        const std::string records = EncodeFirstNameRecords(entries);
        const std::vector<std::uint8_t> block = CompressFirstNameTable(records);

        FirstNameDatabase database;
        const FirstNameLoadResult loaded = database.load(block);
        const firstnames::LetterCounts counts = firstnames::CountLetters(records);
        if (loaded.records != counts.records) {
            throw std::runtime_error("the compressed table loads " + std::to_string(loaded.records) +
                                     " records instead of " + std::to_string(counts.records));
        }
        std::cout << entries.size() << " names read, " << entries.size() - counts.records
                  << " skipped (key already present or empty normal form)\n";
        const std::size_t failed = firstnames::WriteCoverageReport(std::cout, counts, block.size(), database,
                                                                   checkList);
        if (failed != 0) {
            std::cerr << "not written: " << failed << " check-list names got the wrong letter\n";
            return 1;
        }
        WriteAtomically(argv[3], block);
        std::cout << "written: " << argv[3] << "\n";
    } catch (const std::exception& e) {
        std::cerr << "tallivor-firstname-table: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
