/*
 * Maps code addresses of another, still running process to source files and lines using elfutils
 * libdwfl. reportProcess opens a session over the modules mapped into process pid. appendPositions
 * turns one address into its line-table position plus the call sites of the inlined calls around
 * it. CallStackPositions applies this to the failing instruction and then to each return address.
 * OwnSourcePosition then picks the first result lying in the program's own source tree. The target
 * process must stay alive until the session is built, because its mappings are read from it.
 */
#include "ui/errorreport/FatalSourcePosition.h"

#include <dwarf.h>
#include <elfutils/libdw.h>
#include <elfutils/libdwfl.h>

#include <cstdlib>
#include <memory>

namespace tallivor {

namespace {

// Ends the libdwfl session when the handle goes out of scope.
struct DwflDeleter {
    void operator()(Dwfl* dwfl) const noexcept { dwfl_end(dwfl); }
};
using DwflHandle = std::unique_ptr<Dwfl, DwflDeleter>;

// The lookup scopes of dwarf_getscopes are allocated with malloc.
struct FreeDeleter {
    void operator()(Dwarf_Die* scopes) const noexcept { std::free(scopes); }
};

DwflHandle reportProcess(pid_t pid)
{
    // Static, like the callbacks, because the session keeps pointers to both for its whole
    // lifetime.
    static char* debuginfoPath = nullptr;
    static const Dwfl_Callbacks callbacks = {
        .find_elf = dwfl_linux_proc_find_elf,
        .find_debuginfo = dwfl_standard_find_debuginfo,
        .section_address = nullptr,
        .debuginfo_path = &debuginfoPath,
    };
    DwflHandle dwfl(dwfl_begin(&callbacks));
    if (!dwfl)
        return nullptr;
    dwfl_report_begin(dwfl.get());
    const int status = dwfl_linux_proc_report(dwfl.get(), pid);
    // Closes the reporting phase even when the process report failed, before the handle is
    // dropped.
    dwfl_report_end(dwfl.get(), nullptr, nullptr);
    // A nonzero status, for example when the process has gone, gives no session, and the caller
    // returns an empty list.
    if (status != 0)
        return nullptr;
    return dwfl;
}

// Appends the position of the instruction at address, then the call positions of the inlined calls around it.
void appendPositions(Dwfl* dwfl, Dwarf_Addr address, std::vector<SourcePosition>& positions)
{
    Dwfl_Module* module = dwfl_addrmodule(dwfl, address);
    if (module == nullptr)
        return;
    // Without line information for the address, only the inlined call sites can still be added.
    if (Dwfl_Line* line = dwfl_module_getsrc(module, address)) {
        int lineNumber = 0;
        if (const char* file = dwfl_lineinfo(line, nullptr, &lineNumber, nullptr, nullptr, nullptr))
            positions.push_back({file, lineNumber});
    }

    Dwarf_Addr bias = 0;
    // bias is the offset between the run-time address and the address in the debug information. It
    // is subtracted before the scope lookup.
    Dwarf_Die* unit = dwfl_module_addrdie(module, address, &bias);
    if (unit == nullptr)
        return;
    Dwarf_Die* rawScopes = nullptr;
    const int count = dwarf_getscopes(unit, address - bias, &rawScopes);
    // Frees the scope array on every return path below.
    const std::unique_ptr<Dwarf_Die, FreeDeleter> scopes(rawScopes);
    if (count <= 0)
        return;
    Dwarf_Files* files = nullptr;
    size_t fileCount = 0;
    if (dwarf_getsrcfiles(unit, &files, &fileCount) != 0)
        return;
    // Scopes run from innermost outwards. If C is inlined into B and B into A, the line table gave
    // the line in C, and this loop adds the call line in B, then the one in A.
    for (int i = 0; i < count; ++i) {
        Dwarf_Die* scope = &rawScopes[i];
        if (dwarf_tag(scope) != DW_TAG_inlined_subroutine)
            continue;
        Dwarf_Attribute attribute;
        Dwarf_Word fileIndex = 0;
        Dwarf_Word lineNumber = 0;
        // A scope lacking either attribute makes dwarf_formudata fail, and that scope is skipped.
        if (dwarf_formudata(dwarf_attr(scope, DW_AT_call_file, &attribute), &fileIndex) != 0
            || dwarf_formudata(dwarf_attr(scope, DW_AT_call_line, &attribute), &lineNumber) != 0)
            continue;
        // fileIndex indexes the compile unit's file table.
        if (const char* file = dwarf_filesrc(files, fileIndex, nullptr, nullptr))
            positions.push_back({file, static_cast<int>(lineNumber)});
    }
}

} // namespace

std::vector<SourcePosition> CallStackPositions(pid_t pid, std::uintptr_t programCounter,
                                               std::span<const std::uintptr_t> returnAddresses)
{
    std::vector<SourcePosition> positions;
    const DwflHandle dwfl = reportProcess(pid);
    if (!dwfl)
        return positions;
    // The pc is the failing instruction itself, so it is used without the -1 applied to return
    // addresses.
    appendPositions(dwfl.get(), programCounter, positions);
    // A return address points behind its call; the byte before it still belongs to the calling statement.
    for (const std::uintptr_t address : returnAddresses) {
        if (address != 0)
            appendPositions(dwfl.get(), address - 1, positions);
    }
    return positions;
}

std::optional<SourcePosition> OwnSourcePosition(std::span<const SourcePosition> positions,
                                                std::string_view sourceRoot, std::string_view buildRoot)
{
    for (const SourcePosition& position : positions) {
        const std::string_view file = position.file;
        // Plain prefix tests: an empty sourceRoot matches nothing. With sourceRoot "/work/proj"
        // and buildRoot "/work/proj/build", "/work/proj/build/moc_a.cpp" is skipped and
        // "/work/proj/ui/a.cpp" is taken. "/work/proj2/x.cpp" would also match.
        if (!sourceRoot.empty() && file.starts_with(sourceRoot)
            && (buildRoot.empty() || !file.starts_with(buildRoot)))
            return position;
    }
    return std::nullopt;
}

} // namespace tallivor
