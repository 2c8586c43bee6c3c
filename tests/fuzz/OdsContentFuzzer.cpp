// The content part of a spreadsheet document without a ZIP around it: the first byte picks where cells are
// written, the rest is the part. What was accepted, written and printed must scan again and keep the texts.

#include "workbook/ods/OdsTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct StringSink final : tallivor::ByteSink {
    void write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

struct Write {
    long long row;
    int column;
    const char* text;
    const char* shown; // what the cell shows afterwards
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const unsigned choice = data[0];
    std::string error;
    tallivor::OdsTable table;
    if (!table.parse(std::string(reinterpret_cast<const char*>(data + 1), size - 1), "", error))
        return 0;
    const long long last = std::min(table.lastUsedRow(), 16LL);
    for (long long row = 1; row <= last; ++row)
        for (int column = 1; column <= 4; ++column)
            table.cellText(row, column);

    const Write writes[] = {
        {choice % 8 + 1, static_cast<int>(choice / 8 % 4) + 1, "a<b>&\x01 \t x", "a<b>& \t x"},
        {1, 1, " x ", " x "},
        {choice % 3 + 2, static_cast<int>(choice / 32) + 2, "y\nz\xFF", "y\nz\xEF\xBF\xBD"},
        {1, 1, "  zwei  ", "  zwei  "},
    };
    for (const Write& write : writes)
        table.setCellText(write.row, write.column, write.text);
    const auto expected = [&](const Write& write) {
        std::string text;
        for (const Write& other : writes)
            if (other.row == write.row && other.column == write.column)
                text = other.shown;
        return text;
    };
    for (const Write& write : writes)
        if (table.cellText(write.row, write.column) != expected(write))
            std::abort(); // a written cell reads back before the save

    StringSink sink;
    table.serialize(sink);
    if (!table.serializeError().empty())
        std::abort(); // every row that was scanned can be printed
    tallivor::OdsTable again;
    if (!again.parse(sink.text, table.name(), error))
        std::abort(); // the printed part is well-formed
    for (const Write& write : writes)
        if (again.cellText(write.row, write.column) != expected(write))
            std::abort(); // and keeps the written texts
    return 0;
}
