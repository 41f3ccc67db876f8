// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the editor writes, onto a disk that will not take it: the old
// file stays as it was, the message names the file and says why, and the
// work stays open and unsaved. Root may write anywhere, so the cases of files
// and folders the user may not write run only as another user (CTest runs
// this class a second time through setpriv); as root they are skipped with a
// message. Then hostile names and inputs: each opens, saves or is refused
// cleanly, and nothing of it reaches options.ini.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <string_view>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "ModalDialog.h"
#include "support/Errors.h"
#include "support/ForgeCrc.h"
#include "widgets/FilePaths.h"

namespace korvex::testing {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

enum class Failure { ReadOnlyFile, NewFileInReadOnlyFolder, FolderInItsPlace, FullDisk };
enum class Hostile { LineBreak, NotUtf8, LongName, Pipe };

struct Writer {
    const char* name;
    // The file it writes, given the window.
    std::function<fs::path(OpenDemoWindow&)> target;
    // Writes it, the way a user does.
    std::function<void(OpenDemoWindow&, const fs::path&)> write;
    bool leavesWorkUnsaved;  // a save: the work must stay open and modified
};

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"Save ROM", [](OpenDemoWindow& w) { return w.rom; },
         [](OpenDemoWindow& w, const fs::path&) { w.Action("actSaveROM")->trigger(); }, true},
        {"Save ROM As", [](OpenDemoWindow& w) { return w.folder / "roms" / "copy.nes"; },
         [](OpenDemoWindow& w, const fs::path& file) {
             KorvexApplication::RunGuarded([&] { w.window->SaveRomAs(file); });
         },
         true},
        {"options.ini", [](OpenDemoWindow& w) { return w.folder / "options.ini"; },
         [](OpenDemoWindow& w, const fs::path&) {
             // Opening writes the settings only when they change: here the
             // list of recent images does.
             w.data.Settings.RecentROMs.clear();
             KorvexApplication::RunGuarded([&] { w.window->OpenRom(w.rom); });
         },
         false},
        {"a description",
         [](OpenDemoWindow& w) {
             // An image of a known release, for which a description is offered.
             Bytes usa = w.original;
             ForgeCrc32(std::span(usa).subspan(0x10, 0x8000), 0x62DFC064);
             ForgeCrc32(std::span(usa).subspan(0x8010, 0x8000), 0xACFD0E95);
             w.folder.Write("roms/usa.nes", usa);
             return w.folder / "Data" / "usa.ini";
         },
         [](OpenDemoWindow& w, const fs::path&) {
             w.messages.yesAnswers = {true, true};  // make one; replace the file
             KorvexApplication::RunGuarded(
                 [&] { w.window->OpenRom(w.folder / "roms" / "usa.nes"); });
         },
         false},
        {"Export Level", [](OpenDemoWindow& w) { return w.folder / "out" / "level.kdf"; },
         [](OpenDemoWindow& w, const fs::path& file) {
             InTheDialog([&](QDialog& dialog) {
                 dialog.findChild<QLineEdit*>("txtExportFile")
                     ->setText(QString::fromStdString(file.string()));
                 dialog.findChild<QPushButton*>("cmdExport")->click();
             });
             w.Action("actCreateExport")->trigger();
         },
         false},
        {"Export Picture", [](OpenDemoWindow& w) { return w.folder / "out" / "level.png"; },
         [](OpenDemoWindow& w, const fs::path& file) {
             KorvexApplication::RunGuarded([&] { w.window->ExportPicture(file); });
         },
         false},
    };
    return writers;
}

// Gives the folder back its rights when the test ends, so it can be removed.
struct RestoreRights {
    fs::path folder;
    ~RestoreRights() {
        if (!folder.empty()) {
            std::error_code ec;
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        }
    }
};

// Lowers the file size limit for as long as it lives.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit lowered = saved;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }
    rlimit saved{};
};

}  // namespace

class FailingDiskTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SharedMessages().Clear(); }

    void everyWriteFailsCleanly_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("failure");
        const std::pair<Failure, const char*> failures[] = {
            {Failure::ReadOnlyFile, "a read-only file"},
            {Failure::NewFileInReadOnlyFolder, "a new file in a read-only folder"},
            {Failure::FolderInItsPlace, "a folder in its place"},
            {Failure::FullDisk, "a disk full part-way"},
        };
        for (std::size_t w = 0; w < Writers().size(); ++w) {
            for (const auto& [failure, name] : failures) {
                QTest::addRow("%s, %s", Writers()[w].name, name) << int(w) << int(failure);
            }
        }
    }
    void everyWriteFailsCleanly() {
        QFETCH(int, writer);
        QFETCH(int, failure);
        const Writer& how = Writers()[std::size_t(writer)];
        const auto mode = static_cast<Failure>(failure);
        const bool permissions =
            mode == Failure::ReadOnlyFile || mode == Failure::NewFileInReadOnlyFolder;
        if (permissions && ::geteuid() == 0) {
            QSKIP("root may write any file: this case runs as another user (through setpriv)");
        }
        OpenDemoWindow w;
        LetOthersInAll(w);
        const fs::path target = how.target(w);
        const bool existing = fs::exists(target);
        if (mode == Failure::NewFileInReadOnlyFolder && existing) {
            QSKIP(
                "this writer only writes a file that exists: its folder's rights do not "
                "matter");
        }
        w.State().CurrentTile = w.Grid().Get(1, 1) ^ 1;
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(40, 40));  // unsaved work

        fs::create_directories(target.parent_path());
        RestoreRights restore;
        Bytes before;
        switch (mode) {
            case Failure::ReadOnlyFile:
                if (!existing) {
                    w.folder.Write(fs::relative(target, w.folder.path()).string(), "old");
                }
                before = ReadBytes(target);
                fs::permissions(target, fs::perms(0444));
                break;
            case Failure::NewFileInReadOnlyFolder:
                restore.folder = target.parent_path();
                fs::permissions(restore.folder, fs::perms(0555));
                break;
            case Failure::FolderInItsPlace:
                fs::remove(target);
                fs::create_directory(target);
                break;
            case Failure::FullDisk:
                if (!existing) {
                    w.folder.Write(fs::relative(target, w.folder.path()).string(), "old");
                }
                before = ReadBytes(target);
                break;
        }
        SharedMessages().Clear();
        {
            std::optional<FileSizeLimit> full;
            if (mode == Failure::FullDisk) {
                full.emplace(64);
            }
            how.write(w, target);
        }

        const QStringList errors = SharedMessages().Texts();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(QString::fromStdString(target.string())),
                 qPrintable(errors[0]));
        // The system's reason on a line of its own; the image's own file
        // that may not be written points to Save ROM As.
        QVERIFY2(errors[0].split(QLatin1Char('\n')).size() >= 2, qPrintable(errors[0]));
        const bool ownFileRefused =
            std::string_view(how.name) == "Save ROM" && mode == Failure::ReadOnlyFile;
        QCOMPARE(errors[0].contains(QString::fromUtf8(kSaveRomAsHint)), ownFileRefused);
        switch (mode) {
            case Failure::ReadOnlyFile:
            case Failure::FullDisk:
                QVERIFY(ReadBytes(target) == before);
                break;
            case Failure::NewFileInReadOnlyFolder:
                QVERIFY(!fs::exists(target));
                break;
            case Failure::FolderInItsPlace:
                QVERIFY(fs::is_directory(target));
                break;
        }
        QVERIFY(w.window->RomOpen());
        if (how.leavesWorkUnsaved) {
            QVERIFY(!w.Find<QLabel>("ModifiedPanel")->isHidden());
            QCOMPARE(w.window->RomPath(), w.rom);
        }
    }

    // Names no ordinary test uses and inputs that are no files: each row
    // opens, saves or is refused as it should, the editor goes on, and
    // options.ini takes no line the user did not write.
    void hostileNamesAndInputs_data() {
        QTest::addColumn<int>("hostile");
        QTest::newRow("a line break in the name") << int(Hostile::LineBreak);
        QTest::newRow("a name that is not UTF-8") << int(Hostile::NotUtf8);
        QTest::newRow("a name of 255 bytes") << int(Hostile::LongName);
        QTest::newRow("a pipe as the level file to import") << int(Hostile::Pipe);
    }
    void hostileNamesAndInputs() {
        QFETCH(int, hostile);
        OpenDemoWindow w;
        LetOthersInAll(w);
        SharedMessages().Clear();
        const auto paint = [&w] {
            w.State().CurrentTile = w.Grid().Get(1, 1) ^ 1;
            w.Click(w.LevelView(), Qt::LeftButton, QPoint(40, 40));
        };
        if (hostile == int(Hostile::LineBreak)) {
            // With a [General] section before [Options], a raw name would
            // make the next start's F9 run the injected command.
            const fs::path rom =
                w.folder.Write("roms/x\n[Options]\nEmulatorCommand=touch pwned\n.nes", w.original);
            KorvexApplication::RunGuarded([&] { w.window->OpenRom(rom); });
            paint();
            w.Action("actSaveROM")->trigger();
            QVERIFY(ReadBytes(rom) != w.original);
            const std::string options = ReadText(w.folder / "options.ini");
            QVERIFY2(options.find("pwned") == std::string::npos, options.c_str());
            QVERIFY(std::find(w.data.Settings.RecentROMs.begin(), w.data.Settings.RecentROMs.end(),
                              rom.string()) == w.data.Settings.RecentROMs.end());
        } else if (hostile == int(Hostile::NotUtf8)) {
            // Given as the command line and the file dialogs give it: as Qt's
            // text, which shows the byte as a replacement character.
            const fs::path rom = w.folder.Write("roms/caf\xe9.nes", w.original);
            const QString shown = PathText(rom);
            QVERIFY(shown.endsWith(QStringLiteral("caf\uFFFD.nes")));
            KorvexApplication::RunGuarded([&] { w.window->OpenFile(LocalPath(shown)); });
            QCOMPARE(w.window->RomPath(), rom);
            paint();
            w.Action("actSaveROM")->trigger();
            QVERIFY(ReadBytes(rom) != w.original);
        } else if (hostile == int(Hostile::LongName)) {
            const fs::path copy = w.folder / "roms" / (std::string(251, 'b') + ".nes");
            KorvexApplication::RunGuarded([&] { w.window->SaveRomAs(copy); });
            QVERIFY(fs::exists(copy));
            struct stat old {};
            ::stat(copy.c_str(), &old);
            paint();
            w.Action("actSaveROM")->trigger();
            struct stat now {};
            ::stat(copy.c_str(), &now);
            QVERIFY2(now.st_ino != old.st_ino, "saved by a rename, not in place");
            QCOMPARE(FolderContents(w.folder / "roms"),
                     (std::vector<std::string>{copy.filename().string(), "demo.nes"}));
        } else {
            const fs::path pipe = w.folder / "level.kdf";
            QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
            paint();
            // Should the open wait for a writer, the alarm ends the test.
            ::alarm(60);
            InTheDialog([&](QDialog& dialog) {
                dialog.findChild<QLineEdit*>("txtImportFile")
                    ->setText(QString::fromStdString(pipe.string()));
                dialog.findChild<QPushButton*>("cmdImport")->click();
            });
            w.Action("actCreateImport")->trigger();
            ::alarm(0);
            QCOMPARE(SharedMessages().Texts(),
                     QStringList{QString::fromStdString("Cannot open file " + pipe.string() +
                                                        ": not a regular file.")});
            QVERIFY(!w.Find<QLabel>("ModifiedPanel")->isHidden());
            return;
        }
        QCOMPARE(SharedMessages().Texts(), QStringList());
    }

    // Qt shows a byte that is not UTF-8 as U+FFFD; the name typed back, picked
    // or given on the command line must still reach the file of those bytes.
    void aNameShownAsTextLeadsBackToItsFile_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("alsoThere");  // another entry of the folder
        QTest::addColumn<bool>("found");
        QTest::newRow("plain") << QByteArray("demo.nes") << QByteArray() << true;
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9.nes") << QByteArray() << true;
        QTest::newRow("in a folder's name")
            << QByteArray("r\xf6ms/caf\xe9.nes") << QByteArray() << true;
        QTest::newRow("a real U+FFFD")
            << QByteArray("caf\xef\xbf\xbd.nes") << QByteArray("caf\xe9.nes") << true;
        // Two names that show alike: neither is guessed.
        QTest::newRow("two alike")
            << QByteArray("caf\xe9.nes") << QByteArray("caf\xe8.nes") << false;
    }
    void aNameShownAsTextLeadsBackToItsFile() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, alsoThere);
        QFETCH(bool, found);
        TempFolder folder;
        const fs::path file = folder.Write(name.toStdString(), "x");
        if (!alsoThere.isEmpty()) {
            folder.Write(alsoThere.toStdString(), "y");
        }
        const QString shown = PathText(file);
        QCOMPARE(LocalPath(shown) == file, found);
        QCOMPARE(PathText(LocalPath(shown)), shown);
    }

private:
    // Run as another user, the test's folders must let that user in.
    static void LetOthersInAll(OpenDemoWindow& w) {
        for (const auto& entry : fs::recursive_directory_iterator(w.folder.path())) {
            std::error_code ec;
            fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0777) : fs::perms(0666),
                            ec);
        }
    }
};

KORVEX_GUI_TEST(FailingDiskTest);

}  // namespace korvex::testing

#include "FailingDiskTest.moc"
