// SPDX-License-Identifier: GPL-3.0-or-later
// The level data dialogs on the demo image, without a main window.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "ModalDialog.h"
#include "dialogs/level/TfrmJumpTo.h"
#include "dialogs/level/TfrmLevelProperties.h"
#include "dialogs/level/TfrmPasswordEditor.h"
#include "dialogs/level/TfrmScrollEditor.h"
#include "dialogs/level/TfrmStartingLivesEditor.h"
#include "editor/ScrollPreview.h"
#include "model/Passwords.h"
#include "model/ScrollData.h"
#include "widgets/NumericEdit.h"

namespace korvex::testing {

namespace {

// Finds the named push button in the dialog and clicks it, which runs the same handler as a user's
// click; every test accepts, cancels or updates a dialog this way.
void Click(const QWidget& dialog, const char* button) {
    Child<QPushButton>(dialog, button)->click();
}

// Replaces a field's text as a user does: select all, then type.
void Retype(QLineEdit* field, const QString& text) {
    // Focus, select-all and Backspace empty the field through key events, so any key filtering the
    // field does applies both to the erase and to the typing; with an empty text only the erase
    // happens and the field ends up blank.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

}  // namespace

// Each private slot is a Qt Test case. A slot ending in _data supplies rows that QFETCH reads in
// the slot of the same name. Each case builds its own DemoDialogContext, so image edits never
// carry over between cases.
class LevelDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function. Clearing the shared message list here keeps
    // messages from an earlier case out of the Texts() comparisons.
    void init() { SharedMessages().Clear(); }

