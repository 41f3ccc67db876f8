// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/RomDocument.h"

#include <QUndoStack>

#include "mainwindow/EditStep.h"
#include "model/BoulderDashData.h"
#include "model/Settings.h"

namespace korvex {

RomDocument::RomDocument(BoulderDashData& data, QObject* parent)
    : QObject(parent), data_(data), undoStack_(new QUndoStack(this)) {
    undoStack_->setUndoLimit(kUndoLimit);
}

RomDocument::~RomDocument() = default;

bool RomDocument::IsOpen() const {
    return data_.RomOpen();
}

const std::filesystem::path& RomDocument::Path() const {
    return data_.RomPath();
}

std::vector<std::string> RomDocument::Open(BoulderDashData::RomToOpen rom) {
    ForgetHistory();
    savedImage_ = rom.Image.Bytes();
    std::vector<std::string> misfits = data_.OpenRom(std::move(rom));
    UpdateModified();
    return misfits;
}

void RomDocument::ApplySettings() {
    data_.ApplySettings();
}

void RomDocument::Save() {
    data_.SaveRomFile(data_.RomPath());
    savedImage_ = data_.RomImage.Bytes();
    undoStack_->setClean();
    UpdateModified();
}

void RomDocument::SaveAs(const std::filesystem::path& path) {
    // A failure leaves everything as it was, the old file the image's own.
    data_.SaveRomFile(path);
    data_.RomSavedAs(path);
    savedImage_ = data_.RomImage.Bytes();
    ForgetHistory();
    UpdateModified();
}

void RomDocument::Close() {
    ForgetHistory();
    savedImage_.clear();
    data_.CloseRom();
    UpdateModified();
}

bool RomDocument::IsModified() const {
    return IsOpen() && data_.RomImage.Bytes() != savedImage_;
}

void RomDocument::UpdateModified() {
    const bool modified = IsModified();
    if (modified != modified_) {
        modified_ = modified;
        emit ModifiedChanged(modified);
    }
}

void RomDocument::BeginStep() {
    data_.RomImage.BeginStep();
}

bool RomDocument::StepOpen() const {
    return data_.RomImage.StepOpen();
}

void RomDocument::EndStep(std::string_view name) {
    EndStep(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void RomDocument::EndStep(const QString& name) {
    if (!StepOpen()) {
        return;
    }
    ByteChanges changes = data_.RomImage.EndStep();
    if (!changes.Empty()) {
        undoStack_->push(
            new EditStep(name, std::move(changes),
                         [this](const ByteChanges& step, ByteChanges::Direction direction) {
                             if (IsOpen()) {
                                 data_.RomImage.Apply(step, direction);
                                 UpdateModified();
                             }
                         }));
    }
    UpdateModified();
}

void RomDocument::CancelStep() {
    data_.RomImage.CancelStep();
    UpdateModified();
}

void RomDocument::ForgetHistory() {
    if (StepOpen()) {
        (void)data_.RomImage.EndStep();
    }
    undoStack_->clear();
}

void RomDocument::RememberFile() {
    data_.Settings.LastROMLoaded = data_.RomPath().string();
    AddRecentRom(data_.Settings, data_.Settings.LastROMLoaded);
}

void RomDocument::ForgetRecentFile(const std::string& file) {
    std::erase(data_.Settings.RecentROMs, file);
}

const std::vector<std::string>& RomDocument::RecentFiles() const {
    return data_.Settings.RecentROMs;
}

}  // namespace korvex
