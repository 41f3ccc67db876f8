#include "dialogs/exchange/LevelChoice.h"

#include <QComboBox>
#include <QLineEdit>

#include "model/BoulderDashData.h"
#include "widgets/FilePaths.h"

namespace korvex {

void FillLevelChoice(QComboBox* list, const BoulderDashData& data) {
    for (const LevelTypeStr& level : data.Description.LevelTable) {
        list->addItem(QString::fromStdString(level.LevelName));
    }
    // Level 0, not the level the main window shows.
    list->setCurrentIndex(0);
}

std::filesystem::path TypedPath(const QLineEdit* field) {
    return LocalPath(field->text());
}

void ShowChosenPath(QLineEdit* field, const QString& path) {
    field->setText(path);
    field->setCursorPosition(static_cast<int>(path.size()));
}

}  // namespace korvex
