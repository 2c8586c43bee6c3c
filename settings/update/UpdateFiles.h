#pragma once
// The files of the update check in the update folder: created without following links, read with a bound,
// removed silently.

#include "settings/update/UpdateStatus.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace tallivor {

// An open file descriptor, closed when it goes.
class FileDescriptor {
public:
    // Takes ownership of fd (-1 for none).
    explicit FileDescriptor(int fd = -1) noexcept : m_fd(fd) {}
    ~FileDescriptor() noexcept;
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // The descriptor, or -1.
    int get() const noexcept { return m_fd; }
    // True when a file is open.
    bool isOpen() const noexcept { return m_fd >= 0; }
    // Closes now and reports a failed close (data not written).
    UpdateStatus close(std::string_view path);

private:
    int m_fd;
};

// Makes sure folder is a real folder (not a link) that only this user can change, taking write access away
// from group and others if this user owns it; fails for a folder of another user. The updater lies there
// between its unpacking and its start, so nobody else may swap it.
UpdateStatus SecureUpdateFolder(const std::string& folder);

// Creates or empties the file at path for writing, owner-only; a symbolic link there is refused.
UpdateStatus CreateForWriting(const std::string& path, FileDescriptor& file);

// Writes all bytes to an open file.
UpdateStatus WriteAll(const FileDescriptor& file, std::string_view bytes, std::string_view path);

// Reads the whole file at path; fails when it is longer than maxBytes.
UpdateStatus ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// Removes the file at path if it is there; failures are silent.
void RemoveFile(const std::string& path) noexcept;

// Removes a file when it goes, unless released.
class FileRemover {
public:
    // Removes path at the end of the scope.
    explicit FileRemover(std::string path) : m_path(std::move(path)) {}
    ~FileRemover() noexcept;
    FileRemover(const FileRemover&) = delete;
    FileRemover& operator=(const FileRemover&) = delete;
    // Keeps the file.
    void release() noexcept { m_path.clear(); }

private:
    std::string m_path;
};

} // namespace tallivor
