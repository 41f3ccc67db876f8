// SPDX-License-Identifier: GPL-3.0-or-later
// The Options dialog, the first-run setup and the About box: on their own
// over the demo installation, and the Options dialog through the main window.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest>
#include <cerrno>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "ModalDialog.h"
#include "dialogs/settings/TfrmAbout.h"
#include "dialogs/settings/TfrmKorvexSetup.h"
#include "dialogs/settings/TfrmOptions.h"
#include "model/IniFile.h"
#include "model/LevelCells.h"
#include "support/Errors.h"
#include "widgets/LinkLabel.h"

namespace korvex::testing {

namespace {

namespace fs = std::filesystem;

// Clicks the push button of that object name in the dialog. The dialog's handler for it has run by
// the time this returns, so a check of result() can follow at once.
void Click(const QWidget& dialog, const char* button) {
    Child<QPushButton>(dialog, button)->click();
}

// Gives the row texts in order, empty ones included, so a list that drops, merges or splits a
// catalogue line fails the comparison.
QStringList Entries(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

// Gives the item texts in order, empty ones included, as the overload for list widgets does, so
// combo boxes can be compared the same way.
QStringList Entries(const QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->itemText(i);
    }
    return texts;
}

// Replaces a field's text as a user does: select all, then type.
void Retype(QLineEdit* field, const QString& text) {
    // Selecting first makes the single Backspace clear the whole text however long it is. With an
    // empty text nothing is typed after that, so the field is left empty.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // The text is sent as key presses rather than set with setText, so the signals a user's typing
    // raises also fire here.
    QTest::keyClicks(field, text);
}

// Characters as the keyboard delivers them to the control with the focus.
void Type(QWidget* focused, const QString& text) {
    // Each character goes out as a press and then a release. Sending direct means the widget gets
    // them even when the window is not active.
    for (const QChar c : text) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // With key code 0, only the event's text carries the character, so the receiver can
            // match on text alone.
            QKeyEvent key(type, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(focused, &key);
        }
    }
}

// The demo installation with two palettes, two descriptions and a settings
// file that spells values its own way and holds a key of its own.
class SetUpInstallation : public DemoDialogContext {
public:
    // The catalogues and the settings file end their lines with CR LF.
    SetUpInstallation() {
        folder.Write("Palettes/pal.dat", "ntsc.pal:NTSC\r\nvivid.pal:Vivid\r\n");
        folder.Write("Data/list.dat", "demo.ini:Demo\r\nother.ini:Other\r\n");
        // Index 1 in both lists selects the second catalogue lines, vivid.pal and other.ini. Mine
        // is a key the editor does not use. The command's quotes and double space must survive a
        // rewrite.
        folder.Write("options.ini",
                     "[Options]\r\nPaletteFile=1\r\nDataFile=1\r\nGridlineColour=$0B\r\n"
                     "TimeFrameAnimation=250\r\nEnableGridlines=0\r\nEnableAni=2\r\nMine=keep\r\n"
                     "EmulatorCommand=\"/opt/my emu/run\"  --fast %f\r\n"
                     "[General]\r\nLastROMLoaded=/roms/bd.nes\r\n");
        // Read after the writes, so data.Settings starts each test from exactly this file.
        data.ReadSettings();
    }

