// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/RomSignals.h"

#include "model/CellRect.h"
#include "model/RomListener.h"
#include "model/RomModel.h"

namespace korvex {

class RomSignals::Listener : public RomListener {
public:
    explicit Listener(RomSignals& owner) : signals_(owner) {}

    void CellsChanged(int level, const CellRect& cells) override {
        emit signals_.CellsChanged(level, CellsRect(cells));
    }
    void StartChanged(int level) override { emit signals_.StartChanged(level); }
    void TablesChanged(unsigned tables) override { emit signals_.TablesChanged(tables); }
    void BytesChanged(long long offset, long long length) override {
        emit signals_.BytesChanged(offset, length);
    }
    void LevelSwitched(int level) override { emit signals_.LevelSwitched(level); }
    void Opened() override { emit signals_.Opened(); }
    void Closed() override { emit signals_.Closed(); }

private:
    RomSignals& signals_;
};

RomSignals::RomSignals(RomModel& model, QObject* parent)
    : QObject(parent), model_(model), listener_(std::make_unique<Listener>(*this)) {
    model_.AddListener(*listener_);
}

RomSignals::~RomSignals() {
    model_.RemoveListener(*listener_);
}

QRect RomSignals::CellsRect(const CellRect& cells) {
    return {cells.Left, cells.Top, cells.Columns(), cells.Rows()};
}

}  // namespace korvex
