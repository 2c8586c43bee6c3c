#include "workbook/package/ZipPackage.h"

#include "workbook/spreadsheet/EngineTexts.h"

#include <libdeflate.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallivor {

namespace {

// Fast deflate: the sheet part of a large list is tens of megabytes of XML, and level 1 already shrinks it
// about tenfold; higher levels cost far more time than they save space.
constexpr int kCompressionLevel = 1;
constexpr std::size_t kReadChunk = 1 << 16;
// How far an entry may inflate beyond the size its directory states before it counts as lying about it.
constexpr std::uint64_t kSizeSlack = std::uint64_t{16} << 20;

// Sizes out for a part about to be inflated into it. A large part is asked to be backed by huge pages where the
// kernel offers them: tens of megabytes first touched in 4 KB pages cost more in page faults than the inflating.
void resizeForInflate(std::string& out, std::size_t size) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    if (size >= 4 * kHugePage) {
        out.clear();
        out.reserve(size);
        const auto start = reinterpret_cast<std::uintptr_t>(out.data());
        const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
        const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
        if (end > begin)
            ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE); // only advice: failure is fine
    }
    out.resize(size);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const noexcept { return m_fd; }
    // Closes now so that a failing close (delayed write error) can be reported.
    bool close() noexcept {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

class ZipFileHandle {
public:
    explicit ZipFileHandle(zip_file_t* file) noexcept : m_file(file) {}
    ZipFileHandle(const ZipFileHandle&) = delete;
    ZipFileHandle& operator=(const ZipFileHandle&) = delete;
    ~ZipFileHandle() {
        if (m_file)
            zip_fclose(m_file);
    }
    zip_file_t* get() const noexcept { return m_file; }

private:
    zip_file_t* m_file;
};

std::string systemError() { return SystemErrorText(errno); }

std::string zipErrorText(const zip_error_t* error) {
    return ZipErrorText(zip_error_code_zip(error), zip_error_code_system(error));
}

std::string foldCase(std::string_view name) {
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return folded;
}

} // namespace

ZipArchiveHandle& ZipArchiveHandle::operator=(ZipArchiveHandle&& other) noexcept {
    if (this != &other) {
        if (m_archive)
            zip_discard(m_archive);
        m_archive = other.release();
    }
    return *this;
}

ZipArchiveHandle::~ZipArchiveHandle() {
    if (m_archive)
        zip_discard(m_archive);
}

zip* ZipArchiveHandle::release() noexcept {
    zip* archive = m_archive;
    m_archive = nullptr;
    return archive;
}

namespace {

// Reads the whole regular file at path into bytes; false with a message when it cannot, is larger than maxFileBytes
// or is empty.
bool readSnapshot(const std::string& path, std::uint64_t maxFileBytes, std::string& bytes, std::string& error) {
    bytes.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = systemError();
        return false;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        error = systemError();
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "keine gewöhnliche Datei";
        return false;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxFileBytes) {
        error = "Datei zu groß (" + std::to_string(info.st_size) + " Bytes)";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = systemError();
            return false;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    if (bytes.empty()) {
        error = "die Datei ist leer";
        return false;
    }
    return true;
}

} // namespace

bool ZipPackage::holdsFile(const std::string& path, std::uint64_t maxFileBytes) const {
    std::string bytes;
    std::string error;
    return m_archive.get() && readSnapshot(path, maxFileBytes, bytes, error) && bytes == m_bytes;
}