    // The settings file that OK in the dialogs rewrites.
    fs::path Options() const { return folder / "options.ini"; }
    // What options.ini holds now, with the paths (which it does not store)
    // taken from memory.
    SettingsRecord Stored() const {
        // Copying the two paths from memory means that comparing with the in-memory record can
        // fail only on what the file really holds.
        SettingsRecord stored = ReadStoredSettings(data.Files);
        stored.PaletteFilePath = data.Settings.PaletteFilePath;
        stored.DataFilePath = data.Settings.DataFilePath;
        return stored;
    }
};

// Catalogue lines that a split of its own would turn into more or fewer
// entries: two colons, a full stop in a description, an empty line, a line
// without a description.
constexpr const char* kAwkwardPalettes =
    "ntsc.pal:NTSC: the usual one\r\n"
    "vivid.pal:Vivid. Bright colours.\r\n"
    "\r\n"
    "plain.pal\r\n"
    "last.pal : Last\r\n";
// The data catalogue's counterpart of the awkward palettes, with the same five kinds of line.
constexpr const char* kAwkwardDataFiles =
    "demo.ini:Demo: first\r\n"
    "other.ini:Other. Second\r\n"
    "\r\n"
    "bare.ini\r\n"
    "last.ini:Last\r\n";
// The data titles both dialogs must list. A title is everything after the first colon, so "Demo:
// first" stays whole. The empty line still makes an empty entry, and a line without a colon shows
// its file name.
const QStringList kAwkwardDataTitles = {"Demo: first", "Other. Second", "", "bare.ini", "Last"};

// Reports the addresses the desktop is asked to open, in place of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT

public slots:
    // Must stay a slot named Open, because the desktop handler is registered by that name and
    // called through it.
    void Open(const QUrl& url) { opened << url; }

public:
    // Every address handed to Open, in the order received.
    QList<QUrl> opened;
};

}  // namespace