    // Each row gives the text typed into the crystals and time fields and the bytes OK must write.
    // An empty text means the field is left untouched, and "-" means it is erased only.
    void levelPropertiesWritesWhatItsFieldsShowIntoTheLevelItOpenedOn_data() {
        QTest::addColumn<QString>("crystals");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("crystalsByte");
        QTest::addColumn<int>("timeByte");
        // Empty strings: the field is left as it was shown.
        QTest::newRow("no edits") << ""
                                  << "" << 200 << 7;
        // Typing "0" over the shown value writes a zero byte, not the old 200 and 7.
        QTest::newRow("zero") << "0"
                              << "0" << 0 << 0;
        // Both fields erased: an empty field reads as 0, so both bytes become 0.
        QTest::newRow("emptied") << "-"
                                 << "-" << 0 << 0;
        // A byte holds no more: the digit that would pass 255 is refused.
        QTest::newRow("256 and 300") << "256"
                                     << "300" << 25 << 30;
        // Typing 9, 9, 9: the third 9 would make 999 > 255 and is refused, leaving 99; "12" fits
        // and is written as typed.
        QTest::newRow("999") << "999"
                             << "12" << 99 << 12;
        // The upper bound itself is accepted in both fields.
        QTest::newRow("255") << "255"
                             << "255" << 255 << 255;
    }
    void levelPropertiesWritesWhatItsFieldsShowIntoTheLevelItOpenedOn() {
        QFETCH(QString, crystals);
        QFETCH(QString, time);
        QFETCH(int, crystalsByte);
        QFETCH(int, timeByte);
        DemoDialogContext demo;
        // Level 6 is the one the title names "World 2-3"; its crystal and time bytes are seeded
        // with 200 and 7, which the "no edits" row expects back.
        demo.Rom().SetCurrentLevel(6);
        const LevelTypeStr& level = demo.data.Description.LevelTable[6];
        demo.data.RomImage.Write(level.LevelCrystalOffset, 200);
        demo.data.RomImage.Write(level.LevelTimeOffset, 7);
        TfrmLevelProperties dialog(demo.Context(), nullptr);
        QCOMPARE(dialog.objectName(), QString("frmLevelProperties"));
        QCOMPARE(dialog.windowTitle(), QString("Level Properties - World 2-3"));
        QCOMPARE(Child<QGroupBox>(dialog, "grpCrystalsTime")->title(), QString("Crystals && Time"));
        QCOMPARE(Child<QLineEdit>(dialog, "txtCrystals")->text(), QString("200"));
        QCOMPARE(Child<QLineEdit>(dialog, "txtTime")->text(), QString("7"));
        // Switching to level 9 after the dialog opened checks that OK still writes into level 6's
        // offsets, which were captured at construction.
        demo.Rom().SetCurrentLevel(9);  // the dialog keeps the level it opened on
        const auto type = [&](const char* name, const QString& text) {
            if (!text.isEmpty()) {
                // The "-" marker becomes an empty string, so Retype only erases the field.
                Retype(Child<QLineEdit>(dialog, name), text == "-" ? QString() : text);
            }
        };
        type("txtCrystals", crystals);
        type("txtTime", time);
        // The snapshot is taken after typing and before OK, so the whole-image comparison below
        // sees only what OK writes.
        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();
        Click(dialog, "cmdOK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(int(demo.data.RomImage.Read(level.LevelCrystalOffset)), crystalsByte);
        QCOMPARE(int(demo.data.RomImage.Read(level.LevelTimeOffset)), timeByte);
        // Nothing else changed.
        std::vector<std::uint8_t> expected = before;
        // The expected image is the snapshot with just these two bytes replaced; any other byte
        // that OK changed would make the vector comparison fail.
        expected[static_cast<std::size_t>(level.LevelCrystalOffset)] = std::uint8_t(crystalsByte);
        expected[static_cast<std::size_t>(level.LevelTimeOffset)] = std::uint8_t(timeByte);
        QVERIFY(demo.data.RomImage.Bytes() == expected);
        QCOMPARE(demo.heard.tables, 0);
    }

    // Typed or pasted, only digits reach a numeric field, and no number
    // above what it is stored in; a longer value that was set is shown whole
    // and can be shortened.
    void numericFieldsTakeOnlyDigits() {
        // The limit is 999. In "1a-2 x" only the digits 1 and 2 are accepted; then "34" gives 123,
        // and the 4 is refused because 1234 exceeds 999.
        NumericEdit field(999);
        field.show();
        QTest::keyClicks(&field, "1a-2 x");
        QCOMPARE(field.text(), QString("12"));
        QTest::keyClicks(&field, "34");
        QCOMPARE(field.text(), QString("123"));
        field.clear();
        // A paste that holds any non-digit inserts nothing at all, not just its digits.
        QApplication::clipboard()->setText(QStringLiteral("4x"));
        field.paste();
        QCOMPARE(field.text(), QString());
        QApplication::clipboard()->setText(QStringLiteral("45"));
        field.paste();
        QCOMPARE(field.text(), QString("45"));
        QCOMPARE(field.Value(), 45LL);
        field.clear();
        // An empty field reads as 0.
        QCOMPARE(field.Value(), 0LL);

        // The limit is 9, but SetValue(12) shows the stored 12 whole. Typing 3 at the end would
        // give 123 > 9 and is refused, while Backspace is always allowed.
        NumericEdit digit(9);
        digit.show();
        digit.SetValue(12);  // stored, not typed
        QCOMPARE(digit.text(), QString("12"));
        QTest::keyClick(&digit, Qt::Key_End);
        QTest::keyClicks(&digit, "3");
        QCOMPARE(digit.text(), QString("12"));
        QTest::keyClick(&digit, Qt::Key_Backspace);
        QCOMPARE(digit.text(), QString("1"));

        // A byte: 255 at most, typed or pasted; a fourth digit never fits.
        NumericEdit byte(255);
        byte.show();
        // "2559": 255 fits, and the 9 would give 2559, so it is refused. Typing "256" stops at 25,
        // and a pasted "300" is refused whole, leaving the field empty.
        QTest::keyClicks(&byte, "2559");
        QCOMPARE(byte.text(), QString("255"));
        byte.clear();
        QTest::keyClicks(&byte, "256");
        QCOMPARE(byte.text(), QString("25"));
        byte.clear();
        QApplication::clipboard()->setText(QStringLiteral("300"));
        byte.paste();
        QCOMPARE(byte.text(), QString());
        byte.SetValue(300);  // a value set larger than the field takes stays whole
        QCOMPARE(byte.text(), QString("300"));
        QCOMPARE(byte.Value(), 300LL);
        QTest::keyClick(&byte, Qt::Key_End);
        QTest::keyClick(&byte, Qt::Key_Backspace);
        // After shortening 300 to 30, typing 1 would give 301 > 255, so the over-limit value can
        // be shortened but never regrown past the limit.
        QCOMPARE(byte.text(), QString("30"));
        QTest::keyClicks(&byte, "1");
        QCOMPARE(byte.text(), QString("30"));
    }

    // Rows give the stored byte, the text typed (empty means no edit) and the byte OK must write;
    // 256 stops at 25 as in any byte field.
    void startingLivesShowsAndKeepsAnyStoredByte_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("written");
        QTest::newRow("3, no edits") << 3 << "" << 3;
        QTest::newRow("12, no edits") << 12 << "" << 12;
        QTest::newRow("0 typed") << 3 << "0" << 0;
        QTest::newRow("two digits") << 3 << "57" << 57;
        QTest::newRow("no more than a byte") << 3 << "256" << 25;
    }
    void startingLivesShowsAndKeepsAnyStoredByte() {
        QFETCH(int, stored);
        QFETCH(QString, typed);
        QFETCH(int, written);
        DemoDialogContext demo;
        // at is the image offset of the starting-lives byte from the loaded description; seeding
        // it directly shows that the dialog displays whatever byte is stored.
        const long long at = demo.data.Description.StartingLives;
        demo.data.RomImage.Write(at, std::uint8_t(stored));
        TfrmStartingLivesEditor dialog(demo.Context(), nullptr);
        QCOMPARE(dialog.objectName(), QString("frmStartingLivesEditor"));
        QCOMPARE(Child<QLineEdit>(dialog, "txtLives")->text(), QString::number(stored));
        if (!typed.isEmpty()) {
            Retype(Child<QLineEdit>(dialog, "txtLives"), typed);
        }
        Click(dialog, "cmdOK");
        QCOMPARE(int(demo.data.RomImage.Read(at)), written);
    }

