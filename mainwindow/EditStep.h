// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUndoCommand>
#include <functional>

#include "model/ByteChanges.h"

namespace korvex {

// One user gesture in the undo history: the bytes it changed, and the
// document's way of putting either side of them back.
class EditStep : public QUndoCommand {
public:
    using Applier = std::function<void(const ByteChanges&, ByteChanges::Direction)>;

    // The step has been done when it is made: the first redo, which the
    // history runs on push, does nothing.
    EditStep(const QString& name, ByteChanges changes, Applier apply);

    void undo() override;
    void redo() override;

    const ByteChanges& Changes() const { return changes_; }

private:
    ByteChanges changes_;
    Applier apply_;
    bool pushed_ = false;
};

}  // namespace korvex
