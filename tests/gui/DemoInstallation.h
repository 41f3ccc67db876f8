// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "FakeMessageService.h"
#include "demo/DemoRom.h"
#include "dialogs/DialogContext.h"
#include "dialogs/MainWindowOperations.h"
#include "editor/EditorState.h"
#include "mainwindow/TfrmKorvex.h"
#include "model/BoulderDashData.h"
#include "model/Settings.h"
#include "support/TempFolder.h"
#include "widgets/ImageView.h"
#include "widgets/KorvexApplication.h"
#include "widgets/RomSignals.h"

namespace korvex::testing {

// A program folder with the demo description and palette catalogued, and a
// copy of the demo ROM in roms/demo.nes: what every window test starts from.
class DemoInstallation {
public:
    DemoInstallation() : data(folder.path()) {
        folder.Write("Data/list.dat", "demo.ini:Demo\r\n");
        folder.Write("Data/demo.ini", demo::MakeDemoDescription());
        folder.Write("Palettes/pal.dat", "ntsc.pal:NTSC\r\n");
        const auto palette = demo::MakeShippedPalettes()[0].bytes;
        folder.Write("Palettes/ntsc.pal",
                     std::vector<std::uint8_t>(palette.begin(), palette.end()));
        original = demo::MakeDemoRom();
        rom = folder.Write("roms/demo.nes", original);
    }

    TempFolder folder;
    BoulderDashData data;
    FakeMessageService messages;
    std::vector<std::uint8_t> original;
    std::filesystem::path rom;
};

// The main window's operations, done on the game data and counted: a dialog
// under test needs no main window.
class FakeMainWindow : public MainWindowOperations {
public:
    explicit FakeMainWindow(BoulderDashData& data) : data_(data) {}

    void SwitchToLevel(int level) override {
        data_.RomImage.SetCurrentLevel(level);
        switchedTo.push_back(level);
    }

    std::vector<int> switchedTo;

private:
    BoulderDashData& data_;
};

// How often the open image told each kind of change, as the windows that
// follow it hear them.
struct ChangesHeard {
    explicit ChangesHeard(RomSignals& source) {
        QObject::connect(&source, &RomSignals::CellsChanged, [this](int level) {
            ++cells;
            cellLevels.push_back(level);
        });
        QObject::connect(&source, &RomSignals::StartChanged, [this] { ++starts; });
        QObject::connect(&source, &RomSignals::TablesChanged, [this] { ++tables; });
        QObject::connect(&source, &RomSignals::BytesChanged, [this] { ++bytes; });
        QObject::connect(&source, &RomSignals::LevelSwitched, [this] { ++levels; });
    }
    int cells = 0;
    // The level of each change of cells, in order.
    std::vector<int> cellLevels;
    int starts = 0;
    int tables = 0;
    int bytes = 0;
    int levels = 0;
};

// The demo installation with the ROM opened in the core and a fake main
// window: what a dialog test hands its dialog.
class DemoDialogContext : public DemoInstallation {
public:
    DemoDialogContext() : window(data), changes(data.RomImage), heard(changes) {
        data.ReadSettings();
        data.LoadNesPalette();
        data.OpenRom(rom);
    }
    DialogContext Context() { return DialogContext{data, state, messages, window, changes}; }
    RomModel& Rom() { return data.RomImage; }
    int CurrentLevel() const { return data.RomImage.CurrentLevel(); }

    EditorState state;
    FakeMainWindow window;
    RomSignals changes;
    ChangesHeard heard;
};

// The demo installation with the main window started, shown offscreen, and
// the demo ROM open in it.
class OpenDemoWindow : public DemoInstallation {
public:
    // `prepare` may change the installation's files before the window starts;
    // errors of the start and of opening then go to the application's error
    // box, as they would for a user.
    explicit OpenDemoWindow(const std::function<void(DemoInstallation&)>& prepare = {}) {
        // A program that has been set up (a first run would stop at the
        // setup's questions), with the gridlines and the animation off so
        // that the view shows the blocks alone.
        folder.Write("options.ini",
                     "[Options]\r\nDataFile=0\r\nPaletteFile=0\r\nGridlineColour=0\r\n"
                     "EnableGridlines=0\r\nTimeFrameAnimation=100\r\nEnableAni=0\r\n");
        window = std::make_unique<TfrmKorvex>(data, messages);
        if (!prepare) {
            window->StartUp();
            window->show();
            window->OpenRom(rom);
            return;
        }
        prepare(*this);
        KorvexApplication::RunGuarded([this] { window->StartUp(); });
        window->show();
        KorvexApplication::RunGuarded([this] { window->OpenRom(rom); });
    }

    template <typename T>
    T* Find(const char* name) const {
        return window->findChild<T*>(QString::fromUtf8(name));
    }
    QAction* Action(const char* name) const { return Find<QAction>(name); }
    ImageView* LevelView() const { return Find<ImageView>("imgLevel"); }
    ImageView* Picker() const { return Find<ImageView>("imgTiles"); }
    EditorState& State() const { return window->State(); }
    TfrmKorvex& Window() const { return *window; }
    // The open image, and its level being edited as it stands.
    RomModel& Rom() { return data.RomImage; }
    const RomModel& Rom() const { return data.RomImage; }
    int CurrentLevel() const { return data.RomImage.CurrentLevel(); }
    LevelCells Grid() const { return data.RomImage.Cells(CurrentLevel()); }
    RomModel::StartCell Start() const { return data.RomImage.Start(CurrentLevel()); }
    void SetCell(int row, int column, std::uint8_t code) {
        data.RomImage.SetCell(CurrentLevel(), row, column, code);
    }
    const LevelPictures& Pictures() const { return window->View().Pictures(); }
    // An edit that is no step of the history: dirt in a steel border.
    void EraseLevel() {
        LevelCells erased;
        erased.Erase();
        data.RomImage.SetCells(CurrentLevel(), erased);
    }
    QString Status() const { return Find<QLabel>("StatusPanel")->text(); }

    // The cell under view pixel (x, y) at the current scroll position.
    std::uint8_t CellAt(int x, int y) const {
        return Grid().Get(Find<QScrollBar>("VertScrollBar")->value() + y / 32,
                          Find<QScrollBar>("HorzScrollBar")->value() + x / 32);
    }
    // The packed byte of a cell in RomImage.
    std::uint8_t RomCell(int row, int column) const {
        const std::uint8_t byte =
            data.RomImage.Read(data.RomImage.Level().LevelOffset + 20LL * row + column / 2);
        return column % 2 == 0 ? byte & 0x0F : byte >> 4;
    }
    void Click(QWidget* view, Qt::MouseButton button, QPoint at) {
        QTest::mouseClick(view, button, Qt::NoModifier, at);
    }
    void KeyUp(Qt::Key key) { QTest::keyClick(window.get(), key); }

    std::unique_ptr<TfrmKorvex> window;
};

}  // namespace korvex::testing
