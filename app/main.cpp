#include <QCoreApplication>
#include <filesystem>

#include "editor/KorvexApplication.h"
#include "editor/QtMessageService.h"
#include "editor/TfrmKorvex.h"
#include "model/BoulderDashData.h"

int main(int argc, char* argv[]) {
    korvex::QtMessageService messages;
    korvex::KorvexApplication app(argc, argv, messages);

    // The program keeps its settings and finds its data beside its executable.
    korvex::BoulderDashData data(
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
    korvex::TfrmKorvex window(data, messages);

    bool carryOn = true;
    app.Guard([&] { carryOn = window.StartUp(); });
    if (!carryOn) {
        return 0;
    }
    window.show();
    return app.exec();
}