    // Each dialog is given an edit and then cancelled. Afterwards the image must be byte-for-byte
    // unchanged, the current level still 0, and no level switch requested.
    void cancelWritesNothingInAnyLevelDialog() {
        DemoDialogContext demo;
        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();
        TfrmLevelProperties properties(demo.Context(), nullptr);
        Retype(Child<QLineEdit>(properties, "txtCrystals"), "99");
        Click(properties, "cmdCancel");
        TfrmStartingLivesEditor lives(demo.Context(), nullptr);
        Retype(Child<QLineEdit>(lives, "txtLives"), "9");
        Click(lives, "cmdCancel");
        TfrmPasswordEditor passwords(demo.Context(), nullptr);
        Retype(Child<QLineEdit>(passwords, "txtWorld3"), "111111");
        Click(passwords, "cmdCancel");
        TfrmScrollEditor scroll(demo.Context(), nullptr);
        Retype(Child<QLineEdit>(scroll, "txtScrollTo1"), "7");
        // Update is clicked before Cancel, so the check also proves Update alone never writes the
        // scroll bytes to the image.
        Click(scroll, "cmdUpdate");
        Click(scroll, "cmdCancel");
        TfrmJumpTo jump(demo.Context(), nullptr);
        // A row chosen in the jump list and then cancelled must not reach the window's switchedTo
        // record.
        Child<QListWidget>(jump, "lstLevels")->setCurrentRow(5);
        Click(jump, "cmdCancel");
        QVERIFY(demo.data.RomImage.Bytes() == before);
        QCOMPARE(demo.CurrentLevel(), 0);
        QVERIFY(demo.window.switchedTo.empty());
    }

