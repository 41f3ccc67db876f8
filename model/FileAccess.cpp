#include "model/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>

#include "model/KorvexError.h"

namespace fs = std::filesystem;

namespace korvex {

std::vector<std::uint8_t> ReadWholeFile(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        throw KorvexError::CannotOpenFile(path.string());
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw KorvexError::CannotOpenFile(path.string());
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw KorvexError::CannotOpenFile(path.string());
    }
    return bytes;
}

namespace {

// Closes a descriptor and removes the temporary file unless the rename
// has taken place.
class TemporaryFile {
public:
    TemporaryFile(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!committed_) {
            std::error_code ec;
            fs::remove(path_, ec);
        }
    }

    int fd() const { return fd_; }
    const fs::path& path() const { return path_; }

    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Commit() { committed_ = true; }

private:
    int fd_;
    fs::path path_;
    bool committed_ = false;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Creates a new, empty file beside `target` with a name nobody else uses.
// The mode 0666 lets the process's umask decide the permissions of a file
// that did not exist before.
int CreateTemporaryBeside(const fs::path& target, fs::path& created) {
    static std::atomic<unsigned> counter{0};
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = "." + target.filename().string() + ".tmp-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                                 "-" + std::to_string(seed() % 100000);
        const fs::path candidate = target.parent_path() / name;
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            created = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

}  // namespace

void ReplaceFileContents(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(path, ec)) {
        const fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec) {
            target = resolved;
        }
    }
    if (target.parent_path().empty()) {
        target = fs::path(".") / target;
    }
    if (fs::is_directory(target, ec)) {
        throw KorvexError::CannotCreateFile(path.string());
    }

    fs::path temporaryPath;
    const int fd = CreateTemporaryBeside(target, temporaryPath);
    if (fd < 0) {
        throw KorvexError::CannotCreateFile(path.string());
    }
    TemporaryFile temporary(fd, temporaryPath);

    struct stat original {};
    if (::stat(target.c_str(), &original) == 0) {
        // Keep who may read and write the file; a failure here is not worth
        // refusing the save for, the file keeps the default permissions.
        (void)::fchmod(temporary.fd(), original.st_mode & 07777);
        if (::geteuid() == 0) {
            (void)::fchown(temporary.fd(), original.st_uid, original.st_gid);
        }
    }

    if (!WriteAll(temporary.fd(), bytes) || ::fsync(temporary.fd()) != 0 || !temporary.Close()) {
        throw KorvexError::CannotCreateFile(path.string());
    }
    if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
        throw KorvexError::CannotCreateFile(path.string());
    }
    temporary.Commit();

    // Make the rename itself durable; the data is already safe on disk.
    const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

namespace {

fs::path FindComponent(const fs::path& folder, const std::string& name) {
    fs::path exact = folder / name;
    std::error_code ec;
    if (name.empty() || name == "." || name == ".." || fs::exists(fs::symlink_status(exact, ec))) {
        return exact;
    }
    // Several spellings may match; take the first in sorted order so the
    // choice does not depend on the order the file system lists them in.
    std::string best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (EqualsIgnoringCase(candidate, name) && (best.empty() || candidate < best)) {
            best = candidate;
        }
    }
    return best.empty() ? exact : folder / best;
}

}  // namespace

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
