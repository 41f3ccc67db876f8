// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRect>
#include <memory>

namespace korvex {

struct CellRect;
class RomModel;

// The open image's changes as Qt signals, for the windows that show what
// the image holds: the level view and its picker, the tool windows, the
// status bar. It listens to the model from its construction to its end; the
// signals say what the model's listeners are told.
class RomSignals : public QObject {
    Q_OBJECT

public:
    explicit RomSignals(RomModel& model, QObject* parent = nullptr);
    ~RomSignals() override;

    RomModel& Model() const { return model_; }

    // A cave's cells as a rectangle: x is the column, y the row.
    static QRect CellsRect(const CellRect& cells);

signals:
    void CellsChanged(int level, QRect cells);
    void StartChanged(int level);
    void TablesChanged(unsigned tables);
    void BytesChanged(qint64 offset, qint64 length);
    void LevelSwitched(int level);
    void Opened();
    void Closed();

private:
    class Listener;

    RomModel& model_;
    std::unique_ptr<Listener> listener_;
};

}  // namespace korvex
