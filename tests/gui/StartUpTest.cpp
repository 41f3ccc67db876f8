#include <QTimer>
#include <QtTest>

#include "FakeMessageService.h"
#include "GuiTestRegistry.h"
#include "editor/KorvexApplication.h"
#include "editor/TfrmKorvex.h"
#include "model/ApplicationTitle.h"
#include "model/BoulderDashData.h"
#include "model/KorvexError.h"
#include "support/TempFolder.h"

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
    void init() { SharedMessages().Clear(); }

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
        if (!present.isEmpty()) {
            folder.MakeFolder(present.toStdString());
        }
        BoulderDashData data(folder.path());
        FakeMessageService messages;
        TfrmKorvex window(data, messages);
        QVERIFY(!window.StartUp());
        QCOMPARE(messages.Texts(), QStringList{message});
        QCOMPARE(messages.shown.front().kind, FakeMessageService::Shown::Message);
    }

    void readsTheSettingsAndLoadsTheSelectedPalette() {
        TempFolder folder;
        MakeInstallation(folder);
        folder.Write("options.ini", "[Options]\r\nPaletteFile=1\r\nGridlineColour=$0B\r\n");
        BoulderDashData data(folder.path());
        FakeMessageService messages;
        TfrmKorvex window(data, messages);
        QVERIFY(window.StartUp());
        QVERIFY(messages.shown.empty());
        QCOMPARE(data.Settings.GridlineColour, 11);
        QCOMPARE(data.NesColours.Colour(0x3F), 0x222222u);
    }

    void aFirstRunUsesTheFirstCatalogueEntriesAndWritesNothing() {
        TempFolder folder;
        MakeInstallation(folder);
        BoulderDashData data(folder.path());
        FakeMessageService messages;
        TfrmKorvex window(data, messages);
        QVERIFY(window.StartUp());
        QCOMPARE(data.NesColours.Colour(0), 0x111111u);
        QCOMPARE(data.Settings.DataFilePath, folder / "Data" / "demo.ini");
        QCOMPARE(data.Settings.GridlineColour, 0);
        QVERIFY(!data.Settings.EnableGridlines);
        QVERIFY(!data.Settings.EnableAni);
        QVERIFY(!std::filesystem::exists(folder / "options.ini"));
    }

    // An error in a start-up step ends the start-up there and is shown once,
    // with a full stop, by the application's handler; the window still opens.
    void aStartUpErrorIsShownAndTheWindowStillOpens() {
        TempFolder folder;
        MakeInstallation(folder);
        folder.Write("options.ini", "[Options]\r\nDataFile=5\r\n");
        BoulderDashData data(folder.path());
        FakeMessageService messages;
        TfrmKorvex window(data, messages);
        auto* app = static_cast<KorvexApplication*>(QCoreApplication::instance());
        bool carryOn = true;
        QVERIFY(!app->Guard([&] { carryOn = window.StartUp(); }));
        QVERIFY(carryOn);
        QCOMPARE(SharedMessages().Texts(), QStringList{"List index out of bounds (5)."});
        QCOMPARE(SharedMessages().shown.front().kind, FakeMessageService::Shown::Error);
        QCOMPARE(data.NesColours.Colour(0), 0u);  // the palette step did not run
    }

    // An error thrown by an event handler never crosses the event loop.
    void errorsInEventHandlersReachTheHandler() {
        QTimer::singleShot(0, [] { throw KorvexError::CannotOpenFile("/roms/missing.nes"); });
        QTimer::singleShot(0, [] { throw KorvexError("Already ends with a full stop."); });
        QTRY_COMPARE(SharedMessages().Texts(), (QStringList{"Cannot open file /roms/missing.nes.",
                                                            "Already ends with a full stop."}));
    }

    void theWindowCarriesTheApplicationTitle() {
        TempFolder folder;
        BoulderDashData data(folder.path());
        FakeMessageService messages;
        TfrmKorvex window(data, messages);
        QCOMPARE(window.windowTitle(), QString(kApplicationTitle));
    }
};

KORVEX_GUI_TEST(StartUpTest);

}  // namespace korvex::testing

#include "StartUpTest.moc"
