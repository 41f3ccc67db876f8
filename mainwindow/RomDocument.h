// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/CaveTool.h"
#include "model/BoulderDashData.h"

class QString;
class QUndoStack;

namespace korvex {

// The open ROM image as a document: its file, what was last saved there, the
// undo history of the edits made since, and the list of images opened
// recently. The image's bytes live in the game data's model, which every
// edit writes at once; the document decides when they are read from and
// written to the file, and whether work would be lost.
class RomDocument : public QObject, public EditSteps {
    Q_OBJECT

public:
    explicit RomDocument(BoulderDashData& data, QObject* parent = nullptr);
    ~RomDocument() override;

    bool IsOpen() const;
    const std::filesystem::path& Path() const;

    // Opens the image read with its description (BoulderDashData::ReadRom),
    // replacing the open one and its history; level 0 is current. Returns
    // the entries of the description that do not fit the image.
    std::vector<std::string> Open(BoulderDashData::RomToOpen rom);
    // The image over its file.
    void Save();
    // The same into another file, which the image belongs to from then on.
    void SaveAs(const std::filesystem::path& path);
    // Empties the image.
    void Close();
    // The settings in memory applied to the open image (after the Options
    // dialog): the description and the palette read again.
    void ApplySettings();

    // Save would write something other than the file holds.
    bool IsModified() const;
    // Looks again and tells when the answer changed.
    void UpdateModified();

    // The history: a gesture's step is the bytes it changed between its
    // begin and its end; a gesture that changed nothing makes no step.
    QUndoStack* UndoStack() const { return undoStack_; }
    void BeginStep() override;
    void EndStep(std::string_view name) override;
    void EndStep(const QString& name);
    // A gesture that ended without a step (a dialog closed without OK):
    // every byte it wrote is put back.
    void CancelStep();
    bool StepOpen() const;

    // The file just opened or saved as, first in the recent list and
    // remembered as the last one loaded; the caller writes the settings.
    void RememberFile();
    // Drops a file from the recent list (it no longer exists).
    void ForgetRecentFile(const std::string& file);
    const std::vector<std::string>& RecentFiles() const;

    static constexpr int kUndoLimit = 1000;

signals:
    void ModifiedChanged(bool modified);

private:
    void ForgetHistory();

    BoulderDashData& data_;
    std::vector<std::uint8_t> savedImage_;
    QUndoStack* undoStack_ = nullptr;
    bool modified_ = false;
};

}  // namespace korvex
