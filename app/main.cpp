#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <csignal>
#include <filesystem>

#include "editor/KorvexApplication.h"
#include "editor/TfrmKorvex.h"
#include "model/BoulderDashData.h"
#include "widgets/QtMessageService.h"

// korvex [ROM]: starts the editor, opening ROM when one is named.
int main(int argc, char* argv[]) {
    // A write beyond the file size limit must fail like any other write, be
    // reported and cleaned up, not end the program with the work in it.
    std::signal(SIGXFSZ, SIG_IGN);
    korvex::QtMessageService messages;
    korvex::KorvexApplication app(argc, argv, messages);

    // The program keeps its settings and finds its data beside its executable.
    korvex::BoulderDashData data(
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
    korvex::TfrmKorvex window(data, messages);

    bool carryOn = true;
    const bool started = app.Guard([&] { carryOn = window.StartUp(); });
    if (!carryOn) {
        return 0;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
    window.show();

    const QStringList arguments = QCoreApplication::arguments();
    if (started && arguments.size() > 1) {
        app.Guard([&] { window.OpenRom(std::filesystem::path(arguments.at(1).toStdString())); });
    }
    return app.exec();
}