    void jumpToListsTheLevelsAndSwitchesToTheChosenOne() {
        DemoDialogContext demo;
        // With level 5 current, the list opens with row 5 selected. The list holds 24 levels, the
        // last titled "World 6-4".
        demo.Rom().SetCurrentLevel(5);
        TfrmJumpTo dialog(demo.Context(), nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Jump to level...."));
        auto* list = Child<QListWidget>(dialog, "lstLevels");
        QCOMPARE(list->count(), 24);
        QCOMPARE(list->item(23)->text(), QString("World 6-4"));
        QCOMPARE(list->currentRow(), 5);
        // Choosing row 17 and pressing OK must request exactly one switch, to 17.
        list->setCurrentRow(17);
        Click(dialog, "cmdOK");
        QCOMPARE(demo.window.switchedTo, std::vector<int>{17});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Nine bytes of every kind, shown and given back by OK.
    void theScrollEditorShowsTheNineBytesAndOkGivesThemBack() {
        // The expected texts follow from the layout: start Y is byte 1 (high) and byte 0, giving
        // 0x0100; start X is bytes 3:2, giving 0x0020; scroll-to-1 is bytes 6:5, giving 0x0080;
        // scroll-to-2 is bytes 8:7, giving 0x0240. Byte 4 holds direction 1 in its high nibble and
        // direction 2 in its low nibble, so 0x12 reads as Up and Right.
        DemoDialogContext demo;
        const std::array<std::uint8_t, 9> bytes{0x00, 0x01, 0x20, 0x00, 0x12,
                                                0x80, 0x00, 0x40, 0x02};
        ScrollData{bytes}.Store(demo.data, 0);
        TfrmScrollEditor dialog(demo.Context(), nullptr);
        QCOMPARE(dialog.objectName(), QString("frmScrollEditor"));
        const auto text = [&](const char* name) { return Child<QLineEdit>(dialog, name)->text(); };
        QCOMPARE(text("txtStartXPosition"), QString("0020"));
        QCOMPARE(text("txtStartYPosition"), QString("0100"));
        QCOMPARE(text("txtScrollTo1"), QString("0080"));
        QCOMPARE(text("txtScrollTo2"), QString("0240"));
        QCOMPARE(Child<QComboBox>(dialog, "cbScrollDir1")->currentText(), QString("Up"));
        QCOMPARE(Child<QComboBox>(dialog, "cbScrollDir2")->currentText(), QString("Right"));
        QCOMPARE(Child<QComboBox>(dialog, "cbScrollDir1")->count(), 4);
        Click(dialog, "cmdOK");
        QCOMPARE(ScrollData::Load(demo.data, 0).Bytes, bytes);
    }

    // Whatever the bytes, OK without edits writes them back: a direction
    // nibble no list item names is shown as such and kept.
    void aDirectionNibbleAboveThreeIsKept() {
        DemoDialogContext demo;
        const std::array<std::uint8_t, 9> bytes{0xFF, 0xEE, 0xDD, 0xCC, 0x9B,
                                                0xAA, 0x99, 0x88, 0x77};
        ScrollData{bytes}.Store(demo.data, 0);
        TfrmScrollEditor dialog(demo.Context(), nullptr);
        // Byte 4 is 0x9B, so the high nibble 9 and the low nibble B match no list item. They are
        // shown as Unknown entries, and OK without edits writes 0x9B back unchanged.
        QCOMPARE(Child<QComboBox>(dialog, "cbScrollDir1")->currentText(), QString("Unknown ($9)"));
        QCOMPARE(Child<QComboBox>(dialog, "cbScrollDir2")->currentText(), QString("Unknown ($B)"));
        Click(dialog, "cmdOK");
        QCOMPARE(ScrollData::Load(demo.data, 0).Bytes, bytes);

        TfrmScrollEditor changed(demo.Context(), nullptr);
        // Only direction 1 changes: the high nibble becomes kScrollLeft while the low B is kept,
        // giving 0x3B.
        Child<QComboBox>(changed, "cbScrollDir1")->setCurrentIndex(kScrollLeft);
        Click(changed, "cmdOK");
        QCOMPARE(int(ScrollData::Load(demo.data, 0).Bytes[4]), 0x3B);
    }

    // Update pads typed hex to four digits, so "7" becomes "0007" and an empty field becomes
    // "0000". OK reads unpadded text the same way: "7" stores low byte 0x07 and high byte 0x00,
    // and the empty scroll-to-2 stores zero in bytes 7 and 8.
    void updatePadsTheFieldsAndOkReadsShortFieldsAsPadded() {
        DemoDialogContext demo;
        TfrmScrollEditor dialog(demo.Context(), nullptr);
        auto* startX = Child<QLineEdit>(dialog, "txtStartXPosition");
        auto* startY = Child<QLineEdit>(dialog, "txtStartYPosition");
        Retype(startX, "7");
        Retype(startY, "");
        Click(dialog, "cmdUpdate");
        QCOMPARE(startX->text(), QString("0007"));
        QCOMPARE(startY->text(), QString("0000"));

        TfrmScrollEditor again(demo.Context(), nullptr);
        Retype(Child<QLineEdit>(again, "txtStartXPosition"), "7");
        Retype(Child<QLineEdit>(again, "txtScrollTo2"), "");
        Click(again, "cmdOK");
        const ScrollData scroll = ScrollData::Load(demo.data, 0);
        QCOMPARE(int(scroll.Bytes[2]), 0x07);
        QCOMPARE(int(scroll.Bytes[3]), 0x00);
        QCOMPARE(int(scroll.Bytes[7]), 0x00);
        QCOMPARE(int(scroll.Bytes[8]), 0x00);
    }

    // A field that is not hexadecimal: the message, and nothing lost.
    void aBadFieldIsReportedAndTheDialogStaysOpen() {
        // The original image is kept so the test can show that a rejected OK writes nothing, not
        // even the valid start X typed in the same attempt.
        DemoDialogContext demo;
        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();
        TfrmScrollEditor dialog(demo.Context(), nullptr);
        // Shown so that isVisible can later tell whether OK closed the dialog.
        dialog.show();
        auto* view = Child<ImageView>(dialog, "imgLevel");
        const QImage shown = view->Picture();
        Retype(Child<QLineEdit>(dialog, "txtScrollTo1"), "G1");
        Click(dialog, "cmdUpdate");
        // Update pads "G1" to "00G1", quotes that padded text in an error message, leaves it in
        // the field, and leaves the preview picture as it was.
        QCOMPARE(SharedMessages().Texts(), QStringList{"'$00G1' is not a valid integer value."});
        QCOMPARE(SharedMessages().shown.front().kind, FakeMessageService::Shown::Error);
        QCOMPARE(Child<QLineEdit>(dialog, "txtScrollTo1")->text(), QString("00G1"));
        QVERIFY(view->Picture() == shown);

        SharedMessages().Clear();
        Retype(Child<QLineEdit>(dialog, "txtScrollTo1"), "12G4");
        Retype(Child<QLineEdit>(dialog, "txtStartXPosition"), "0042");
        Click(dialog, "cmdOK");
        // On OK the message quotes only "G4", the last two characters of "12G4". The dialog stays
        // open, the image stays unchanged, and the field keeps the text the user typed.
        QCOMPARE(SharedMessages().Texts(), QStringList{"'$G4' is not a valid integer value."});
        QVERIFY(dialog.isVisible());
        QVERIFY(demo.data.RomImage.Bytes() == before);
        QCOMPARE(Child<QLineEdit>(dialog, "txtScrollTo1")->text(), QString("12G4"));

        // Once every field parses, OK closes the dialog and writes start X 0x0042, whose low byte
        // is 0x42.
        Retype(Child<QLineEdit>(dialog, "txtScrollTo1"), "1234");
        Click(dialog, "cmdOK");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(int(ScrollData::Load(demo.data, 0).Bytes[kScrollStartX]), 0x42);
    }

    // The preview: the start picture where the start fields say, the end
    // picture where the directions put it, unsaved painting included.
    void thePreviewShowsWhatTheFieldsAndTheGridSay() {
        DemoDialogContext demo;
        // Code 8 is painted at row 20, column 30 without saving, to show the preview draws from
        // the current grid.
        demo.Rom().SetCell(demo.CurrentLevel(), 20, 30, 8);  // painted
        TfrmScrollEditor dialog(demo.Context(), nullptr);
        // The values are hex: start (0x20, 0x10) = (32, 16). Right 0x100 and down 0x80 put the end
        // picture at (256, 128).
        Retype(Child<QLineEdit>(dialog, "txtStartXPosition"), "20");
        Retype(Child<QLineEdit>(dialog, "txtStartYPosition"), "0010");
        Child<QComboBox>(dialog, "cbScrollDir1")->setCurrentIndex(kScrollRight);
        Retype(Child<QLineEdit>(dialog, "txtScrollTo1"), "0100");
        Child<QComboBox>(dialog, "cbScrollDir2")->setCurrentIndex(kScrollDown);
        Retype(Child<QLineEdit>(dialog, "txtScrollTo2"), "0080");
        Click(dialog, "cmdUpdate");
        // Shown at half size: preview pixel (x, y) is pixel (2x, 2y) of the
        // level's full-size picture.
        const QImage preview = Child<ImageView>(dialog, "imgLevel")->Picture();
        QCOMPARE(preview.size(), QSize(384, 192));
        // Maps a full-size coordinate to the half-size preview; for example, full (256, 128) is
        // preview pixel (128, 64).
        const auto full = [&preview](int x, int y) { return preview.pixel(x / 2, y / 2); };
        const Bitmap32 end = TfrmScrollEditor::MakeScreenPicture(QStringLiteral("End Position"));
        const Bitmap32 start =
            TfrmScrollEditor::MakeScreenPicture(QStringLiteral("Start Position"));
        // The end picture at (256, 128), over the start picture at (32, 16).
        for (const QPoint at : {QPoint(0, 0), QPoint(6, 6), QPoint(20, 20), QPoint(200, 100)}) {
            QCOMPARE(full(256 + at.x(), 128 + at.y()), end.Pixel(at.x(), at.y()));
            QCOMPARE(full(32 + at.x(), 16 + at.y()), start.Pixel(at.x(), at.y()));
        }
        QCOMPARE(full(256 + 6, 128 + 6), 0xFFFFFFFFu);  // the frame is white
        const Bitmap32 blocks = MakePreviewBlocks(demo.data, 0);
        // The painted cell sits at full (64 + 16·30, 32 + 16·20), offset 2 pixels into the cell,
        // and must match code 8's block in the strip at x = 16·8.
        QCOMPARE(full(64 + 16 * 30 + 2, 32 + 16 * 20 + 2), blocks.Pixel(16 * 8 + 2, 2));
    }

    void passwordsShowEveryByteAndOkWritesOnlyWhatWasChanged() {
        DemoDialogContext demo;
        // Password 0 goes in txtWorld2, 1 in txtWorld3, 2 in txtWorld4 and 3 in txtWorld5. Each
        // byte is shown in decimal and concatenated, so the 12 in {1,2,12,…} displays as
        // "1212345".
        StorePassword(demo.data, 0, {1, 2, 12, 3, 4, 5});
        StorePassword(demo.data, 1, {0, 0, 0, 0, 0, 0});
        StorePassword(demo.data, 2, {9, 9, 9, 9, 9, 9});
        StorePassword(demo.data, 3, {1, 2, 12, 3, 4, 5});
        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();
        {
            TfrmPasswordEditor dialog(demo.Context(), nullptr);
            QCOMPARE(dialog.objectName(), QString("frmPasswordEditor"));
            QCOMPARE(Child<QLineEdit>(dialog, "txtWorld2")->text(), QString("1212345"));
            QCOMPARE(Child<QLabel>(dialog, "lblWorld6")->text(), QString("World 6:"));
            Click(dialog, "cmdOK");
            QVERIFY(demo.data.RomImage.Bytes() == before);
        }
        TfrmPasswordEditor dialog(demo.Context(), nullptr);
        // A short entry is right-aligned with leading zeros: "123" stores {0,0,0,1,2,3}, and an
        // empty field stores six zeros.
        Retype(Child<QLineEdit>(dialog, "txtWorld3"), "123");
        Retype(Child<QLineEdit>(dialog, "txtWorld4"), "");
        auto* world5 = Child<QLineEdit>(dialog, "txtWorld5");
        world5->setFocus();
        QTest::keyClick(world5, Qt::Key_End);
        QTest::keyClick(world5, Qt::Key_Backspace);  // "121234": changed by the user
        // World 2 is untouched, so its stored 12 survives. World 5 was edited to "121234", which
        // is reread one digit per byte as {1,2,1,2,3,4}.
        Click(dialog, "cmdOK");
        QCOMPARE(LoadPassword(demo.data, 0), (PasswordBytes{1, 2, 12, 3, 4, 5}));
        QCOMPARE(LoadPassword(demo.data, 1), (PasswordBytes{0, 0, 0, 1, 2, 3}));
        QCOMPARE(LoadPassword(demo.data, 2), (PasswordBytes{0, 0, 0, 0, 0, 0}));
        QCOMPARE(LoadPassword(demo.data, 3), (PasswordBytes{1, 2, 1, 2, 3, 4}));
    }
};

// The .moc include at the end of the file supplies the meta-object code that Q_OBJECT needs for a
// class declared in a .cpp file.
KORVEX_GUI_TEST(LevelDialogsTest);

}  // namespace korvex::testing

#include "LevelDialogsTest.moc"
