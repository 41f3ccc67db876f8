// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/FileAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>

#include "model/KorvexError.h"
#include "model/MemoryPages.h"

namespace fs = std::filesystem;

namespace korvex {

namespace {

// A file descriptor that is closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, so that an error of the close itself can be seen.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string SizeText(std::size_t bytes) {
    if (bytes % kMiB == 0) {
        return std::to_string(bytes / kMiB) + " MiB";
    }
    return std::to_string(bytes) + " bytes";
}

// Reads until `count` bytes are in or the file ends. Returns how many bytes
// came, or -1 with errno set.
ssize_t ReadInto(int fd, std::uint8_t* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, into + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// Buffers of this size and more get their pages made present in one call.
constexpr std::size_t kPresentAtOnce = 16 * 1024;

// The whole of an open regular file whose size fstat gave as `size`, read
// into a buffer of that size; a file that grows while it is read is read on
// up to `limit` + 1 bytes, so that the caller sees it is too large. Returns 0
// or the error number.
int ReadRegularFile(int fd, std::size_t size, std::size_t limit, std::vector<std::uint8_t>& bytes) {
    // An image is sixteen pages and more, each a page fault at its first
    // write; they are made present at once before the buffer is filled.
    bytes.clear();
    bytes.reserve(size);
    if (size >= kPresentAtOnce) {
        MakePagesPresent(bytes.data(), size);
    }
    bytes.resize(size);
    const ssize_t got = ReadInto(fd, bytes.data(), size);
    if (got < 0) {
        return errno;
    }
    bytes.resize(static_cast<std::size_t>(got));
    if (bytes.size() < size) {
        return 0;  // it shrank: what is there is the file
    }
    // Whether anything follows, without growing the buffer on the way.
    std::array<std::uint8_t, 4096> more{};
    while (bytes.size() <= limit) {
        const ssize_t n = ReadInto(fd, more.data(), more.size());
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            break;
        }
        bytes.insert(bytes.end(), more.begin(), more.begin() + n);
    }
    return 0;
}

// A regular file open for reading, with what fstat told of it.
struct OpenFile {
    Descriptor Fd;
    struct stat Status {};
};

// Opens without blocking: a pipe, a terminal or a device that never answers
// is refused, not waited for. Only a regular file is opened at all, and it
// is still one once it is open.
OpenFile OpenForReading(const fs::path& path) {
    RequireRegularFile(path);
    OpenFile file{Descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY))};
    if (!file.Fd.valid() || ::fstat(file.Fd.get(), &file.Status) != 0) {
        const int error = errno;
        throw KorvexError::CannotOpenFile(path.string(), error);
    }
    if (!S_ISREG(file.Status.st_mode)) {
        throw KorvexError::NotARegularFile(path.string());
    }
    return file;
}

KorvexError TooLarge(const fs::path& path, const FileSizeLimit& limit) {
    return KorvexError("The file " + path.string() + " is larger than " + SizeText(limit.Bytes) +
                       ", the largest " + std::string(limit.Kind) + " Korvex reads");
}

}  // namespace

void RequireRegularFile(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        const int error = errno;
        throw KorvexError::CannotOpenFile(path.string(), error);
    }
    if (!S_ISREG(status.st_mode)) {
        throw KorvexError::NotARegularFile(path.string());
    }
}

std::vector<std::uint8_t> ReadWholeFile(const fs::path& path, const FileSizeLimit& limit) {
    const OpenFile file = OpenForReading(path);
    const auto size = static_cast<std::uintmax_t>(file.Status.st_size);
    if (size > limit.Bytes) {
        throw TooLarge(path, limit);
    }
    std::vector<std::uint8_t> bytes;
    if (const int error =
            ReadRegularFile(file.Fd.get(), static_cast<std::size_t>(size), limit.Bytes, bytes)) {
        throw KorvexError::CannotOpenFile(path.string(), error);
    }
    if (bytes.size() > limit.Bytes) {
        throw TooLarge(path, limit);
    }
    return bytes;
}

