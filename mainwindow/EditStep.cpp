// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/EditStep.h"

namespace korvex {

EditStep::EditStep(const QString& name, ByteChanges changes, Applier apply)
    : QUndoCommand(name), changes_(std::move(changes)), apply_(std::move(apply)) {}

void EditStep::undo() {
    apply_(changes_, ByteChanges::Direction::Undo);
}

void EditStep::redo() {
    if (!pushed_) {
        pushed_ = true;
        return;
    }
    apply_(changes_, ByteChanges::Direction::Redo);
}

}  // namespace korvex
