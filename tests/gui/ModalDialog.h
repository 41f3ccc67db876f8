#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace korvex::testing {

// Runs `act` on the modal dialog that the next action opens, once its event
// loop runs.
inline void InTheDialog(const std::function<void(QDialog&)>& act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QFAIL("no modal dialog is open");
        }
        act(*dialog);
    });
}

// The child of that name; the test stops when there is none.
template <typename T = QWidget>
T* Child(const QWidget& parent, const QString& name) {
    T* child = parent.findChild<T*>(name);
    if (child == nullptr) {
        qFatal("no child %s", qPrintable(name));
    }
    return child;
}

}  // namespace korvex::testing
