#include "widgets/KorvexDialog.h"

#include <QBoxLayout>
#include <QPushButton>

namespace korvex {

KorvexDialog::KorvexDialog(QWidget* parent, const char* instanceName, const QString& caption)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QString::fromUtf8(instanceName));
    setWindowTitle(caption);
    setModal(true);
}

void KorvexDialog::AddButtonRow(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons) {
        row->addWidget(button);
    }
    layout->addLayout(row);
    // The dialog's size follows what its layout needs, and cannot be changed.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* KorvexDialog::MakeDefaultButton(const char* name, const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromUtf8(name));
    button->setDefault(true);
    button->setAutoDefault(true);
    return button;
}

QPushButton* KorvexDialog::MakeCancelButton() {
    auto* button = new QPushButton(QStringLiteral("Cancel"), this);
    button->setObjectName(QStringLiteral("cmdCancel"));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

}  // namespace korvex
