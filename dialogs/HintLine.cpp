// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/HintLine.h"

#include <QBoxLayout>
#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "dialogs/DialogContext.h"
#include "model/BoulderDashData.h"
#include "model/TileSetLevels.h"

namespace korvex {

namespace {

constexpr int kMargin = 6;

QLabel* MakeLine(QWidget* window, const QString& text) {
    auto* line = new QLabel(text, window);
    line->setObjectName(QStringLiteral("lblHint"));
    line->setWordWrap(false);
    return line;
}

}  // namespace

QLabel* AddHintLine(QBoxLayout* layout, QWidget* window, const QString& text) {
    QLabel* line = MakeLine(window, text);
    layout->insertWidget(0, line);
    return line;
}

QLabel* AddHintLine(QWidget& window, const QString& text) {
    const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QLabel* line = MakeLine(&window, text);
    line->adjustSize();
    line->move(kMargin, kMargin / 2);
    const int shift = line->height() + kMargin;
    for (QWidget* control : controls) {
        control->move(control->x(), control->y() + shift);
    }
    window.setFixedSize(std::max(window.width(), line->width() + 2 * kMargin),
                        window.height() + shift);
    return line;
}

void SetHintLine(QWidget& window, QLabel& line, const QString& text) {
    if (line.text() == text) {
        return;
    }
    line.setText(text);
    line.adjustSize();
    if (window.width() < line.width() + 2 * kMargin) {
        window.setFixedWidth(line.width() + 2 * kMargin);
    }
}

QString TileSetHint(const DialogContext& context) {
    QString text = QString::fromStdString(
        TileSetLevelsText(context.Data.Description, context.Data.RomImage.TileSet()));
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

}  // namespace korvex
