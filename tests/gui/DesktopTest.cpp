// What users of every desktop editor expect of the main window beyond the
// original's commands: Save As, a picture of the level, files dropped on it.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"

namespace korvex::testing {

namespace {

namespace fs = std::filesystem;

// Sends a drag that enters the window and, when it is taken, drops there.
bool Drop(QWidget* window, QMimeData& mime) {
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return true;
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SharedMessages().Clear(); }

    void saveAsWritesTheNewFileAndWorksOnItFromThen() {
        OpenDemoWindow w;
        w.State().CurrentTile = w.State().LevelGrid.Get(1, 1) ^ 1;
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(40, 40));
        const fs::path copy = w.folder / "roms" / "copy.nes";
        w.window->SaveRomAs(copy);
        QCOMPARE(w.messages.Texts(), QStringList{"Changes saved."});
        QVERIFY(ReadBytes(w.rom) == w.original);
        QVERIFY(ReadBytes(copy) == w.data.RomImage.Bytes());
        QVERIFY(ReadBytes(copy) != w.original);
        QCOMPARE(w.window->RomPath(), copy);
        QCOMPARE(w.data.Settings.LastROMLoaded, copy.string());
        QVERIFY(!w.Action("actUndo")->isEnabled());  // a new file, a new history
        QVERIFY(w.Find<QLabel>("ModifiedPanel")->isHidden());

        w.Action("actRubLevel")->trigger();
        w.Action("actSaveROM")->trigger();
        QVERIFY(ReadBytes(w.rom) == w.original);
        QVERIFY(ReadBytes(copy) == w.data.RomImage.Bytes());
        QCOMPARE(w.Action("actSaveROMAs")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    }

    // The picture is the level as korvex-cli draws it: the whole level, the
    // frame on screen, the gridlines when they are on.
    void exportPictureIsTheWholeLevelAsTheCliDrawsIt() {
        OpenDemoWindow w;
        w.Find<QToolButton>("tlbGridlines")->click();
        w.Find<QToolButton>("tlbAnimate")->click();
        w.window->TimerTimer();
        w.window->TimerTimer();
        const fs::path file = w.folder / "level.png";
        w.window->ExportPicture(file);
        QImage picture;
        QVERIFY(picture.load(QString::fromStdString(file.string()), "PNG"));
        picture = picture.convertToFormat(QImage::Format_ARGB32);

        EditorState cli(w.data);
        cli.CurrentLevel = 0;
        cli.LoadLevel();
        cli.LoadStartPosition();
        cli.BuildBlockGraphics();
        const Bitmap32 expected =
            cli.RenderWholeLevel(2, w.Find<QToolButton>("tlbGridlines")->isChecked());
        QCOMPARE(picture.size(), QSize(expected.Width(), expected.Height()));
        for (int y = 0; y < expected.Height(); ++y) {
            for (int x = 0; x < expected.Width(); ++x) {
                if (picture.pixel(x, y) != expected.Pixel(x, y)) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs").arg(x).arg(y)));
                }
            }
        }
    }

    void aRomDroppedOnTheWindowIsOpened() {
        OpenDemoWindow w;
        std::vector<std::uint8_t> other = w.original;
        other[0x9000] ^= 0xFF;
        const fs::path rom = w.folder.Write("roms/OTHER.NES", other);
        const fs::path text = w.folder.Write("roms/notes.txt", "x");

        QMimeData notAFile;
        notAFile.setText(QStringLiteral("World 1-1"));
        QVERIFY(!Drop(w.window.get(), notAFile));
        QMimeData notARom;
        notARom.setUrls({QUrl::fromLocalFile(QString::fromStdString(text.string()))});
        QVERIFY(!Drop(w.window.get(), notARom));
        QVERIFY(w.data.RomImage.Bytes() == w.original);

        // Unsaved work: the question first; Cancel keeps it.
        w.Action("actRubLevel")->trigger();
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(QString::fromStdString(rom.string()))});
        w.messages.answer = MessageService::Answer::Cancel;
        QVERIFY(Drop(w.window.get(), file));
        QCOMPARE(w.window->RomPath(), w.rom);
        w.messages.answer = MessageService::Answer::No;
        QVERIFY(Drop(w.window.get(), file));
        QCOMPARE(w.window->RomPath(), rom);
        QVERIFY(w.data.RomImage.Bytes() == other);
    }
};

KORVEX_GUI_TEST(DesktopTest);

}  // namespace korvex::testing

#include "DesktopTest.moc"