bool ZipPackage::open(const std::string& path, std::uint64_t maxFileBytes, std::string& error) {
    m_archive = ZipArchiveHandle();
    m_directory.clear();
    if (!readSnapshot(path, maxFileBytes, m_bytes, error))
        return false;

    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(m_bytes.data(), m_bytes.size(), 0, &zipError);
    if (!source) {
        error = zipErrorText(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &zipError);
    if (!archive) {
        const int code = zip_error_code_zip(&zipError);
        error = code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS ? ZipErrorText(ZIP_ER_NOZIP) : zipErrorText(&zipError);
        zip_source_free(source);
        zip_error_fini(&zipError);
        return false;
    }
    zip_error_fini(&zipError);
    m_archive = ZipArchiveHandle(archive);
    if (!readZipDirectory(m_bytes, m_directory, error)) {
        m_archive = ZipArchiveHandle();
        return false;
    }
    return true;
}

bool ZipPackage::contains(const std::string& name) const {
    return m_archive.get() && zip_name_locate(m_archive.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
}

bool ZipPackage::inflateWhole(const std::string& name, std::uint64_t maxBytes, std::string& out) const {
    const std::string key = foldCase(name);
    const auto entry = std::find_if(m_directory.begin(), m_directory.end(),
                                    [&](const ZipDirectoryEntry& e) { return foldCase(e.name) == key; });
    constexpr std::uint16_t kEncrypted = 0x0001;
    if (entry == m_directory.end() || (entry->flags & kEncrypted) || entry->size > maxBytes ||
        (entry->method != 0 && entry->method != 8))
        return false;
    const std::string_view data = std::string_view(m_bytes).substr(static_cast<std::size_t>(entry->dataOffset),
                                                                   static_cast<std::size_t>(entry->compressedSize));
    resizeForInflate(out, static_cast<std::size_t>(entry->size));
    bool whole = false;
    if (entry->method == 0) {
        whole = data.size() == out.size();
        if (whole)
            std::memcpy(out.data(), data.data(), data.size());
    } else if (libdeflate_decompressor* inflater = libdeflate_alloc_decompressor()) {
        std::size_t produced = 0;
        whole = libdeflate_deflate_decompress(inflater, data.data(), data.size(), out.data(), out.size(), &produced) ==
                    LIBDEFLATE_SUCCESS &&
                produced == out.size();
        libdeflate_free_decompressor(inflater);
    }
    return whole && libdeflate_crc32(0, out.data(), out.size()) == entry->crc;
}

bool ZipPackage::read(const std::string& name, std::uint64_t maxBytes, std::string& out, std::string& error) const {
    out.clear();
    // The directory states the size: the entry is inflated in one step straight into its place. Whatever does
    // not match what the directory says (a size that lies, damaged data, a wrong checksum) goes the careful
    // way below, which names the fault.
    if (inflateWhole(name, maxBytes, out))
        return true;
    out.clear();
    // The declared size (never beyond the limit) is taken at once: growing piece by piece copies the text over
    // and over. What actually comes out is still bounded while inflating.
    if (const zip_int64_t index = m_archive.get() ? zip_name_locate(m_archive.get(), name.c_str(), ZIP_FL_NOCASE) : -1;
        index >= 0) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
            (stat.valid & ZIP_STAT_SIZE) && stat.size <= maxBytes)
            out.reserve(static_cast<std::size_t>(stat.size));
    }
    const bool done = readPieces(
        name, maxBytes,
        [&](std::string_view piece, std::string&) {
            // Grown by hand: doubling past the limit would take twice the memory the limit allows.
            if (out.size() + piece.size() > out.capacity())
                out.reserve(static_cast<std::size_t>(
                    std::min<std::uint64_t>(maxBytes, std::max<std::uint64_t>(out.capacity() * 2, out.size() + piece.size()))));
            out.append(piece);
            return true;
        },
        error);
    if (!done) {
        out.clear();
        out.shrink_to_fit();
    }
    return done;
}

bool ZipPackage::readPieces(const std::string& name, std::uint64_t maxBytes,
                            const std::function<bool(std::string_view piece, std::string& error)>& consume,
                            std::string& error) const {
    if (!m_archive.get()) {
        error = NoWorkbookOpenText();
        return false;
    }
    const zip_int64_t index = zip_name_locate(m_archive.get(), name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) {
        error = name + ": fehlt";
        return false;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        error = name + ": " + zipErrorText(zip_get_error(m_archive.get()));
        return false;
    }
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > maxBytes) {
        error = name + ": entpackt " + std::to_string(stat.size) + " Bytes, mehr als die Grenze von " +
                std::to_string(maxBytes) + " Bytes";
        return false;
    }
    ZipFileHandle file(zip_fopen_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!file.get()) {
        error = name + ": " + zipErrorText(zip_get_error(m_archive.get()));
        return false;
    }
    // The declared size may lie, so the bound is enforced on what actually comes out of the inflater.
    std::vector<char> chunk(kReadChunk);
    std::uint64_t total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
        if (got < 0) {
            error = name + ": " + zipErrorText(zip_file_get_error(file.get()));
            return false;
        }
        if (got == 0)
            break;
        total += static_cast<std::uint64_t>(got);
        if (total > maxBytes) {
            error = name + ": entpackt mehr als die Grenze von " + std::to_string(maxBytes) + " Bytes";
            return false;
        }
        // A size a little off is damage the checksum can still vouch for; an entry that inflates far beyond what
        // its directory states is made to exhaust memory and is refused at once, not only at the limit.
        if ((stat.valid & ZIP_STAT_SIZE) && total > stat.size + kSizeSlack) {
            error = name + ": entpackt weit mehr als die im Verzeichnis angegebenen " + std::to_string(stat.size) +
                    " Bytes";
            return false;
        }
        if (!consume(std::string_view(chunk.data(), static_cast<std::size_t>(got)), error)) {
            error = name + ": " + error;
            return false;
        }
    }
    return true;
}