// Qt Test runs each private slot as a test, calling init before each one.
class SettingsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Each test compares the shared messages against only what it raised itself, so leftovers from
    // an earlier test must go.
    void init() { SharedMessages().Clear(); }

    // OK without changes gives back every setting as it was, in memory and in
    // options.ini, also settings beyond their lists and a frame time no one
    // could type; the settings file keeps what the editor does not know.
    void okWithoutChangesKeepsEverySetting_data() {
        // Each row runs the test once, with the settings as read or pushed outside what the
        // dialog's controls can show.
        QTest::addColumn<bool>("beyondTheLists");
        QTest::newRow("as read") << false;
        QTest::newRow("beyond the lists") << true;
    }
    void okWithoutChangesKeepsEverySetting() {
        // With beyondTheLists set, the indexes point past the two-entry catalogues, the colour is
        // 40 and the frame time is negative. They are also written to options.ini, so file and
        // memory agree before the dialog opens.
        QFETCH(bool, beyondTheLists);
        SetUpInstallation f;
        if (beyondTheLists) {
            f.data.Settings.PaletteFile = 5;
            f.data.Settings.DataFile = 7;
            f.data.Settings.GridlineColour = 40;
            f.data.Settings.TimeFrameAnimation = -5;
            WriteSettings(f.data.Files, f.data.Settings);
        }
        // The record that memory and options.ini must both equal after OK.
        const SettingsRecord before = f.data.Settings;
        // The dialog is shown and waited for until active; otherwise the setFocus call below could
        // not give the list the focus.
        TfrmOptions dialog(f.Context(), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // A list that gains the focus makes a row current; that is no choice.
        Child<QListWidget>(dialog, "lstPalettes")->setFocus();
        // Read before OK. With index 1 it ends in the second line's title, "Vivid". With index 5
        // there is no such line, and only the heading shows.
        const QString description = Child<QLabel>(dialog, "lblPaletteDescription")->text();
        Click(dialog, "cmdOK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(f.data.Settings == before);
        QVERIFY(f.Stored() == before);
        // options.ini is read twice, once for the key the editor does not know and once for the
        // command, spacing and quotes unchanged.
        QVERIFY(ReadText(f.Options()).find("Mine=keep") != std::string::npos);
        QVERIFY(ReadText(f.Options()).find("EmulatorCommand=\"/opt/my emu/run\"  --fast %f\r\n") !=
                std::string::npos);
        QCOMPARE(description, beyondTheLists ? QString("Palette Description:")
                                             : QString("Palette Description: \n\nVivid"));
    }

    // Every control reaches memory and options.ini, and only with OK.
    void changesAreKeptOnlyWithOk() {
        // file holds the exact text of options.ini, so the file left after Cancel can be compared
        // byte for byte.
        SetUpInstallation f;
        const std::string file = ReadText(f.Options());
        const SettingsRecord before = f.data.Settings;
        // Sets every control to a value other than the one read, so each can be seen to reach, or
        // not reach, the settings.
        const auto change = [](const TfrmOptions& dialog) {
            Child<QListWidget>(dialog, "lstPalettes")->setCurrentRow(0);
            Child<QComboBox>(dialog, "cbDataFile")->setCurrentIndex(0);
            Child<QComboBox>(dialog, "cbGridlineColours")->setCurrentIndex(2);
            Child<QCheckBox>(dialog, "chkEnableGridlinesByDefault")->setChecked(true);
            Child<QCheckBox>(dialog, "chkEnableAnimation")->setChecked(false);
            Retype(Child<QLineEdit>(dialog, "txtFrameAnimationTime"), "9999");
        };
        {
            // This first dialog has its own scope and is destroyed before the second opens.
            TfrmOptions dialog(f.Context(), nullptr);
            change(dialog);
            Click(dialog, "cmdCancel");
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        // Cancel must leave both memory and the file untouched.
        QVERIFY(f.data.Settings == before);
        QCOMPARE(ReadText(f.Options()), file);

        TfrmOptions dialog(f.Context(), nullptr);
        change(dialog);
        Click(dialog, "cmdOK");
        // Index 0 in each list is the first catalogue line. The paths are made from the Palettes
        // and Data folders, e.g. Palettes/ntsc.pal.
        SettingsRecord expected = before;
        expected.PaletteFile = 0;
        expected.PaletteFilePath = f.folder / "Palettes" / "ntsc.pal";
        expected.DataFile = 0;
        expected.DataFilePath = f.folder / "Data" / "demo.ini";
        expected.GridlineColour = 2;
        expected.EnableGridlines = true;
        expected.EnableAni = false;
        expected.TimeFrameAnimation = 9999;
        QVERIFY(f.data.Settings == expected);
        QVERIFY(f.Stored() == expected);
    }

    // The emulator Test in Emulator starts is set here: typed, or a program
    // chosen with Browse, which the command then names quoted, with %f.
    void theEmulatorCommandIsSetInTheDialog() {
        SetUpInstallation f;
        // The command exactly as options.ini spells it.
        const QString command = "\"/opt/my emu/run\"  --fast %f";
        {
            TfrmOptions dialog(f.Context(), nullptr);
            QCOMPARE(Child<QLineEdit>(dialog, "txtEmulatorCommand")->text(), command);
            QVERIFY(Child<QLabel>(dialog, "lblEmulatorNote")
                        ->text()
                        .contains("%f stands for the ROM file"));
            // The label's buddy is the field, so the label's shortcut focuses the field.
            QCOMPARE(Child<QLabel>(dialog, "lblEmulatorCommand")->buddy(),
                     Child<QWidget>(dialog, "txtEmulatorCommand"));
            Retype(Child<QLineEdit>(dialog, "txtEmulatorCommand"), "mednafen %f");
            Click(dialog, "cmdOK");
        }
        QCOMPARE(f.data.Settings.EmulatorCommand, std::string("mednafen %f"));
        QCOMPARE(f.Stored().EmulatorCommand, std::string("mednafen %f"));

        // The folder name has a space, so the command built from the path must quote it.
        const fs::path program = f.folder.Write("my tools/emu", "#!/bin/sh\n");
        // Makes the file executable by its owner.
        fs::permissions(program, fs::perms::owner_all);
        TfrmOptions dialog(f.Context(), nullptr);
        // Set up before the click that opens the file dialog, so it is in place when that dialog
        // appears.
        InTheDialog([&](QDialog& files) {
            // Typed, not selected: the dialog may not have read its folder yet.
            Child<QLineEdit>(files, "fileNameEdit")
                ->setText(QString::fromStdString(program.string()));
            files.accept();
        });
        Click(dialog, "cmdBrowseEmulator");
        // The chosen path is quoted and followed by %f. For .../my tools/emu this gives "\".../my
        // tools/emu\" %f".
        QCOMPARE(Child<QLineEdit>(dialog, "txtEmulatorCommand")->text(),
                 QString::fromStdString("\"" + program.string() + "\" %f"));
        Click(dialog, "cmdOK");
        QCOMPARE(f.Stored().EmulatorCommand, "\"" + program.string() + "\" %f");
    }

    // Every colour's name shows whole in the list's field, its swatch beside
    // it, and in the open list.
    void theGridlineColourListShowsEveryNameWhole() {
        SetUpInstallation f;
        TfrmOptions dialog(f.Context(), nullptr);
        dialog.show();
        auto* colours = Child<QComboBox>(dialog, "cbGridlineColours");
        // Each colour is made current in turn, because the field shows only the current one.
        for (int i = 0; i < colours->count(); ++i) {
            colours->setCurrentIndex(i);
            // The style option is filled as the combo box paints itself, with text, icon and icon
            // size, so the style reports the edit field's real rectangle.
            QStyleOptionComboBox option;
            option.initFrom(colours);
            option.currentText = colours->currentText();
            option.currentIcon = colours->itemIcon(i);
            option.iconSize = colours->iconSize();
            const QRect field = colours->style()->subControlRect(
                QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, colours);
            // The width needed is the icon, 4 pixels more, and the text's advance in the combo
            // box's font.
            const int needed = colours->iconSize().width() + 4 +
                               colours->fontMetrics().horizontalAdvance(colours->currentText());
            // The failure message names the colour and both widths.
            QVERIFY2(field.width() >= needed, qPrintable(QStringLiteral("%1: %2 < %3")
                                                             .arg(colours->currentText())
                                                             .arg(field.width())
                                                             .arg(needed)));
        }
        // The open list is checked separately, since it sizes its rows apart from the closed
        // field.
        colours->showPopup();
        QAbstractItemView* list = colours->view();
        QVERIFY(list->isVisible());
        for (int i = 0; i < colours->count(); ++i) {
            const QModelIndex item = list->model()->index(i, 0);
            // Each row's size hint must fit the viewport, or that name would be cut off in the
            // open list.
            QVERIFY2(list->viewport()->width() >= list->sizeHintForIndex(item).width(),
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(colours->itemText(i))
                                    .arg(list->viewport()->width())
                                    .arg(list->sizeHintForIndex(item).width())));
        }
        colours->hidePopup();
    }

    // Both dialogs list one entry per catalogue line, so the entry chosen is
    // the line the settings store and a later start reads.
    void listsKeepOneEntryPerCatalogueLine() {
        // The plain demo installation, with only its two catalogues replaced by the awkward lines.
        DemoDialogContext demo;
        demo.folder.Write("Palettes/pal.dat", kAwkwardPalettes);
        demo.folder.Write("Data/list.dat", kAwkwardDataFiles);
        {
            TfrmOptions options(demo.Context(), nullptr);
            auto* lstPalettes = Child<QListWidget>(options, "lstPalettes");
            // The Options list shows file names: the text before the first colon, with spaces
            // trimmed, so "last.pal : Last" gives "last.pal".
            QCOMPARE(Entries(lstPalettes),
                     (QStringList{"ntsc.pal", "vivid.pal", "", "plain.pal", "last.pal"}));
            QCOMPARE(Entries(Child<QComboBox>(options, "cbDataFile")), kAwkwardDataTitles);
            auto* description = Child<QLabel>(options, "lblPaletteDescription");
            // Row 0 starts current, and its description keeps everything after the first colon.
            QCOMPARE(description->text(), QString("Palette Description: \n\nNTSC: the usual one"));
            lstPalettes->setCurrentRow(1);
            QCOMPARE(description->text(),
                     QString("Palette Description: \n\nVivid. Bright colours."));
            // Row 4 is the fifth catalogue line, counting the empty one, so a list that skipped
            // empty lines would store the wrong line.
            lstPalettes->setCurrentRow(4);
            Child<QComboBox>(options, "cbDataFile")->setCurrentIndex(4);
            Click(options, "cmdOK");
        }
        QCOMPARE(demo.data.Settings.PaletteFile, 4);
        // The stored path has no space left over from "last.pal : Last".
        QCOMPARE(demo.data.Settings.PaletteFilePath, demo.folder / "Palettes" / "last.pal");
        QCOMPARE(demo.data.Settings.DataFile, 4);
        QCOMPARE(demo.data.Settings.DataFilePath, demo.folder / "Data" / "last.ini");

        // Removed so the setup writes options.ini afresh.
        fs::remove(demo.folder / "options.ini");
        {
            TfrmKorvexSetup setup(demo.Context(), nullptr);
            // The setup lists titles instead of file names. plain.pal has none and shows its file
            // name; the empty line still takes a place.
            QCOMPARE(Entries(Child<QComboBox>(setup, "cbPalette")),
                     (QStringList{"NTSC: the usual one", "Vivid. Bright colours.", "", "plain.pal",
                                  "Last"}));
            QCOMPARE(Entries(Child<QComboBox>(setup, "cbDataFile")), kAwkwardDataTitles);
            // Index 3 is the fourth catalogue line, plain.pal.
            Child<QComboBox>(setup, "cbPalette")->setCurrentIndex(3);
            Child<QComboBox>(setup, "cbDataFile")->setCurrentIndex(4);
            Click(setup, "cmdOK");
        }
        QCOMPARE(demo.data.Settings.PaletteFile, 3);
        QCOMPARE(demo.data.Settings.PaletteFilePath, demo.folder / "Palettes" / "plain.pal");
        QCOMPARE(demo.data.Settings.DataFile, 4);
        // A fresh record read from the files must equal memory, so a later start gets the same
        // choices.
        SettingsRecord later;
        ReadSettings(demo.data.Files, later);
        QVERIFY(later == demo.data.Settings);
    }

    // A catalogue that cannot be read is reported, and the dialog still opens
    // and closes: the Options dialog keeps the settings of its empty lists,
    // the setup's OK writes nothing.
    void anUnreadableCatalogueIsReportedAndTheDialogStillCloses() {
        DemoDialogContext demo;
        // The missing palette catalogue fails with ENOENT. A directory in place of the data
        // catalogue fails as not a regular file.
        fs::remove(demo.folder / "Palettes" / "pal.dat");
        fs::remove(demo.folder / "Data" / "list.dat");
        fs::create_directory(demo.folder / "Data" / "list.dat");
        // Both messages are expected in this order, palette catalogue first, each ending with a
        // full stop.
        const QStringList errors = {
            QString::fromStdString(
                WithReason("Cannot open file " + (demo.folder / "Palettes" / "pal.dat").string(),
                           ENOENT) +
                "."),
            QString::fromStdString("Cannot open file " +
                                   (demo.folder / "Data" / "list.dat").string() +
                                   ": not a regular file."),
        };
        const SettingsRecord before = demo.data.Settings;
        {
            TfrmOptions options(demo.Context(), nullptr);
            // The errors are reported while the dialog is built, before it is shown.
            QCOMPARE(SharedMessages().Texts(), errors);
            QCOMPARE(Child<QListWidget>(options, "lstPalettes")->count(), 0);
            QCOMPARE(Child<QComboBox>(options, "cbDataFile")->count(), 0);
            // Only the colour changes, so the empty lists must not overwrite the palette and data
            // settings.
            Child<QComboBox>(options, "cbGridlineColours")->setCurrentIndex(11);
            Click(options, "cmdOK");
            QCOMPARE(options.result(), int(QDialog::Accepted));
        }
        SettingsRecord expected = before;
        expected.GridlineColour = 11;
        QVERIFY(demo.data.Settings == expected);

        // The settings file is removed and the messages cleared, so the setup starts fresh and
        // raises the same two errors again.
        fs::remove(demo.folder / "options.ini");
        SharedMessages().Clear();
        TfrmKorvexSetup setup(demo.Context(), nullptr);
        QCOMPARE(SharedMessages().Texts(), errors);
        // With both lists empty, OK rejects the dialog and writes no settings file.
        Click(setup, "cmdOK");
        QCOMPARE(setup.result(), int(QDialog::Rejected));
        QVERIFY(!fs::exists(demo.folder / "options.ini"));
        QVERIFY(demo.data.Settings == expected);
    }

    // click() works on a hidden button, so the message it shows can be checked although no user
    // can reach it.
    void theInstallButtonIsNeverShownAndOnlySpeaks() {
        DemoDialogContext demo;
        TfrmOptions dialog(demo.Context(), nullptr);
        dialog.show();
        auto* install = Child<QPushButton>(dialog, "cmdInstallPal");
        QVERIFY(!install->isVisible());
        install->click();
        QCOMPARE(demo.messages.Texts(),
                 QStringList{"I don't work. But I will allow the updating of the palette data "
                             "file and copying of the palette file into the palette directory"});
    }

    // An emptied frame time stores 0, and 0 stops the running animation.
    void anEmptyFrameTimeStoresZeroAndStopsTheAnimation() {
        OpenDemoWindow w;
        // Starting the animation makes the window's timer active, so stopping it can be seen.
        w.Find<QToolButton>("tlbAnimate")->click();
        auto* timer = w.Find<QTimer>("Timer");
        QVERIFY(timer->isActive());
        // Handles the Options dialog that the action below opens.
        InTheDialog([](QDialog& dialog) {
            Retype(Child<QLineEdit>(dialog, "txtFrameAnimationTime"), "");
            Click(dialog, "cmdOK");
        });
        w.Action("actCreateOptions")->trigger();
        QCOMPARE(w.data.Settings.TimeFrameAnimation, 0);
        // A default of -1 means a missing key cannot pass for the stored 0.
        QCOMPARE(IniFile::Load(w.folder / "options.ini", kSettingsLimit)
                     .ReadInteger("Options", "TimeFrameAnimation", -1),
                 0);
        QVERIFY(!timer->isActive());
        // Frame time 0 stops the timer but leaves the toggle switched on.
        QVERIFY(w.State().AnimateEnabled);  // the toggle keeps its state
    }

    // A new gridline colour shows at once; "By Default" waits for the next
    // start.
    void aGridlineColourShowsAtOnceAndTheDefaultWaits() {
        OpenDemoWindow w;
        auto* gridlines = w.Find<QToolButton>("tlbGridlines");
        // Gridlines start off, so the new default must not switch them on before the next start.
        QVERIFY(!gridlines->isChecked());
        InTheDialog([](QDialog& dialog) {
            Child<QComboBox>(dialog, "cbGridlineColours")->setCurrentIndex(11);
            Child<QCheckBox>(dialog, "chkEnableGridlinesByDefault")->setChecked(true);
            Click(dialog, "cmdOK");
        });
        w.Action("actCreateOptions")->trigger();
        QVERIFY(!gridlines->isChecked());
        // While gridlines are off, this pixel is not red.
        QVERIFY(w.LevelView()->Picture().pixel(16, 0) != qRgb(255, 0, 0));
        gridlines->click();
        // Once switched on, colour 11 draws this pixel pure red.
        QCOMPARE(w.LevelView()->Picture().pixel(16, 0), qRgb(255, 0, 0));

        // With gridlines already on, a second change of colour, to 14, shows blue at the same
        // pixel with no further click.
        InTheDialog([](QDialog& dialog) {
            Child<QComboBox>(dialog, "cbGridlineColours")->setCurrentIndex(14);
            Click(dialog, "cmdOK");
        });
        w.Action("actCreateOptions")->trigger();
        QCOMPARE(w.LevelView()->Picture().pixel(16, 0), qRgb(0, 0, 255));
    }

    // Another description read over the same image: the window shows what
    // the new offsets find there.
    void anotherDataFileUsesItsOffsetsOnTheSameImage() {
        OpenDemoWindow w;
        // The offset of the second level in demo.ini, which the copy's first level is made to
        // reuse.
        const long long level1 = w.data.Description.LevelTable[1].LevelOffset;
        std::string other = ReadText(w.folder / "Data" / "demo.ini");
        // Changes the first occurrence only. std::string::replace throws when the text is missing,
        // which ends the test.
        const auto replace = [&](const std::string& from, const std::string& to) {
            other.replace(other.find(from), from.size(), to);
        };
        // The changed name gives a window title that shows the copy was read.
        replace("LevelName=World 1-1", "LevelName=Elsewhere");
        replace("LevelOffset=0xC010", "LevelOffset=0xC1C8");
        // Checks that the new offset really is the second level's, so the copy's first level reads
        // the same bytes.
        QCOMPARE(level1, 0xC1C8LL);
        w.folder.Write("Data/other.ini", other);
        w.folder.Write("Data/list.dat", "demo.ini:Demo\r\nother.ini:Other\r\n");
        // The image before the switch; reading another description must not alter it.
        const std::vector<std::uint8_t> image = w.data.RomImage.Bytes();
        InTheDialog([](QDialog& dialog) {
            Child<QComboBox>(dialog, "cbDataFile")->setCurrentIndex(1);
            Click(dialog, "cmdOK");
        });
        w.Action("actCreateOptions")->trigger();
        QCOMPARE(w.data.Settings.DataFile, 1);
        // The copy's first level has the second level's offset, and the grid must match unpacking
        // that offset from the same image.
        QCOMPARE(w.data.Description.LevelTable[0].LevelOffset, level1);
        LevelCells expected;
        expected.Unpack(w.data.RomImage, level1);
        QVERIFY(w.Grid() == expected);
        QCOMPARE(w.window->windowTitle(), QString("Korvex v0.8 - Elsewhere"));
        QCOMPARE(w.window->RomPath(), w.rom);
        QVERIFY(w.data.RomImage.Bytes() == image);
    }

    // The reload after the dialog (either button) reads RomImage, which the
    // painting and the tiles assigned in the picker reached at once.
    void theReloadKeepsPaintingAndTsaAssignments() {
        OpenDemoWindow w;
        // Tile 0xD painted at (40, 40) lands in column 1, row 1, as the inline comment gives.
        w.State().CurrentTile = 0xD;
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(40, 40));  // column 1, row 1
        w.State().SelectedTsaTile = 5;
        // A right click in the picker gives the lower-right quarter of block 3 the selected tile
        // 5.
        w.Click(w.Picker(), Qt::RightButton, QPoint(32 + 20, 32 + 20));  // block 3, lower right
        const int entry = w.data.Description.WorldBlocksTable.Get(0, 3);
        // Entries take four bytes from TSAData on, and the lower-right quarter is byte 3. The
        // assignment reached the image before any dialog opened.
        QCOMPARE(w.data.RomImage.Read(w.data.Description.TSAData + 4LL * entry + 3),
                 std::uint8_t{5});
        // Cancel still reloads, so the painting and the assignment must survive it.
        InTheDialog([](QDialog& dialog) { Click(dialog, "cmdCancel"); });
        w.Action("actCreateOptions")->trigger();
        QCOMPARE(w.Grid().Get(1, 1), std::uint8_t{0xD});
        QCOMPARE(w.Rom().TsaTile(entry, 3), std::uint8_t{5});
        QCOMPARE(w.data.RomImage.Read(w.data.Description.TSAData + 4LL * entry + 3),
                 std::uint8_t{5});
    }

    // CRYSTAL and #DIAMOND share one message, as do FIREFLY and BUTTERFLY.
    void triggerWordsShowTheirMessages_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("message");
        // Messages of several lines are joined with CR LF.
        const QString crystals =
            "Collect enough crystals and the exit opens.\r\nThe cave's time will not wait for "
            "you.";
        const QString creatures =
            "Drop a boulder on a firefly and it explodes;\r\na butterfly turns into crystals "
            "instead.";
        QTest::newRow("ROCKFORD") << "ROCKFORD"
                                  << "Rockford says hello. He has caves to dig, so be quick.";
        QTest::newRow("BOULDER") << "BOULDER"
                                 << "Mind your head: boulders fall, and they roll off round "
                                    "things.";
        QTest::newRow("CRYSTAL") << "CRYSTAL" << crystals;
        QTest::newRow("#DIAMOND") << "#DIAMOND" << crystals;
        QTest::newRow("FIREFLY") << "FIREFLY" << creatures;
        QTest::newRow("BUTTERFLY") << "BUTTERFLY" << creatures;
    }
    void triggerWordsShowTheirMessages() {
        QFETCH(QString, word);
        QFETCH(QString, message);
        DemoDialogContext demo;
        TfrmAbout about(demo.Context(), nullptr);
        about.show();
        // Typed at the OK button, the box's only control, so the box must see what is typed into
        // its children.
        Type(Child(about, "cmdOK"), word);
        QCOMPARE(demo.messages.Texts(), QStringList{message});
    }

    // A word counts only typed exactly, as the first characters since the
    // box opened or since the last word.
    void triggerWordsCountOnlyTypedExactlyAndFirst() {
        DemoDialogContext demo;
        const QString rockford = "Rockford says hello. He has caves to dig, so be quick.";
        {
            TfrmAbout about(demo.Context(), nullptr);
            // Lower case does not count.
            Type(Child(about, "cmdOK"), "rockford");
            QVERIFY(demo.messages.shown.empty());
        }
        {
            TfrmAbout about(demo.Context(), nullptr);
            // A leading character that is not part of a word stops the match.
            Type(Child(about, "cmdOK"), "XROCKFORD");
            QVERIFY(demo.messages.shown.empty());
        }
        {
            TfrmAbout about(demo.Context(), nullptr);
            // Three words typed in a row each show their message, so matching restarts after each
            // word.
            Type(Child(about, "cmdOK"), "ROCKFORDCRYSTALROCKFORD");
            QCOMPARE(demo.messages.Texts().size(), 3);
            QCOMPARE(demo.messages.Texts().front(), rockford);
            QCOMPARE(demo.messages.Texts().back(), rockford);
        }
    }

    // The box names the program's licence and the Qt it runs on, with Qt's
    // own licence, as --version does.
    void theBoxNamesTheLicencesAndTheQtVersion() {
        DemoDialogContext demo;
        TfrmAbout about(demo.Context(), nullptr);
        const QString text = Child<QLabel>(about, "lblLicence")->text();
        for (const QString& part :
             {QStringLiteral("GPL-3.0-or-later"), QStringLiteral("LGPL-3.0"),
              QStringLiteral("Qt " QT_VERSION_STR), QStringLiteral("Qt ") + qVersion()}) {
            QVERIFY2(text.contains(part), qPrintable(part + " not in: " + text));
        }
    }

    void theLinkOpensItsAddressWithTheDesktop() {
        DemoDialogContext demo;
        TfrmAbout about(demo.Context(), nullptr);
        about.show();
        auto* link = Child<LinkLabel>(about, "lblLink");
        // The tooltip shows the address the link opens.
        QCOMPARE(link->toolTip(), link->Address().toString());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        // Entering the link turns it from dark blue to blue and underlines it.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(link, &enter);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(link->font().underline());

        UrlCatcher catcher;
        const QString scheme = link->Address().scheme();
        // The handler is set for the link's own scheme, so the click reaches the catcher and not a
        // browser. It is removed again right after, before other tests run.
        QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
        QTest::mouseClick(link, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(scheme);
        // The click opened the link's address exactly once.
        QCOMPARE(catcher.opened, QList<QUrl>{link->Address()});
    }
};

KORVEX_GUI_TEST(SettingsDialogsTest);

}  // namespace korvex::testing

#include "SettingsDialogsTest.moc"