std::vector<std::uint8_t> ReadFileStart(const fs::path& path, std::size_t count) {
    const OpenFile file = OpenForReading(path);
    std::vector<std::uint8_t> bytes(count);
    const ssize_t got = ReadInto(file.Fd.get(), bytes.data(), count);
    if (got < 0) {
        const int error = errno;
        throw KorvexError::CannotOpenFile(path.string(), error);
    }
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

namespace {

// Writes every byte, at the file position or, given `at`, from that offset.
// Returns 0 or the error number.
int WriteAll(int fd, std::span<const std::uint8_t> bytes, std::optional<off_t> at = {}) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = at ? ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                        *at + static_cast<off_t>(done))
                             : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            return EIO;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

fs::path FolderOf(const fs::path& file) {
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

// The name of a temporary file: a short fixed prefix and random letters,
// whatever the length of the target's name, so that every name the file
// system accepts can be saved through it.
std::string TemporaryName(const fs::path& folder) {
    constexpr std::string_view kPrefix = ".kvx";
    constexpr std::size_t kRandomLetters = 8;
    std::size_t letters = kRandomLetters;
    // A file system with very short names still gets a name it takes.
    const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax > 0 && static_cast<std::size_t>(nameMax) < kPrefix.size() + letters) {
        const auto room = static_cast<std::size_t>(nameMax);
        letters = room > kPrefix.size() ? room - kPrefix.size() : 1;
    }
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name(kPrefix);
    for (std::size_t i = 0; i < letters; ++i) {
        name += kLetters[pick(random)];
    }
    return name;
}

// A new, empty file beside `target` with a name nobody else uses; removed
// when it goes unless it has been renamed into place.
class TemporaryFile {
public:
    // Sets `error` to the error number when no file can be made.
    static std::optional<TemporaryFile> CreateBeside(const fs::path& target, int& error) {
        const fs::path folder = FolderOf(target);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate = folder / TemporaryName(folder);
            // Mode 0666 lets the process's umask decide the permissions of a
            // file that did not exist before.
            const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                return TemporaryFile(fd, candidate);
            }
            error = errno;
            if (error != EEXIST) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    TemporaryFile(TemporaryFile&& other) noexcept
        : fd_(std::move(other.fd_)), path_(std::exchange(other.path_, {})) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty()) {
            fd_.Close();
            std::error_code ec;
            fs::remove(path_, ec);
        }
    }

    int fd() const { return fd_.get(); }

    // Writes, flushes and renames the file to `target`: one fsync, of the
    // file, whose bytes are on disk before the rename, so that after a crash
    // the name holds the old file or the new one, whole. The folder gets no
    // fsync of its own (as with Qt's QSaveFile): the file system commits the
    // rename with its journal, and a second flush per file would double the
    // cost of writing many files. Returns 0 or the error number.
    int MoveTo(std::span<const std::uint8_t> bytes, const fs::path& target) {
        if (const int error = WriteAll(fd_.get(), bytes)) {
            return error;
        }
        if (::fsync(fd_.get()) != 0 || !fd_.Close() ||
            ::rename(path_.c_str(), target.c_str()) != 0) {
            return errno;
        }
        path_.clear();
        return 0;
    }

private:
    TemporaryFile(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}

    Descriptor fd_;
    fs::path path_;  // empty once renamed
};

// The name a symbolic link chain ends in when its last target does not exist.
fs::path EndOfLinkChain(const fs::path& path) {
    fs::path current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return current;
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec) {
            return current;
        }
        current = next.is_absolute() ? next : FolderOf(current) / next;
    }
    return current;  // a loop: creating it fails, and the failure is reported
}

