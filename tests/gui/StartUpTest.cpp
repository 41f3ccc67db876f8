// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "FakeMessageService.h"
#include "GuiTestRegistry.h"
#include "ModalDialog.h"
#include "mainwindow/ActionIconArt.h"
#include "mainwindow/ActionIcons.h"
#include "mainwindow/TfrmKorvex.h"
#include "model/ApplicationTitle.h"
#include "model/BoulderDashData.h"
#include "model/IniFile.h"
#include "model/KorvexError.h"
#include "support/TempFolder.h"
#include "widgets/KorvexApplication.h"

namespace korvex::testing {

namespace {

// A program folder with a description and a 192-byte palette catalogued.
void MakeInstallation(const TempFolder& folder) {
    folder.Write("Data/list.dat", "demo.ini:Demo\r\n");
    folder.Write("Data/demo.ini", "");
    folder.Write("Palettes/pal.dat", "one.pal:One\r\ntwo.pal:Two\r\n");
    std::vector<std::uint8_t> one(192, 0x11), two(192, 0x22);
    folder.Write("Palettes/one.pal", one);
    folder.Write("Palettes/two.pal", two);
}

}  // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    // Clears the shared message log before each test, so checks on SharedMessages() see only what
    // that test produced.
    void init() { SharedMessages().Clear(); }

    // Each row names the one folder that exists. The "neither" row expects only the Data message,
    // so the Data folder is checked first and a single message ends the start-up.
    void missingFoldersEndTheProgramWithTheirMessage_data() {
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("message");
        QTest::newRow("no Data")
            << "Palettes"
            << "The data directory does not exist. Korvex cannot run without it.";
        QTest::newRow("no Palettes")
            << "Data"
            << "The palette directory does not exist. Korvex cannot run without it.";
        QTest::newRow("neither")
            << ""
            << "The data directory does not exist. Korvex cannot run without it.";
    }
    void missingFoldersEndTheProgramWithTheirMessage() {
        QFETCH(QString, present);
        QFETCH(QString, message);
        TempFolder folder;
        // An empty "present" leaves the temporary folder with neither subfolder.
        if (!present.isEmpty()) {
            folder.MakeFolder(present.toStdString());
        }
        BoulderDashData data(folder.path());
        FakeMessageService messages;
        TfrmKorvex window(data, messages);
        // StartUp returns false when the program must end.
        QVERIFY(!window.StartUp());
        QCOMPARE(messages.Texts(), QStringList{message});
        // The text goes out as a plain message, not as an error.
        QCOMPARE(messages.shown.front().kind, FakeMessageService::Shown::Message);
    }

    void readsTheSettingsAndLoadsTheSelectedPalette() {
        TempFolder folder;
        MakeInstallation(folder);
        // "$0B" is hex and reads back as 11. PaletteFile=1 selects the second entry of pal.dat,
        // two.pal.
        folder.Write("options.ini", "[Options]\r\nPaletteFile=1\r\nGridlineColour=$0B\r\n");
        BoulderDashData data(folder.path());
        FakeMessageService messages;
        TfrmKorvex window(data, messages);
        QVERIFY(window.StartUp());
        QVERIFY(messages.shown.empty());
        QCOMPARE(data.Settings.GridlineColour, 11);
        // Every byte of two.pal is 0x22, so any colour read from it, here index 0x3F, is 0x222222.
        QCOMPARE(data.NesColours.Colour(0x3F), 0x222222u);
    }

