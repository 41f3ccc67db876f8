// SPDX-License-Identifier: GPL-3.0-or-later
// How files reach the main window and what it tells of them: a file that does
// not look like an NES image is opened only when the user says so, whichever
// way it came; an edited image is known by the release it was made from; a
// level file dropped goes to Import Level; file dialogs start where the user
// works.
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>
#include <QtTest>
#include <functional>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "ModalDialog.h"
#include "demo/DemoRom.h"
#include "exchange/LevelFile.h"
#include "mainwindow/MainStatusBar.h"
#include "model/RomIdentity.h"
#include "support/ForgeCrc.h"
#include "widgets/FilePaths.h"
#include "widgets/QtMessageService.h"
#include "widgets/WindowPlacement.h"

namespace korvex::testing {

namespace {

namespace fs = std::filesystem;

QString Text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// The demo's CRCs forged into the USA release's.
std::vector<std::uint8_t> ForgedUsa() {
    std::vector<std::uint8_t> rom = demo::MakeDemoRom();
    ForgeCrc32(std::span(rom).subspan(0x10, 0x8000), 0x62DFC064);
    ForgeCrc32(std::span(rom).subspan(0x8010, 0x8000), 0xACFD0E95);
    return rom;
}

// The tool tip a label shows when the mouse rests on it.
QString ShownTip(QLabel* label) {
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), label->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(label, &tip);
    return label->toolTip();
}

void TypeInFileDialog(const fs::path& file) {
    WhenOpen(IsFileDialog, [file](QDialog& dialog) {
        // Typed, not selected: the dialog may not have read its folder yet.
        Child<QLineEdit>(dialog, "fileNameEdit")->setText(Text(file));
        dialog.accept();
    });
}

}  // namespace

class OpeningTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SharedMessages().Clear(); }

    // Asked once, before anything is replaced, No the default; No leaves
    // the open image, the settings and the recent list as they were.
    void aFileThatIsNoNesImageIsOpenedOnlyWhenTheUserSaysSo() {
        OpenDemoWindow w;
        const fs::path text = w.folder.Write("roms/x.nes", "Boulder Dash levels, see README\n");
        w.data.Settings.RecentROMs.push_back(text.string());
        const std::vector<std::string> recent = w.data.Settings.RecentROMs;
        const std::string options = ReadText(w.folder / "options.ini");
        const std::pair<const char*, std::function<void(const fs::path&)>> ways[] = {
            {"File > Open ROM",
             [&](const fs::path& file) {
                 TypeInFileDialog(file);
                 w.Action("actOpenROM")->trigger();
             }},
            {"the command line", [&](const fs::path& file) { w.window->OpenFile(file); }},
            {"Recent ROMs",
             [&](const fs::path& file) {
                 auto* menu = w.Find<QMenu>("mnuRecentROMs");
                 QMetaObject::invokeMethod(menu, "aboutToShow");
                 for (QAction* entry : menu->actions()) {
                     if (entry->text().endsWith(Text(file))) {
                         entry->trigger();
                     }
                 }
             }},
            {"a drop", [&](const fs::path& file) { QVERIFY(DropFile(w.window.get(), file)); }},
        };
        for (const auto& [way, open] : ways) {
            w.messages.Clear();
            w.messages.yes = false;
            open(text);
            QCOMPARE(w.messages.shown.size(), std::size_t{1});
            const FakeMessageService::Shown& asked = w.messages.shown.front();
            QCOMPARE(asked.kind, FakeMessageService::Shown::Question);
            QCOMPARE(asked.text, QString("x.nes does not look like an NES ROM image: it has no "
                                         "iNES header. Open it anyway?"));
            QVERIFY2(asked.defaultAnswer == MessageService::Answer::No, way);
            QCOMPARE(w.window->RomPath(), w.rom);
            QVERIFY2(w.data.RomImage.Bytes() == w.original, way);
            QVERIFY2(w.data.Settings.RecentROMs == recent, way);
            QVERIFY2(ReadText(w.folder / "options.ini") == options, way);
            QCOMPARE(w.window->windowTitle(), QString("Korvex v0.8 - World 1-1"));
        }

        // Yes opens it, as any image opens.
        const fs::path empty = w.folder.Write("roms/empty.nes", "");
        w.messages.Clear();
        w.messages.yes = true;
        w.window->OpenFile(empty);
        // The question, then what of the description does not fit.
        QCOMPARE(w.messages.Texts().size(), 2);
        QCOMPARE(w.messages.Texts().front(),
                 QString("empty.nes does not look like an NES ROM image: it is empty. Open it "
                         "anyway?"));
        QCOMPARE(w.window->RomPath(), empty);
        QCOMPARE(w.data.Settings.RecentROMs.front(), empty.string());
    }

    // However long the list of what does not fit, the user reads the first
    // ten and how many more there are.
    void aLongMisfitListIsSummarised() {
        OpenDemoWindow w;
        std::vector<std::uint8_t> cut = w.original;
        cut.resize(0x100);  // an iNES header and little else
        const fs::path file = w.folder.Write("roms/cut.nes", cut);
        w.messages.Clear();
        w.messages.yes = true;
        w.window->OpenRom(file);
        QCOMPARE(w.messages.Texts().size(), 2);
        QCOMPARE(w.messages.Texts()[0],
                 QString("cut.nes does not look like an NES ROM image: most of the description "
                         "does not fit it (166 of 166 entries). Open it anyway?"));
        const QStringList lines = w.messages.Texts()[1].split('\n');
        QVERIFY(lines.front().startsWith("The game data description does not fit this ROM"));
        QCOMPARE(lines.filter(" lies beyond the end of the ROM image").size(), 10);
        QCOMPARE(lines.back(), QString("... and 156 more."));
    }

    // The status bar names the release an edited image was made from, and
    // an image that fits none in short; the CRCs are in its tool tip.
    void anEditedImageIsKnownByTheReleaseItWasMadeFrom() {
        OpenDemoWindow w;
        auto* release = w.Find<QLabel>("ReleasePanel");
        QCOMPARE(release->text(), QString("Korvex demo ROM"));
        w.Action("actRubLevel")->trigger();
        QCOMPARE(release->text(), QString("Korvex demo ROM"));
        // Saved, the image is an edited one at once, and opened again too.
        w.Action("actSaveROM")->trigger();
        QCOMPARE(release->text(), QString("Korvex demo ROM (edited)"));
        w.window->OpenRom(w.rom);
        QCOMPARE(release->text(), QString("Korvex demo ROM (edited)"));
        const RomIdentity edited = IdentifyRom(w.data.RomImage);
        QCOMPARE(ShownTip(release),
                 QString("Korvex demo ROM (edited) (PRG %1, CHR %2)")
                     .arg(QString::number(edited.PrgCrc32, 16).toUpper().rightJustified(8, '0'),
                          QString::number(edited.ChrCrc32, 16).toUpper().rightJustified(8, '0')));

        // The USA release, once seen unedited, is known edited after a
        // restart too.
        const fs::path usa = w.folder.Write("roms/usa.nes", ForgedUsa());
        w.window->OpenRom(usa);
        QCOMPARE(release->text(), QString("Boulder Dash (USA)"));
        w.State().CurrentTile = w.Grid().Get(2, 2) ^ 1;
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(2 * 32 + 5, 2 * 32 + 5));
        w.Action("actSaveROM")->trigger();
        BoulderDashData again(w.folder.path());
        TfrmKorvex restarted(again, w.messages);
        QVERIFY(restarted.StartUp());
        restarted.OpenRom(usa);
        auto* shown = restarted.findChild<QLabel*>("ReleasePanel");
        QCOMPARE(shown->text(), QString("USA release (edited)"));

        // Code that is no release's: unknown, in short.
        std::vector<std::uint8_t> other = ForgedUsa();
        other[0x10 + 0x7FF0] ^= 0x01;
        restarted.OpenRom(w.folder.Write("roms/other.nes", other));
        QCOMPARE(shown->text(), QString("Unknown ROM"));
        QVERIFY(ShownTip(shown).startsWith("Unknown ROM (PRG "));
    }

    // However narrow the window, the F11 text, the tool and the counts show
    // whole: the release gives way, its whole text in its tool tip.
    void theStatusBarNeverCutsTheToolOrTheCounts() {
        OpenDemoWindow w;
        w.window->OpenRom(w.folder.Write("roms/any.nes", ForgedUsa()));
        w.window->resize(200, w.window->height());
        QApplication::processEvents();
        for (const char* name : {"StatusPanel", "ToolPanel", "CountPanel"}) {
            QLabel* panel = w.Find<QLabel>(name);
            QVERIFY2(panel->contentsRect().width() >=
                         panel->fontMetrics().horizontalAdvance(panel->text()),
                     name);
        }
        auto* release = w.Find<QLabel>("ReleasePanel");
        QVERIFY(release->contentsRect().width() <
                release->fontMetrics().horizontalAdvance(release->text()));
        QVERIFY(ShownTip(release).startsWith("Boulder Dash (USA) (PRG 62DFC064, CHR ACFD0E95)"));
    }

    // Dropped on the window, a level file goes to Import Level, as named on
    // the command line; it is never opened as an image.
    void aLevelFileDroppedOnTheWindowGoesToImportLevel() {
        OpenDemoWindow w;
        const fs::path kdf = w.folder.Write("levels/five.kdf", WriteLevelFile(w.data, 5));
        const fs::path bdd = w.folder.Write("levels/old.BDD", std::string(445, 'x'));
        for (const fs::path& file : {kdf, bdd}) {
            QString shown;
            WhenOpen(IsImportLevel, [&](QDialog& dialog) {
                shown = Child<QLineEdit>(dialog, "txtImportFile")->text();
                dialog.reject();
            });
            QVERIFY(DropFile(w.window.get(), file));
            QCOMPARE(shown, Text(file));
            QCOMPARE(w.window->RomPath(), w.rom);
        }
    }

    // Every file dialog starts in the open image's folder, else in the last
    // one used; Save ROM As offers the image's own name.
    void fileDialogsStartWhereTheUserWorks() {
        OpenDemoWindow w;
        const QString romFolder = Text(w.rom.parent_path());
        QString folder;
        QString offered;
        const auto look = [&] {
            WhenOpen(IsFileDialog, [&](QDialog& dialog) {
                folder = qobject_cast<QFileDialog*>(&dialog)->directory().absolutePath();
                offered = Child<QLineEdit>(dialog, "fileNameEdit")->text();
                dialog.reject();
            });
        };
        const std::pair<const char*, QString> saving[] = {
            {"actSaveROMAs", "demo.nes"}, {"actExportPicture", ""}, {"actOpenROM", ""}};
        for (const auto& [action, name] : saving) {
            look();
            w.Action(action)->trigger();
            QCOMPARE(folder, romFolder);
            QCOMPARE(offered, name);
        }
        for (const char* dialogAction : {"actCreateImport", "actCreateExport"}) {
            WhenOpen([](QDialog& d) { return !IsFileDialog(d); },
                     [&](QDialog& dialog) {
                         look();
                         Child<QPushButton>(dialog, "cmdSelect")->click();
                         dialog.reject();
                     });
            w.Action(dialogAction)->trigger();
            QCOMPARE(folder, romFolder);
        }

        // A level chosen elsewhere: with no image open, Open ROM starts there.
        const fs::path level = w.folder.Write("levels/five.kdf", WriteLevelFile(w.data, 5));
        WhenOpen(IsImportLevel, [&](QDialog& dialog) {
            TypeInFileDialog(level);
            Child<QPushButton>(dialog, "cmdSelect")->click();
            dialog.reject();
        });
        w.Action("actCreateImport")->trigger();
        w.Action("actCloseROM")->trigger();
        QVERIFY(!w.window->RomOpen());
        look();
        w.Action("actOpenROM")->trigger();
        QCOMPARE(folder, Text(level.parent_path()));
    }

    // A short message still shows the whole caption.
    void theChangesSavedBoxShowsItsWholeCaption() {
        QtMessageService messages;
        int width = 0;
        int needed = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            width = box->width();
            needed = CaptionWidth(*box);
            box->accept();
        });
        messages.ShowMessage(nullptr, QStringLiteral("Changes saved."));
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }
};

KORVEX_GUI_TEST(OpeningTest);

}  // namespace korvex::testing

#include "OpeningTest.moc"
