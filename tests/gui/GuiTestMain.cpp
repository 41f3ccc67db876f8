#include <QtTest>

#include "FakeMessageService.h"
#include "GuiTestRegistry.h"
#include "editor/KorvexApplication.h"

// Runs every registered Qt Test class inside one KorvexApplication, whose
// message boxes are recorded by the shared fake.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    korvex::KorvexApplication app(argc, argv, korvex::testing::SharedMessages());
    // A crash ends the run at once: Qt Test's own crash handler can loop on
    // an abort (or start gdb) and hold the run until its time is up.
    QStringList arguments = QCoreApplication::arguments();
    arguments << QStringLiteral("-nocrashhandler");
    int failures = 0;
    for (const auto& factory : korvex::testing::GuiTests()) {
        std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), arguments);
    }
    return failures == 0 ? 0 : 1;
}