    // A first run asks for the description and the palette, writes them with
    // white gridlines on and frames of 100 ms, and keeps in memory what it
    // wrote: an Options dialog opened now shows the choices, and a restart
    // reads back the same settings without asking.
    void aFirstRunAsksAndThenBehavesAsEveryLaterStart() {
        TempFolder folder;
        MakeInstallation(folder);
        BoulderDashData data(folder.path());
        FakeMessageService messages;
        TfrmKorvex window(data, messages);
        QString name, caption;
        QStringList palettes;
        bool wayOut = true;
        // The setup dialog is modal, so its handling is queued before StartUp opens it. Inside,
        // the test records its name, caption and palette list, chooses the second palette and
        // presses OK.
        InTheDialog([&](QDialog& setup) {
            name = setup.objectName();
            caption = setup.windowTitle();
            auto* cbPalette = setup.findChild<QComboBox*>("cbPalette");
            for (int i = 0; i < cbPalette->count(); ++i) {
                palettes << cbPalette->itemText(i);
            }
            // Stays false only if there is neither a Cancel button nor a close box, so OK is the
            // only way out.
            wayOut = setup.findChild<QPushButton*>("cmdCancel") != nullptr ||
                     setup.windowFlags().testFlag(Qt::WindowCloseButtonHint);
            cbPalette->setCurrentIndex(1);
            setup.findChild<QPushButton*>("cmdOK")->click();
        });
        QVERIFY(window.StartUp());
        QCOMPARE(name, QString("frmKorvexSetup"));
        QCOMPARE(caption, QString("Korvex - Setup"));
        QCOMPARE(palettes, (QStringList{"One", "Two"}));
        QVERIFY(!wayOut);  // no Cancel button, no close box
        // Only the palette was changed in the dialog. The other values are what a first run
        // writes: DataFile 0, gridline colour 4, gridlines on and 100 ms frames.
        QCOMPARE(ReadText(folder / "options.ini"),
                 std::string("[Options]\r\nDataFile=0\r\nPaletteFile=1\r\nGridlineColour=4\r\n"
                             "EnableGridlines=1\r\nTimeFrameAnimation=100\r\n\r\n"));
        QCOMPARE(data.Settings.PaletteFile, 1);
        QCOMPARE(data.Settings.PaletteFilePath, folder / "Palettes" / "two.pal");
        QCOMPARE(data.Settings.DataFilePath, folder / "Data" / "demo.ini");
        QCOMPARE(data.Settings.GridlineColour, 4);
        // Index 1 was chosen, so the palette comes from two.pal and every colour is 0x222222.
        QCOMPARE(data.NesColours.Colour(0), 0x222222u);
        QVERIFY(window.findChild<QToolButton*>("tlbGridlines")->isChecked());
        QVERIFY(!window.findChild<QToolButton*>("tlbAnimate")->isChecked());
        QCOMPARE(window.findChild<QTimer*>("Timer")->interval(), 100);
        // The interval is set but animation is off, so the timer is not running.
        QVERIFY(!window.findChild<QTimer*>("Timer")->isActive());

        QStringList palette;
        QString colour;
        bool gridlines = false;
        // The Options dialog is only read and then closed with OK, which must change neither
        // memory nor the file.
        InTheDialog([&](QDialog& options) {
            for (const QListWidgetItem* item :
                 options.findChild<QListWidget*>("lstPalettes")->selectedItems()) {
                palette << item->text();
            }
            colour = options.findChild<QComboBox*>("cbGridlineColours")->currentText();
            gridlines = options.findChild<QCheckBox*>("chkEnableGridlinesByDefault")->isChecked();
            options.findChild<QPushButton*>("cmdOK")->click();
        });
        const SettingsRecord firstRun = data.Settings;
        window.findChild<QAction*>("actCreateOptions")->trigger();
        // The Options list shows file names ("two.pal"), while the setup combo showed descriptions
        // ("One", "Two").
        QCOMPARE(palette, QStringList{"two.pal"});
        QCOMPARE(colour, QString("White"));
        QVERIFY(gridlines);
        QVERIFY(data.Settings == firstRun);
        QCOMPARE(IniFile::Load(folder / "options.ini", kSettingsLimit)
                     .ReadInteger("Options", "PaletteFile", -1),
                 1);

        BoulderDashData again(folder.path());
        TfrmKorvex restarted(again, messages);
        bool asked = false;
        // Any modal dialog StartUp opens would run this zero-delay timer in its own event loop and
        // be rejected, setting "asked".
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                asked = true;
                dialog->reject();
            }
        });
        QVERIFY(restarted.StartUp());
        // If StartUp opened no dialog, the timer fires here, finds no modal widget and leaves
        // "asked" false.
        QCoreApplication::processEvents();
        QVERIFY(!asked);
        QVERIFY(again.Settings == firstRun);
        QVERIFY(messages.shown.empty());
        // Neither the window's service nor the application's shared one got a message.
        QVERIFY(SharedMessages().shown.empty());
    }

    // Closing the setup other than with OK (Escape, the window manager)
    // writes nothing: the run goes on with what an empty options.ini gives,
    // and the next start asks again.
    void aSetupClosedWithoutOkWritesNothingAndTheRunGoesOn() {
        TempFolder folder;
        MakeInstallation(folder);
        BoulderDashData data(folder.path());
        FakeMessageService messages;
        TfrmKorvex window(data, messages);
        // Escape closes the dialog without OK, after a second palette was chosen, and that choice
        // must be dropped.
        InTheDialog([](QDialog& setup) {
            setup.findChild<QComboBox*>("cbPalette")->setCurrentIndex(1);
            QTest::keyClick(&setup, Qt::Key_Escape);
        });
        QVERIFY(window.StartUp());
        QVERIFY(!std::filesystem::exists(folder / "options.ini"));
        // With no options.ini, PaletteFile falls back to 0, which is one.pal, and its 0x11 bytes
        // give 0x111111.
        QCOMPARE(data.Settings.PaletteFile, 0);
        QCOMPARE(data.Settings.PaletteFilePath, folder / "Palettes" / "one.pal");
        QCOMPARE(data.Settings.DataFilePath, folder / "Data" / "demo.ini");
        QCOMPARE(data.NesColours.Colour(0), 0x111111u);
        // Gridlines are on even without a settings file.
        QVERIFY(window.findChild<QToolButton*>("tlbGridlines")->isChecked());
        QVERIFY(SharedMessages().shown.empty());

        BoulderDashData again(folder.path());
        TfrmKorvex restarted(again, messages);
        bool asked = false;
        // The restart must show setup again; pressing OK this time creates options.ini.
        InTheDialog([&](QDialog& setup) {
            asked = true;
            setup.findChild<QPushButton*>("cmdOK")->click();
        });
        QVERIFY(restarted.StartUp());
        QVERIFY(asked);
        QVERIFY(std::filesystem::exists(folder / "options.ini"));
    }

    // An error in a start-up step ends the start-up there and is shown once,
    // with a full stop, by the application's handler; the window still opens.
    void aStartUpErrorIsShownAndTheWindowStillOpens() {
        TempFolder folder;
        MakeInstallation(folder);
        // list.dat has one entry, so DataFile=5 is out of range.
        folder.Write("options.ini", "[Options]\r\nDataFile=5\r\n");
        BoulderDashData data(folder.path());
        FakeMessageService messages;
        TfrmKorvex window(data, messages);
        // The GUI test runner's application object is assumed to be a KorvexApplication.
        auto* app = static_cast<KorvexApplication*>(QCoreApplication::instance());
        bool carryOn = true;
        // Guard returns false when the callable threw and the error was reported.
        QVERIFY(!app->Guard([&] { carryOn = window.StartUp(); }));
        // carryOn is only overwritten if StartUp returns, so this holds both when StartUp throws
        // and when it returns true.
        QVERIFY(carryOn);
        // The error reaches the shared service once, with a full stop added to its text.
        QCOMPARE(SharedMessages().Texts(), QStringList{"List index out of bounds (5)."});
        QCOMPARE(SharedMessages().shown.front().kind, FakeMessageService::Shown::Error);
        // The palette is still all zeros because the failing data step ended the start-up before
        // the palette step.
        QCOMPARE(data.NesColours.Colour(0), 0u);  // the palette step did not run
    }

    // An error thrown by an event handler never crosses the event loop.
    void errorsInEventHandlersReachTheHandler() {
        // Both throws happen inside event-loop callbacks; QTRY_COMPARE keeps processing events
        // until both have been reported.
        QTimer::singleShot(0, [] { throw KorvexError::CannotOpenFile("/roms/missing.nes"); });
        QTimer::singleShot(0, [] { throw KorvexError("Already ends with a full stop."); });
        // A full stop is added to the first text but not to the second, which already ends with
        // one.
        QTRY_COMPARE(SharedMessages().Texts(), (QStringList{"Cannot open file /roms/missing.nes.",
                                                            "Already ends with a full stop."}));
    }

    void theWindowCarriesTheApplicationTitle() {
        TempFolder folder;
        // The folder is empty and StartUp is never called; the title is set by construction alone.
        BoulderDashData data(folder.path());
        FakeMessageService messages;
        TfrmKorvex window(data, messages);
        QCOMPARE(window.windowTitle(), QString(kApplicationTitle));
    }

    // The tool bar's sizes come from the build's drawing, the others are
    // drawn when asked for; every size shows what the drawing code makes.
    void theActionIconsAreThePicturesTheirCodeDraws() {
        for (int index = 0; index < kActionIconCount; ++index) {
            // Two sizes come from pre-drawn images and 24 is drawn on demand. Every size must
            // match DrawActionIcon pixel for pixel.
            for (const int pixels : {kPreDrawnIconSmall, kPreDrawnIconLarge, 24}) {
                const QImage expected = DrawActionIcon(index, pixels);
                const QImage shown = ActionIcon(index)
                                         .pixmap(pixels, pixels)
                                         .toImage()
                                         .convertToFormat(expected.format());
                QVERIFY2(shown == expected,
                         qPrintable(QStringLiteral("icon %1 at %2").arg(index).arg(pixels)));
            }
        }
        QVERIFY(PreDrawnActionIcon(0, kPreDrawnIconSmall) != nullptr);
        // Only the pre-drawn sizes and indices below kActionIconCount have a stored image; other
        // sizes and an index one past the end give null.
        QVERIFY(PreDrawnActionIcon(0, 24) == nullptr);
        QVERIFY(PreDrawnActionIcon(kActionIconCount, kPreDrawnIconSmall) == nullptr);
    }
};

KORVEX_GUI_TEST(StartUpTest);

}  // namespace korvex::testing

#include "StartUpTest.moc"