std::vector<std::string> ZipPackage::entryNames() const {
    std::vector<std::string> names;
    if (!m_archive.get())
        return names;
    const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(m_archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (name)
            names.emplace_back(name);
    }
    return names;
}

bool ZipPackage::writeTo(const std::string& targetPath, const std::map<std::string, std::string>& replacedEntries,
                         const std::set<std::string>& removedEntries, const CommitCheck& commitCheck,
                         std::string& error) const {
    return writeTo(targetPath, replacedEntries, {}, removedEntries, commitCheck, error);
}

bool ZipPackage::writeTo(const std::string& targetPath, const std::map<std::string, std::string>& replacedEntries,
                         const std::map<std::string, EntryProducer>& producedEntries,
                         const std::set<std::string>& removedEntries, const CommitCheck& commitCheck,
                         std::string& error) const {
    if (!m_archive.get()) {
        error = NoWorkbookOpenText();
        return false;
    }
    // Part names ignore letter case, and the caller may spell one differently from the archive.
    std::map<std::string, EntryProducer> changes;
    for (const auto& entry : replacedEntries)
        changes[foldCase(entry.first)] = [&content = entry.second](ByteSink& sink) { sink.write(content); };
    for (const auto& [name, producer] : producedEntries)
        changes[foldCase(name)] = producer;
    std::set<std::string> removed;
    for (const std::string& name : removedEntries)
        removed.insert(foldCase(name));
    std::map<std::string, std::string> spelling;
    for (const auto& [name, content] : replacedEntries)
        spelling[foldCase(name)] = name;
    for (const auto& [name, producer] : producedEntries)
        spelling[foldCase(name)] = name;

    AtomicFileReplacement replacement(targetPath);
    if (!replacement.begin()) {
        error = CannotCreateTemporaryFileText(replacement.folder(), replacement.errorNumber());
        return false;
    }
    const std::string& temporary = replacement.temporaryPath();

    ZipWriter writer(replacement.descriptor(), kCompressionLevel);
    for (const ZipDirectoryEntry& entry : m_directory) {
        const std::string key = foldCase(entry.name);
        if (removed.count(key))
            continue;
        const auto change = changes.find(key);
        const bool written =
            change == changes.end()
                ? writer.copyEntry(entry, std::string_view(m_bytes).substr(static_cast<std::size_t>(entry.dataOffset),
                                                                           static_cast<std::size_t>(entry.compressedSize)),
                                   error)
                : writer.addEntry(entry, change->second, error);
        if (!written) {
            error = temporary + " kann nicht geschrieben werden: " + error;
            return false;
        }
        if (change != changes.end())
            changes.erase(change);
    }
    for (const auto& [key, producer] : changes) {
        ZipDirectoryEntry entry;
        entry.name = spelling[key];
        entry.versionMadeBy = 20;
        if (!writer.addEntry(entry, producer, error)) {
            error = temporary + " kann nicht geschrieben werden: " + error;
            return false;
        }
    }
    if (!writer.finish(error)) {
        error = temporary + " kann nicht geschrieben werden: " + error;
        return false;
    }
    if (!replacement.finishWriting()) {
        error = CannotWriteFileText(temporary, replacement.errorNumber());
        return false;
    }
    if (commitCheck && !commitCheck(temporary, error))
        return false;
    if (!replacement.commit()) {
        error = CannotReplaceFileText(targetPath, replacement.errorNumber());
        return false;
    }
    return true;
}

} // namespace tallivor
