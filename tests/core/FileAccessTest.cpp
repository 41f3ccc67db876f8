// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/FileAccess.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <functional>
#include <thread>

#include "model/KorvexError.h"
#include "support/Errors.h"
#include "support/OtherUser.h"
#include "support/TempFolder.h"

namespace korvex {
namespace {

using testing::ErrorOf;
using testing::FolderContents;
using testing::WithReason;

namespace fs = std::filesystem;

const std::vector<std::uint8_t> kOld(300, 0x11);
const std::vector<std::uint8_t> kNew(500, 0x22);

struct stat StatusOf(const fs::path& file) {
    struct stat status {};
    ::lstat(file.c_str(), &status);
    return status;
}

// Permissions decide only for a user who is not root: each case runs the
// save as such a user.
TEST(SafeWriteTest, WhatTheUserMayNotWriteStaysAsItWasAndWhatTheyMayIsWritten) {
    const struct {
        const char* name;
        fs::perms fileMode;
        fs::perms folderMode;
        bool rootOwnsTheFile;  // only where the tests run as root
        bool written;
    } cases[] = {
        {"a read-only file in a writable folder", fs::perms(0444), fs::perms(0777), false, false},
        {"a writable file in a read-only folder", fs::perms(0666), fs::perms(0555), false, true},
        {"a read-only file in a read-only folder", fs::perms(0444), fs::perms(0555), false, false},
        // A rename would give the file a new owner: it is written in place.
        {"a file of another owner", fs::perms(0666), fs::perms(0777), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootOwnsTheFile && ::geteuid() != 0) {
            continue;
        }
        testing::TempFolder top;
        testing::LetOthersIn(top.path());
        const fs::path folder = top.MakeFolder("roms");
        const fs::path file = top.Write("roms/rom.nes", kOld);
        if (::geteuid() == 0 && !c.rootOwnsTheFile) {
            ASSERT_EQ(::chown(file.c_str(), testing::kOtherUser, testing::kOtherGroup), 0);
            ASSERT_EQ(::chown(folder.c_str(), testing::kOtherUser, testing::kOtherGroup), 0);
        }
        fs::permissions(file, c.fileMode);
        fs::permissions(folder, c.folderMode);
        const struct stat before = StatusOf(file);

        const std::optional<int> outcome = testing::RunAsOtherUser([&] {
            const std::string error = ErrorOf([&] { ReplaceFileContents(file, kNew); });
            return error.empty()                                                        ? 0
                   : error == WithReason("Cannot create file " + file.string(), EACCES) ? 1
                                                                                        : 2;
        });
        if (!outcome) {
            GTEST_SKIP() << "cannot run as a user other than root here, so permissions cannot "
                            "be tested";
        }
        const struct stat after = StatusOf(file);
        EXPECT_EQ(*outcome, c.written ? 0 : 1);
        EXPECT_EQ(testing::ReadBytes(file), c.written ? kNew : kOld);
        EXPECT_EQ(after.st_ino, before.st_ino) << "written in place, or not at all";
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(FolderContents(folder), std::vector<std::string>{"rom.nes"});
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);  // to clean up
    }
}

TEST(SafeWriteTest, AHardLinkedFileIsWrittenInPlaceAndStaysLinked) {
    testing::TempFolder folder;
    const fs::path file = folder.Write("rom.nes", kOld);
    fs::create_hard_link(file, folder / "backup.nes");
    ReplaceFileContents(file, kNew);
    EXPECT_EQ(testing::ReadBytes(folder / "backup.nes"), kNew);
    EXPECT_EQ(StatusOf(file).st_ino, StatusOf(folder / "backup.nes").st_ino);
    EXPECT_EQ(FolderContents(folder.path()), (std::vector<std::string>{"backup.nes", "rom.nes"}));
}

// The file size limit stops the in-place write part-way: the old bytes are
// written back.
TEST(SafeWriteTest, AnInPlaceWriteThatFailsPartWayPutsTheOldBytesBack) {
    testing::TempFolder folder;
    const fs::path file = folder.Write("rom.nes", kOld);
    fs::create_hard_link(file, folder / "backup.nes");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{400, 400};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string error = ErrorOf([&] { ReplaceFileContents(file, kNew); });
        ::_exit(error == WithReason("Cannot create file " + file.string(), EFBIG) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save must report \"Cannot create file\" and why";
    EXPECT_EQ(testing::ReadBytes(file), kOld);
    EXPECT_EQ(StatusOf(file).st_ino, StatusOf(folder / "backup.nes").st_ino);
}

TEST(SafeWriteTest, DevicesAndPipesAreWrittenToNeverReplaced) {
    testing::TempFolder folder;
    fs::create_symlink("/dev/null", folder / "null");
    ReplaceFileContents(folder / "null", kNew);
    EXPECT_TRUE(fs::is_symlink(folder / "null"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Nobody reads: an error at once, not a program that hangs.
    EXPECT_EQ(ErrorOf([&] { ReplaceFileContents(pipe, kNew); }),
              WithReason("Cannot create file " + pipe.string(), ENXIO));
    std::vector<std::uint8_t> received;
    std::thread reader([&] { received = testing::ReadBytes(pipe); });
    // The reader may not have opened the pipe yet: try until it has.
    std::string error = "not yet";
    for (int attempt = 0; attempt < 500 && !error.empty(); ++attempt) {
        error = ErrorOf([&] { ReplaceFileContents(pipe, kNew); });
        if (!error.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    reader.join();
    EXPECT_EQ(error, "");
    EXPECT_EQ(received, kNew);
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST(SafeWriteTest, ALinkWhoseTargetIsMissingGetsItsTargetAndStaysALink) {
    testing::TempFolder folder;
    folder.MakeFolder("real");
    fs::create_symlink("real/rom.nes", folder / "rom.nes");
    fs::create_symlink("rom.nes", folder / "chain.nes");
    ReplaceFileContents(folder / "chain.nes", kNew);
    EXPECT_TRUE(fs::is_symlink(folder / "chain.nes"));
    EXPECT_TRUE(fs::is_symlink(folder / "rom.nes"));
    EXPECT_EQ(testing::ReadBytes(folder / "real" / "rom.nes"), kNew);
    EXPECT_EQ(FolderContents(folder / "real"), std::vector<std::string>{"rom.nes"});

    fs::create_symlink("nowhere/rom.nes", folder / "lost.nes");
    EXPECT_EQ(ErrorOf([&] { ReplaceFileContents(folder / "lost.nes", kNew); }),
              WithReason("Cannot create file " + (folder / "lost.nes").string(), ENOENT));
    EXPECT_TRUE(fs::is_symlink(folder / "lost.nes"));
}

// Names of every length the file system takes go through the temporary file
// and the rename, whatever room the temporary name would need beside them.
TEST(SafeWriteTest, EveryNameTheFileSystemTakesIsSavedByRename) {
    for (const std::size_t length :
         {std::size_t(1), std::size_t(237), std::size_t(250), std::size_t(NAME_MAX)}) {
        SCOPED_TRACE(length);
        testing::TempFolder folder;
        const std::string name = std::string(length - 1, 'r') + "n";
        const fs::path file = folder / name;
        ReplaceFileContents(file, kOld);
        EXPECT_EQ(testing::ReadBytes(file), kOld) << "a new file";
        const struct stat before = StatusOf(file);
        ReplaceFileContents(file, kNew);
        EXPECT_EQ(testing::ReadBytes(file), kNew) << "an existing file";
        EXPECT_NE(StatusOf(file).st_ino, before.st_ino) << "replaced by a rename, not in place";
        EXPECT_EQ(FolderContents(folder.path()), std::vector<std::string>{name});
    }
}

// A save in place reads the old file first, to put it back should the write
// fail; beyond the bound of every read it is refused, never read whole.
TEST(SafeWriteTest, AnInPlaceSaveReadsTheOldFileWithinTheBound) {
    const struct {
        const char* name;
        std::uintmax_t oldSize;
        bool written;
    } cases[] = {
        {"an image of ordinary size", 65552, true},
        {"a file larger than any Korvex reads", kLargestFileLimit.Bytes + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        const fs::path file = folder.Write("rom.nes", "");
        fs::resize_file(file, c.oldSize);  // sparse: no disk for the test
        fs::create_hard_link(file, folder / "backup.nes");
        const std::string error = ErrorOf([&] { ReplaceFileContents(file, kNew); });
        EXPECT_EQ(error, c.written ? "" : WithReason("Cannot create file " + file.string(), EFBIG));
        EXPECT_EQ(fs::file_size(folder / "backup.nes"), c.written ? kNew.size() : c.oldSize);
        EXPECT_EQ(StatusOf(file).st_ino, StatusOf(folder / "backup.nes").st_ino);
    }
}

// Each file error says why on a second line, in the system's words; the
// first line stays as scripts know it.
TEST(FileErrorTest, TheSystemsReasonFollowsOnASecondLine) {
    testing::TempFolder folder;
    const std::string tooLong(NAME_MAX + 1, 'n');
    const fs::path directory = folder.MakeFolder("a folder");
    const struct {
        const char* name;
        std::function<void()> action;
        std::string firstLine;
        int reason;
    } cases[] = {
        {"reading a missing file", [&] { ReadWholeFile(folder / "missing", kRomImageLimit); },
         "Cannot open file " + (folder / "missing").string(), ENOENT},
        {"reading a name too long", [&] { ReadFileStart(folder / tooLong, 10); },
         "Cannot open file " + (folder / tooLong).string(), ENAMETOOLONG},
        {"creating in a missing folder",
         [&] { ReplaceFileContents(folder / "no folder" / "x.nes", kNew); },
         "Cannot create file " + (folder / "no folder" / "x.nes").string(), ENOENT},
        {"creating a name too long", [&] { ReplaceFileContents(folder / tooLong, kNew); },
         "Cannot create file " + (folder / tooLong).string(), ENAMETOOLONG},
        {"writing a full device", [&] { ReplaceFileContents("/dev/full", kNew); },
         "Cannot create file /dev/full", ENOSPC},
        {"writing over a folder", [&] { ReplaceFileContents(directory, kNew); },
         "Cannot create file " + directory.string(), EISDIR},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(c.action), WithReason(c.firstLine, c.reason)) << c.name;
    }
}

TEST(BoundedReadTest, AFileBeyondWhatItsKindCanBeIsRefusedBeforeItIsRead) {
    testing::TempFolder folder;
    const fs::path sparse = folder.Write("list.dat", "");
    fs::resize_file(sparse, 2 * kMiB);
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(sparse, kCatalogueLimit); }),
              "The file " + sparse.string() +
                  " is larger than 1 MiB, the largest catalogue Korvex reads");
    EXPECT_EQ(ReadWholeFile(folder.Write("small", "abc"), FileSizeLimit{"test file", 3}).size(),
              3u);
    EXPECT_EQ(ReadFileStart(folder.Write("short", "ab"), 192).size(), 2u);
}

// The buffer is the file's size: the check for "larger than the limit"
// must not grow it (which would cost the file's size once more).
TEST(BoundedReadTest, AFileIsReadIntoABufferOfItsOwnSize) {
    testing::TempFolder folder;
    for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(65536),
                                   std::size_t(65552), std::size_t(3 * 65536 + 1)}) {
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 7);
        }
        const std::vector<std::uint8_t> read =
            ReadWholeFile(folder.Write("rom.nes", bytes), kRomImageLimit);
        EXPECT_EQ(read, bytes) << size;
        EXPECT_EQ(read.capacity(), size) << size;
    }
}

