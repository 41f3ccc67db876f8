// SPDX-License-Identifier: GPL-3.0-or-later
// The import and export dialogs on the demo image.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <memory>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "ModalDialog.h"
#include "dialogs/exchange/TfrmExportLevel.h"
#include "dialogs/exchange/TfrmImportLevel.h"
#include "exchange/LevelFile.h"
#include "support/Errors.h"

namespace korvex::testing {

namespace {

namespace fs = std::filesystem;

// The 453 bytes of a level, in the order of a level file.
std::vector<std::uint8_t> LevelBytes(const BoulderDashData& data, int level) {
    // The first 5 bytes are the header and are left as they are. XOR with kLevelFileScramble is
    // its own inverse, so the loop unscrambles the rest, and the header is dropped from the
    // result. For a revision 3 file of 458 bytes, 453 bytes are returned.
    std::vector<std::uint8_t> file = WriteLevelFile(data, level);
    for (std::size_t i = 5; i < file.size(); ++i) {
        file[i] ^= kLevelFileScramble;
    }
    return std::vector<std::uint8_t>(file.begin() + 5, file.end());
}

// The path and target level are set, then Import is clicked. The dialog must close, which it does
// on success and on the errors handled here.
void Import(DemoDialogContext& demo, const fs::path& file, int level) {
    TfrmImportLevel dialog(demo.Context(), nullptr);
    dialog.show();
    Child<QLineEdit>(dialog, "txtImportFile")->setText(QString::fromStdString(file.string()));
    Child<QComboBox>(dialog, "cbLevelImport")->setCurrentIndex(level);
    Child<QPushButton>(dialog, "cmdImport")->click();
    QVERIFY(!dialog.isVisible());
}

// Export does the same for a level and a target path.
void Export(DemoDialogContext& demo, int level, const fs::path& file) {
    TfrmExportLevel dialog(demo.Context(), nullptr);
    dialog.show();
    Child<QComboBox>(dialog, "cbLevelExport")->setCurrentIndex(level);
    Child<QLineEdit>(dialog, "txtExportFile")->setText(QString::fromStdString(file.string()));
    Child<QPushButton>(dialog, "cmdExport")->click();
    QVERIFY(!dialog.isVisible());
}

// These are the exact texts of the revision messages, including the line break within them.
const QString kRevision2 = QStringLiteral(
    "Korvex has detected that this data file is\nrevision 2 of the Korvex Data File Format. "
    "Korvex will now import it.");
const QString kRevision1 = QStringLiteral(
    "Korvex has detected that this data file is\nrevision 1 of the Korvex Data File Format. "
    "Korvex will now import it.");
// The message shown for a file whose header is not valid.
const QString kBadHeader = QStringLiteral(
    "Korvex has detected that this data file has not got a valid header. Aborting import.");

}  // namespace

class ExchangeDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SharedMessages().Clear(); }

    // Both open on the level being edited, as the user most often means.
    void bothOpenOnTheCurrentLevel() {
        // The current level is set before the dialogs are built, so both must open on it.
        DemoDialogContext demo;
        demo.Rom().SetCurrentLevel(9);
        TfrmImportLevel import(demo.Context(), nullptr);
        TfrmExportLevel exportDialog(demo.Context(), nullptr);
        QCOMPARE(import.objectName(), QString("frmImportLevel"));
        QCOMPARE(exportDialog.windowTitle(), QString("Export Level"));
        for (const char* list : {"cbLevelImport", "cbLevelExport"}) {
            // Each combo belongs to one dialog only, so the import dialog is searched first and
            // the export dialog second.
            auto* combo = (import.findChild<QComboBox*>(list) != nullptr)
                              ? Child<QComboBox>(import, list)
                              : Child<QComboBox>(exportDialog, list);
            QCOMPARE(combo->currentIndex(), 9);
            // Both lists hold 24 levels, and index 9 is World 3-2.
            QCOMPARE(combo->count(), 24);
            QCOMPARE(combo->itemText(9), QString("World 3-2"));
        }
    }

    // Each kind of file: its message, what is stored, and the windows told
    // of the level it went to.
    void importTellsWhatItFoundAndStoresTheLevel_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stored");
        // Each kind of data decodes to every level byte equal to 7. Revision 1 is 445 raw bytes
        // and revision 2 is 454. Revision 3 is the KDFR3 header followed by 453 bytes that
        // unscramble to 7.
        const QByteArray revision1(445, '\x07');
        const QByteArray revision2(454, '\x07');
        QByteArray revision3 =
            QByteArray("KDFR3") + QByteArray(453, char(0x07 ^ kLevelFileScramble));
        QTest::newRow("revision 1, current level") << revision1 << 0 << kRevision1 << true;
        QTest::newRow("revision 1, other level") << revision1 << 4 << kRevision1 << true;
        QTest::newRow("revision 2, current level") << revision2 << 0 << kRevision2 << true;
        QTest::newRow("revision 2, other level") << revision2 << 4 << kRevision2 << true;
        QTest::newRow("revision 3, other level") << revision3 << 4 << QString() << true;
        // A short file that begins like a header gets the bad-header message. A file like "hello"
        // is refused with no message here.
        QTest::newRow("bad header") << QByteArray("KDX") << 0 << kBadHeader << false;
        QTest::newRow("not a level file") << QByteArray("hello") << 0 << QString() << false;
    }
    void importTellsWhatItFoundAndStoresTheLevel() {
        QFETCH(QByteArray, content);
        QFETCH(int, target);
        QFETCH(QString, message);
        QFETCH(bool, stored);
        DemoDialogContext demo;
        const fs::path file = demo.folder.Write(
            "level.kdf", std::string_view(content.constData(), std::size_t(content.size())));
        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();
        Import(demo, file, target);
        QCOMPARE(demo.messages.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // heard.cellLevels lists the levels the windows were told had changed cells, which is only
        // the target level and only when something was stored.
        QCOMPARE(demo.heard.cellLevels, stored ? std::vector<int>{target} : std::vector<int>{});
        QCOMPARE(demo.data.RomImage.Bytes() != before, stored);
        if (stored) {
            const LevelTypeStr& level = demo.data.Description.LevelTable[std::size_t(target)];
            // The crystal byte and byte 439 of the level's data both hold 7, so the level's data
            // and its crystal count were both written.
            QCOMPARE(int(demo.data.RomImage.Read(level.LevelCrystalOffset)), 7);
            QCOMPARE(int(demo.data.RomImage.Read(level.LevelOffset + 439)), 7);
        }
    }

    void aPathThatNamesNoFileKeepsTheDialogOpen() {
        DemoDialogContext demo;
        TfrmImportLevel dialog(demo.Context(), nullptr);
        dialog.show();
        Child<QLineEdit>(dialog, "txtImportFile")
            ->setText(QString::fromStdString((demo.folder / "missing.kdf").string()));
        Child<QPushButton>(dialog, "cmdImport")->click();
        // A path to no file gets its own message, and the dialog stays open for another path.
        QCOMPARE(demo.messages.Texts(), QStringList{"The file specified does not exist"});
        QVERIFY(dialog.isVisible());

        // A file that exists but cannot be read: the file layer's error, and
        // the dialog closes.
        demo.messages.Clear();
        Child<QLineEdit>(dialog, "txtImportFile")
            ->setText(QString::fromStdString(demo.folder.MakeFolder("a folder.kdf").string()));
        Child<QPushButton>(dialog, "cmdImport")->click();
        QCOMPARE(SharedMessages().Texts(),
                 QStringList{QString::fromStdString("Cannot open file " +
                                                    (demo.folder / "a folder.kdf").string() +
                                                    ": not a regular file.")});
        QVERIFY(!dialog.isVisible());
    }

    void writingThenReadingALevelGivesItsBytes() {
        DemoDialogContext demo;
        const fs::path file = demo.folder / "five.kdf";
        Export(demo, 5, file);
        QCOMPARE(demo.messages.Texts(), QStringList{"Korvex has successfully exported the level"});
        // The exported file is byte for byte what WriteLevelFile makes for level 5.
        QVERIFY(ReadBytes(file) == WriteLevelFile(demo.data, 5));

        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();
        Import(demo, file, 5);
        // Importing level 5's file back into level 5 leaves the image unchanged.
        QVERIFY(demo.data.RomImage.Bytes() == before);
        Import(demo, file, 9);
        // Importing it into level 9 makes level 9's bytes equal to level 5's.
        QVERIFY(LevelBytes(demo.data, 9) == LevelBytes(demo.data, 5));

        // An existing file is replaced without a question.
        Export(demo, 9, file);
        QVERIFY(ReadBytes(file) == WriteLevelFile(demo.data, 9));
    }

    void aFailedExportSaysSoAndClosesTheDialog() {
        DemoDialogContext demo;
        const fs::path nowhere = demo.folder / "no folder" / "x.kdf";
        // The parent folder does not exist, so creating the file fails with ENOENT.
        Export(demo, 0, nowhere);
        QCOMPARE(SharedMessages().Texts(),
                 QStringList{QString::fromStdString(
                     WithReason("Cannot create file " + nowhere.string(), ENOENT) + ".")});
        QVERIFY(demo.messages.Texts().isEmpty());  // no success message
        QVERIFY(!fs::exists(nowhere));
    }

    // A level that does not lie wholly inside the image: either dialog says
    // so, naming the level and the place, writes nothing and stays open for
    // another choice.
    void aLevelOutsideTheImageIsRefusedByBothDialogs_data() {
        QTest::addColumn<bool>("import");
        QTest::newRow("export") << false;
        QTest::newRow("import") << true;
    }
    void aLevelOutsideTheImageIsRefusedByBothDialogs() {
        QFETCH(bool, import);
        DemoDialogContext demo;
        // 454 bytes of 7 are a revision 2 file.
        const fs::path levelFile = demo.folder.Write("old.bdd", std::string(454, '\x07'));
        const fs::path exported = demo.folder / "out.kdf";
        LevelTypeStr& level = demo.data.Description.LevelTable[2];
        // Level 2 is moved to start 100 bytes before the end. 65552 - 100 = 65452 = 0xFFAC, and
        // 0xFFAC + 440 runs past 65552, which is the range the message reports.
        level.LevelOffset = static_cast<std::int32_t>(demo.data.RomImage.Size()) - 100;
        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();

        std::unique_ptr<QDialog> dialog;
        if (import) {
            dialog = std::make_unique<TfrmImportLevel>(demo.Context(), nullptr);
            Child<QLineEdit>(*dialog, "txtImportFile")
                ->setText(QString::fromStdString(levelFile.string()));
            Child<QComboBox>(*dialog, "cbLevelImport")->setCurrentIndex(2);
        } else {
            dialog = std::make_unique<TfrmExportLevel>(demo.Context(), nullptr);
            Child<QLineEdit>(*dialog, "txtExportFile")
                ->setText(QString::fromStdString(exported.string()));
            Child<QComboBox>(*dialog, "cbLevelExport")->setCurrentIndex(2);
        }
        dialog->show();
        // Both dialogs are shown before the click, so isVisible afterwards tells whether the click
        // closed them.
        Child<QPushButton>(*dialog, import ? "cmdImport" : "cmdExport")->click();
        QCOMPARE(SharedMessages().Texts(),
                 QStringList{QStringLiteral(
                     "Level 2 does not lie wholly inside the ROM image: LevelOffset of level 2 "
                     "(0xFFAC + 440 bytes) lies beyond the end of the ROM image (65552 bytes).")});
        QVERIFY(demo.messages.Texts().isEmpty());  // no revision or success message
        QVERIFY(dialog->isVisible());
        QVERIFY(demo.data.RomImage.Bytes() == before);
        QVERIFY(!fs::exists(exported));
    }

    // What the level being edited shows is what either dialog works on.
    void exportAndImportWorkOnTheLevelAsTheUserSeesIt() {
        DemoDialogContext demo;
        // Cell 3, 3 of the current level is changed in the data the dialogs read, without any
        // save.
        demo.Rom().SetCell(demo.CurrentLevel(), 3, 3, 0xD);  // painted
        const fs::path file = demo.folder / "zero.kdf";
        Export(demo, 0, file);
        BoulderDashData copy = demo.data;
        // The exported file is read into a copy of the data at level 0 to see what it holds.
        ReadLevelFile(copy, ReadBytes(file), 3, 0);
        LevelCells exported;
        exported.Unpack(copy.RomImage, copy.Description.LevelTable[0].LevelOffset);
        QCOMPARE(int(exported.Get(3, 3)), 0xD);

        // A revision-3 import into another level leaves the current one as
        // painted.
        demo.Rom().SetCell(demo.CurrentLevel(), 4, 4, 0xC);
        Import(demo, file, 7);
        // Level 7 gets the exported cells, and the current level keeps the later paint.
        QCOMPARE(demo.Rom().Cells(7), copy.RomImage.Cells(0));
        QCOMPARE(int(demo.Rom().Cells(demo.CurrentLevel()).Get(4, 4)), 0xC);
    }

    void selectPutsTheChosenPathInTheField() {
        DemoDialogContext demo;
        const fs::path chosen = demo.folder.Write("chosen.kdf", "KDFR3");
        TfrmImportLevel dialog(demo.Context(), nullptr);
        dialog.show();
        auto* field = Child<QLineEdit>(dialog, "txtImportFile");
        field->setText(QStringLiteral("typed"));
        // answer queues a zero-delay callback that runs once the file dialog's own event loop is
        // going. An empty path rejects the dialog; any other path is selected and accepted.
        const auto answer = [](const fs::path& path) {
            QTimer::singleShot(0, [path] {
                auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(files != nullptr);
                if (path.empty()) {
                    files->reject();
                } else {
                    files->selectFile(QString::fromStdString(path.string()));
                    // The cast reaches accept through QDialog, where it is public; the call is
                    // virtual, so the file dialog's own accept still runs.
                    static_cast<QDialog*>(files)->accept();
                }
            });
        };
        answer({});
        Child<QPushButton>(dialog, "cmdSelect")->click();
        // A cancelled choice leaves the typed text.
        QCOMPARE(field->text(), QString("typed"));
        answer(chosen);
        Child<QPushButton>(dialog, "cmdSelect")->click();
        QCOMPARE(field->text(), QString::fromStdString(chosen.string()));
        // A chosen path replaces the text, with the cursor at its end.
        QCOMPARE(field->cursorPosition(), field->text().size());
    }
};

KORVEX_GUI_TEST(ExchangeDialogsTest);

}  // namespace korvex::testing

#include "ExchangeDialogsTest.moc"