// Overwrites the open file with `bytes`; on a failure part-way the old bytes
// are written back. The old bytes are read with the bound of every read: a
// larger file is refused, since there would be no way back. Returns 0 or the
// error number.
int OverwriteInPlace(const fs::path& file, int writer, std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> old;
    {
        const Descriptor reader(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
        struct stat status {};
        if (!reader.valid() || ::fstat(reader.get(), &status) != 0) {
            return errno;  // without the old bytes there is no way back: refuse
        }
        const auto size = static_cast<std::uintmax_t>(status.st_size);
        if (size > kLargestFileLimit.Bytes) {
            return EFBIG;
        }
        if (const int error = ReadRegularFile(reader.get(), static_cast<std::size_t>(size),
                                              kLargestFileLimit.Bytes, old)) {
            return error;
        }
        if (old.size() > kLargestFileLimit.Bytes) {
            return EFBIG;
        }
    }
    int error = WriteAll(writer, bytes, 0);
    if (error == 0 && ::ftruncate(writer, static_cast<off_t>(bytes.size())) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(writer) != 0) {
        error = errno;
    }
    if (error == 0) {
        return 0;
    }
    (void)WriteAll(writer, old, 0);
    (void)::ftruncate(writer, static_cast<off_t>(old.size()));
    (void)::fsync(writer);
    return error;
}

int ReplaceRegularFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    const fs::path target = fs::canonical(path, ec);
    if (ec) {
        return ec.value();
    }
    // Opening for writing asks the system whether the user may write the
    // file, and changes nothing in it.
    const Descriptor writer(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    struct stat original {};
    if (!writer.valid() || ::fstat(writer.get(), &original) != 0) {
        return errno;
    }
    if (!S_ISREG(original.st_mode)) {
        return EINVAL;  // replaced by something else since it was looked at
    }
    if (original.st_nlink == 1) {
        int error = 0;
        if (std::optional<TemporaryFile> temporary = TemporaryFile::CreateBeside(target, error)) {
            struct stat created {};
            bool keepsOwner = ::fstat(temporary->fd(), &created) == 0 &&
                              created.st_uid == original.st_uid &&
                              created.st_gid == original.st_gid;
            if (!keepsOwner) {
                keepsOwner = ::fchown(temporary->fd(), original.st_uid, original.st_gid) == 0;
            }
            // After the owner: a change of owner clears the set-user-ID bits.
            if (keepsOwner && ::fchmod(temporary->fd(), original.st_mode & 07777) == 0) {
                return temporary->MoveTo(bytes, target);
            }
        } else if (error != EACCES && error != EPERM) {
            // Only a folder the user may not write leads to the write in
            // place; anything else (a full disk, say) is the save's failure.
            return error;
        }
    }
    return OverwriteInPlace(target, writer.get(), bytes);
}

int WriteSpecialFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // Not blocking on the open: a pipe nobody reads from is an error, not a
    // hang.
    const Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid()) {
        return errno;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return errno;
    }
    return WriteAll(fd.get(), bytes);
}

int CreateNewFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const fs::path target = EndOfLinkChain(path);
    int error = 0;
    std::optional<TemporaryFile> temporary = TemporaryFile::CreateBeside(target, error);
    return temporary ? temporary->MoveTo(bytes, target) : error;
}

}  // namespace

void ReplaceFileContents(const fs::path& path, std::span<const std::uint8_t> bytes) {
    struct stat status {};
    int error = 0;
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISREG(status.st_mode)) {
            error = ReplaceRegularFile(path, bytes);
        } else if (S_ISDIR(status.st_mode)) {
            error = EISDIR;
        } else {
            error = WriteSpecialFile(path, bytes);
        }
    } else if (errno == ENOENT) {
        error = CreateNewFile(path, bytes);
    } else {
        error = errno;
    }
    if (error != 0) {
        throw KorvexError::CannotCreateFile(path.string(), error);
    }
}

namespace {

// Gives `visit` the name of every entry of `folder`, "." and ".." included;
// a folder that cannot be read has none. The entries are read straight into
// a small buffer on the stack: a directory_iterator takes 32 KiB of fresh
// heap for each scan, and the first touch of a page can cost more than the
// whole scan (korvex-cli scans the program folder while it starts).
template <typename Visit>
void ForEachName(const fs::path& folder, Visit visit) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        return;
    }
    alignas(dirent64) char buffer[4096];
    ssize_t got = 0;
    while ((got = ::getdents64(fd.get(), buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            visit(std::string_view(entry->d_name));
            at += entry->d_reclen;
        }
    }
}

fs::path FindComponent(const fs::path& folder, const std::string& name) {
    fs::path exact = folder / name;
    std::error_code ec;
    if (name.empty() || name == "." || name == ".." || fs::exists(fs::symlink_status(exact, ec))) {
        return exact;
    }
    // Several spellings may match; take the first in sorted order so the
    // choice does not depend on the order the file system lists them in.
    std::string best;
    ForEachName(folder, [&](std::string_view candidate) {
        if (EqualsIgnoringCase(candidate, name) && (best.empty() || candidate < best)) {
            best = candidate;
        }
    });
    return best.empty() ? exact : folder / best;
}

}  // namespace

std::optional<fs::path> RunningProgramFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return self.parent_path();
}

fs::path FindIgnoringCase(const fs::path& folder, std::string_view name) {
    fs::path result = folder;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string component(name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        result = FindComponent(result, component);
        if (slash == std::string_view::npos) {
            return result;
        }
        start = slash + 1;
    }
}

}  // namespace korvex