// Names match without regard to ASCII letter case, component by component;
// an exact name wins, then the first spelling in sorted order; no match (or
// a folder that cannot be read) gives the name as asked.
TEST(FindIgnoringCaseTest, FindsTheOneSpellingTheFolderHolds) {
    testing::TempFolder folder;
    const fs::path root = folder.path();
    folder.Write("DATA/List.DAT", "x");
    folder.Write("Options.INI", "x");
    folder.Write("two/b.ini", "x");
    folder.Write("two/B.ini", "x");
    folder.Write("exact/a.txt", "x");
    folder.Write("exact/A.txt", "x");
    folder.Write("signs/@.ini", "x");
    folder.Write("signs/[.ini", "x");
    const struct {
        const char* asked;
        fs::path found;
    } cases[] = {
        {"options.ini", root / "Options.INI"},
        {"data/list.dat", root / "DATA" / "List.DAT"},
        {"Data/LIST.dat", root / "DATA" / "List.DAT"},
        {"TWO/b.INI", root / "two" / "B.ini"},
        {"exact/a.txt", root / "exact" / "a.txt"},
        {"exact/A.TXT", root / "exact" / "A.txt"},
        // Signs that differ from a letter's case pair by the same bit are
        // not letters: '`' is not '@', '{' is not '['.
        {"signs/`.ini", root / "signs" / "`.ini"},
        {"signs/{.ini", root / "signs" / "{.ini"},
        {"signs/@.INI", root / "signs" / "@.ini"},
        {"missing/list.dat", root / "missing" / "list.dat"},
        {"data/none.dat", root / "DATA" / "none.dat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindIgnoringCase(root, c.asked), c.found) << c.asked;
    }
    // Many entries: more than one read of the folder.
    for (int i = 0; i < 300; ++i) {
        folder.Write("many/entry-with-a-long-name-" + std::to_string(i) + ".ini", "x");
    }
    folder.Write("many/Last.INI", "x");
    EXPECT_EQ(FindIgnoringCase(root, "many/last.ini"), root / "many" / "Last.INI");
}

// Whatever is not a regular file is refused before a byte is read, and no
// open waits for a pipe's writer. Each read runs in a child process that
// the alarm ends should it hang.
TEST(BoundedReadTest, OnlyRegularFilesAreReadAndNothingWaitsForAWriter) {
    testing::TempFolder folder;
    const fs::path pipe = folder / "level.kdf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink(pipe, folder / "link.nes");
    const fs::path cases[] = {pipe, folder / "link.nes", "/dev/zero", "/dev/null",
                              folder.MakeFolder("a folder.ini")};
    for (const fs::path& path : cases) {
        for (const bool whole : {true, false}) {
            SCOPED_TRACE(path.string() + (whole ? ", whole" : ", its start"));
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::alarm(10);
                const std::string error = ErrorOf([&] {
                    whole ? (void)ReadWholeFile(path, kRomImageLimit)
                          : (void)ReadFileStart(path, 1024);
                });
                ::_exit(error == "Cannot open file " + path.string() + ": not a regular file" ? 0
                                                                                              : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status)) << "the read hung";
            EXPECT_EQ(WEXITSTATUS(status), 0) << "refused as not a regular file";
        }
    }
}

}  // namespace
}  // namespace korvex
