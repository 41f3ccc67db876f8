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
    int failures = 0;
    for (const auto& factory : korvex::testing::GuiTests()) {
        std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
