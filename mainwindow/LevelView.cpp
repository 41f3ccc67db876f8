// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/LevelView.h"

#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

#include <chrono>

#include "editor/BrushTool.h"
#include "editor/CaveOverlays.h"
#include "editor/EditorState.h"
#include "editor/FillTool.h"
#include "editor/RectangleTool.h"
#include "editor/SelectTool.h"
#include "editor/StartCellTool.h"
#include "mainwindow/RomDocument.h"
#include "model/BoulderDashData.h"
#include "model/CellCodes.h"
#include "model/CellPlace.h"
#include "model/RomListener.h"
#include "widgets/ImageView.h"
#include "widgets/RomSignals.h"

namespace korvex {

namespace {

constexpr int kBlock = 16;       // one cell of a frame, in picture pixels
constexpr int kPickerCell = 32;  // one block of the picker, in view pixels
constexpr int kWheelNotch = 120;
constexpr int kCountsInterval = 50;

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

LevelView::LevelView(BoulderDashData& data, EditorState& state, RomDocument& document,
                     RomSignals& changes, QWidget* parent)
    : QWidget(parent), data_(data), state_(state), document_(document), pictures_(data) {
    setObjectName(QStringLiteral("LevelView"));
    const ToolContext tools{data_.RomImage, state_, document_};
    brush_ = std::make_unique<BrushTool>(tools);
    fill_ = std::make_unique<FillTool>(tools);
    rectangle_ = std::make_unique<RectangleTool>(tools);
    select_ = std::make_unique<SelectTool>(tools);
    startCell_ = std::make_unique<StartCellTool>(tools);
    tool_ = brush_.get();
    // A click on the cave gives the view the keyboard: the arrows scroll.
    setFocusPolicy(Qt::StrongFocus);
    CreateViews();

    Timer.setParent(this);  // found by name; destroyed as a member, before the view
    Timer.setObjectName(QStringLiteral("Timer"));
    Timer.setInterval(100);
    connect(&Timer, &QTimer::timeout, this, &LevelView::TimerTimer);

    // While a stroke paints, the counts in the status bar follow at most
    // every kCountsInterval ms: laying their text out again costs more than
    // drawing the cell.
    countsTimer_.setParent(this);
    countsTimer_.setSingleShot(true);
    countsTimer_.setInterval(kCountsInterval);
    connect(&countsTimer_, &QTimer::timeout, this, &LevelView::UpdateCounts);

    antsTimer_.setParent(this);
    antsTimer_.setInterval(150);
    connect(&antsTimer_, &QTimer::timeout, this, [this] {
        antsPhase_ = (antsPhase_ + 7) % 8;
        if (Open() && select_->Selection()) {
            ShowFrame();
        } else {
            antsTimer_.stop();
        }
    });
    ConnectModel(changes);
}

LevelView::~LevelView() = default;

void LevelView::ConnectModel(RomSignals& changes) {
    connect(&changes, &RomSignals::CellsChanged, this, &LevelView::CellsChanged);
    connect(&changes, &RomSignals::StartChanged, this, &LevelView::StartChanged);
    connect(&changes, &RomSignals::TablesChanged, this, &LevelView::ShowAnew);
    connect(&changes, &RomSignals::LevelSwitched, this, &LevelView::ShowAnew);
    connect(&changes, &RomSignals::Opened, this, [this] {
        state_.AnimationFrame = 0;
        ShowAnew();
    });
    connect(&changes, &RomSignals::Closed, this, &LevelView::Closed);
}

int LevelView::CurrentLevel() const {
    return data_.RomImage.CurrentLevel();
}

void LevelView::CreateViews() {
    imgLevel = new ImageView(zoom_, this);
    imgLevel->setObjectName(QStringLiteral("imgLevel"));
    imgLevel->SetPreferredSize(QSize(kFrameWidth * zoom_, kFrameHeight * zoom_));
    imgLevel->setMinimumSize(4 * kBlock, 4 * kBlock);
    imgLevel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Moves without a button too: the counts and a floating paste follow the
    // mouse (painting still needs the left button).
    imgLevel->setMouseTracking(true);
    connect(imgLevel, &ImageView::MouseDown, this, &LevelView::imgLevelMouseDown);
    connect(imgLevel, &ImageView::MouseMove, this, &LevelView::imgLevelMouseMove);
    connect(imgLevel, &ImageView::MouseUp, this, &LevelView::imgLevelMouseUp);
    // The cells shown follow the view's size, whatever changed it.
    imgLevel->installEventFilter(this);

    HorzScrollBar = new QScrollBar(Qt::Horizontal, this);
    HorzScrollBar->setObjectName(QStringLiteral("HorzScrollBar"));
    HorzScrollBar->setPageStep(1);
    connect(HorzScrollBar, &QScrollBar::valueChanged, this, &LevelView::RenderLevel);

    VertScrollBar = new QScrollBar(Qt::Vertical, this);
    VertScrollBar->setObjectName(QStringLiteral("VertScrollBar"));
    VertScrollBar->setPageStep(1);
    connect(VertScrollBar, &QScrollBar::valueChanged, this, &LevelView::RenderLevel);

    // Holds the start marker's picture; the level view draws the marker from
    // the same bitmap.
    auto* imgStart = new ImageView(1, this);
    imgStart->setObjectName(QStringLiteral("imgStart"));
    imgStart->setGeometry(0, 0, 8, 8);
    imgStart->SetPicture(LevelPictures::StartMarker());
    imgStart->hide();

    imgTiles = new ImageView(2, this);
    imgTiles->setObjectName(QStringLiteral("imgTiles"));
    imgTiles->setFixedSize(2 * kPickerCell, 8 * kPickerCell);
    connect(imgTiles, &ImageView::MouseUp, this, &LevelView::imgTilesMouseUp);
    // The picker names the code under the mouse.
    imgTiles->setMouseTracking(true);
    connect(imgTiles, &ImageView::MouseMove, this, &LevelView::imgTilesMouseMove);
    imgTiles->installEventFilter(this);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 5, 7, 4);
    layout->setSpacing(0);
    layout->addWidget(imgLevel, 0, 0);
    layout->addWidget(VertScrollBar, 0, 1);
    layout->addWidget(HorzScrollBar, 1, 0);
    layout->addItem(new QSpacerItem(7, 0, QSizePolicy::Fixed), 0, 2);
    layout->addWidget(imgTiles, 0, 3, 2, 1, Qt::AlignTop);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);
}

bool LevelView::Open() const {
    return data_.RomOpen();
}

void LevelView::SetOpen(bool open) {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{imgLevel, imgTiles, HorzScrollBar, VertScrollBar}) {
        widget->setVisible(open);
    }
}

void LevelView::Clear() {
    if (gesture_ != nullptr) {
        gesture_->Cancelled();
        gesture_ = nullptr;
    }
    select_->Clear();
    pictures_.FreeGraphics();
    imgLevel->SetPicture(Bitmap32());
    imgTiles->SetPicture(Bitmap32());
}

void LevelView::Closed() {
    Clear();
}

void LevelView::ShowAnew() {
    if (!Open()) {
        return;
    }
    pictures_.BuildBlockGraphics();
    RenderLevel();
    RenderTilePicker();
}

void LevelView::CellsChanged(int level, QRect cells) {
    if (!Open() || level != CurrentLevel()) {
        return;
    }
    const int h = HorzScrollBar->value();
    const int v = VertScrollBar->value();
    const CellRect changed{cells.top(), cells.left(), cells.bottom(), cells.right()};
    if (!pictures_.RenderCells(h, v, gridlines_, changed)) {
        RenderLevel();
        return;
    }
    if (select_->HasOverlay() || changed.Rows() * changed.Columns() > 1) {
        ShowFrame();
    } else {
        // Only the cell's block is taken over, enlarged and repainted.
        imgLevel->UpdatePicture(
            pictures_.Frame(state_.AnimationFrame),
            QRect(kBlock * (changed.Left - h), kBlock * (changed.Top - v), kBlock, kBlock));
    }
    // A stroke paints a cell a move: the counts follow once for many.
    if (gesture_ != nullptr) {
        ScheduleCounts();
    } else {
        UpdateCounts();
    }
}

void LevelView::StartChanged(int level) {
    if (Open() && level == CurrentLevel()) {
        RenderLevel();
    }
}

QSize LevelView::CaveSize(int zoom) {
    return {LevelCells::kColumns * kBlock * zoom, LevelCells::kRows * kBlock * zoom};
}

QSize LevelView::ViewSize() const {
    return imgLevel->size();
}

void LevelView::UpdateLayout() {
    const int cell = kBlock * zoom_;
    const QSize area = imgLevel->size();
    const int fullColumns = std::max(1, area.width() / cell);
    const int fullRows = std::max(1, area.height() / cell);
    const QSignalBlocker quietColumns(HorzScrollBar);
    const QSignalBlocker quietRows(VertScrollBar);
    HorzScrollBar->setRange(0, std::max(0, LevelCells::kColumns - fullColumns));
    VertScrollBar->setRange(0, std::max(0, LevelCells::kRows - fullRows));
    // Cells cut by the view's edge are drawn too, as far as the cave goes;
    // a cave smaller than the view sits in the middle of it.
    const int h = HorzScrollBar->value();
    const int v = VertScrollBar->value();
    columns_ = std::min(LevelCells::kColumns - h, (area.width() + cell - 1) / cell);
    rows_ = std::min(LevelCells::kRows - v, (area.height() + cell - 1) / cell);
    const int spareWidth = area.width() - columns_ * cell;
    const int spareHeight = area.height() - rows_ * cell;
    origin_ = QPoint(fullColumns >= LevelCells::kColumns ? spareWidth / 2 : 0,
                     fullRows >= LevelCells::kRows ? spareHeight / 2 : 0);
    imgLevel->SetScale(zoom_);
    imgLevel->SetOrigin(origin_);
    // A scroll bar shows only while there is something to scroll; without
    // it the view grows, which never makes the cave stop fitting.
    if (Open()) {
        HorzScrollBar->setVisible(HorzScrollBar->maximum() > 0);
        VertScrollBar->setVisible(VertScrollBar->maximum() > 0);
    }
}

std::optional<std::pair<int, int>> LevelView::CellAt(QPoint at) const {
    const int cell = kBlock * zoom_;
    const QPoint inFrame = at - origin_;
    if (at.x() < 0 || at.y() < 0 || at.x() >= imgLevel->width() || at.y() >= imgLevel->height() ||
        inFrame.x() < 0 || inFrame.y() < 0 || inFrame.x() >= columns_ * cell ||
        inFrame.y() >= rows_ * cell) {
        return std::nullopt;
    }
    return std::pair{VertScrollBar->value() + inFrame.y() / cell,
                     HorzScrollBar->value() + inFrame.x() / cell};
}

bool LevelView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgLevel && event->type() == QEvent::Wheel && Open()) {
        imgLevelWheel(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (watched == imgLevel && event->type() == QEvent::Resize) {
        if (Open()) {
            RenderLevel();
        } else {
            UpdateLayout();
        }
    }
    if ((watched == imgLevel || watched == imgTiles) && event->type() == QEvent::Leave) {
        if (watched == imgLevel) {
            hoverRow_ = -1;
            hoverColumn_ = -1;
        }
        emit PositionChanged(QString());
    }
    return QWidget::eventFilter(watched, event);
}

void LevelView::SetZoom(int zoom, std::optional<QPoint> anchor) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_) {
        return;
    }
    const QPoint at = anchor.value_or(imgLevel->rect().center());
    // The cell under the anchor stays under it where the scroll allows.
    const int column = HorzScrollBar->value() + (at.x() - origin_.x()) / (kBlock * zoom_);
    const int row = VertScrollBar->value() + (at.y() - origin_.y()) / (kBlock * zoom_);
    zoom_ = zoom;
    UpdateLayout();
    {
        const QSignalBlocker quietColumns(HorzScrollBar);
        const QSignalBlocker quietRows(VertScrollBar);
        HorzScrollBar->setValue(column - (at.x() - origin_.x()) / (kBlock * zoom));
        VertScrollBar->setValue(row - (at.y() - origin_.y()) / (kBlock * zoom));
    }
    emit ZoomChanged(zoom_);
    if (Open()) {
        RenderLevel();
    } else {
        UpdateLayout();
    }
}

void LevelView::FitCave() {
    const QSize area = imgLevel->size();
    for (int zoom = kMaxZoom; zoom >= kMinZoom; --zoom) {
        const QSize cave = CaveSize(zoom);
        if (cave.width() <= area.width() && cave.height() <= area.height()) {
            SetZoom(zoom);
            return;
        }
    }
    SetZoom(kMinZoom);
    const QSize cave = CaveSize(kMinZoom);
    emit WantsRoom(QSize(std::max(0, cave.width() - area.width()),
                         std::max(0, cave.height() - area.height())));
}

void LevelView::imgLevelWheel(QWheelEvent* event) {
    wheelRest_ += event->angleDelta();
    const int notchesY = wheelRest_.y() / kWheelNotch;
    const int notchesX = wheelRest_.x() / kWheelNotch;
    wheelRest_ -= QPoint(notchesX * kWheelNotch, notchesY * kWheelNotch);
    const QPoint at = event->position().toPoint();
    if (event->modifiers() & Qt::ControlModifier) {
        SetZoom(zoom_ + notchesY, at);
    } else if ((event->modifiers() & Qt::ShiftModifier) || notchesX != 0) {
        // Some systems turn Shift+wheel into a sideways turn themselves.
        const int notches = notchesX != 0 ? notchesX : notchesY;
        HorzScrollBar->setValue(HorzScrollBar->value() - notches);
    } else {
        VertScrollBar->setValue(VertScrollBar->value() - notchesY);
    }
    event->accept();
}

void LevelView::keyPressEvent(QKeyEvent* event) {
    if (!Open()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Left:
            HorzScrollBar->setValue(HorzScrollBar->value() - 1);
            break;
        case Qt::Key_Right:
            HorzScrollBar->setValue(HorzScrollBar->value() + 1);
            break;
        case Qt::Key_Up:
            VertScrollBar->setValue(VertScrollBar->value() - 1);
            break;
        case Qt::Key_Down:
            VertScrollBar->setValue(VertScrollBar->value() + 1);
            break;
        default:
            if (const std::optional<std::uint8_t> code = CodeOfKey(*event)) {
                PickCode(*code);
                break;
            }
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

std::optional<std::uint8_t> LevelView::CodeOfKey(const QKeyEvent& event) const {
    // The digits, and the letters A to F plain or with Shift, but never a
    // key the window's commands use: B alone chooses the brush, so Shift+B
    // is the way to code B.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) {
        return std::nullopt;
    }
    const int key = event.key();
    if (reservedKeys_.contains(QKeySequence(QKeyCombination(modifiers, Qt::Key(key))))) {
        return std::nullopt;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && modifiers == Qt::NoModifier) {
        return static_cast<std::uint8_t>(key - Qt::Key_0);
    }
    if (key >= Qt::Key_A && key <= Qt::Key_F) {
        return static_cast<std::uint8_t>(10 + key - Qt::Key_A);
    }
    return std::nullopt;
}

void LevelView::RenderLevel() {
    UpdateLayout();
    pictures_.RenderLevel(HorzScrollBar->value(), VertScrollBar->value(), gridlines_, columns_,
                          rows_);
    ShowFrame();
    UpdateCounts();
}

void LevelView::ShowFrame() {
    const Bitmap32& frame = pictures_.Frame(state_.AnimationFrame);
    // The selection stays shown whichever tool is chosen.
    if (!select_->HasOverlay()) {
        imgLevel->SetPicture(frame);
        return;
    }
    Bitmap32 shown = frame;
    select_->DrawOverlay(
        shown, pictures_.BlockStrips()[static_cast<std::size_t>(state_.AnimationFrame & 3)],
        HorzScrollBar->value(), VertScrollBar->value(), antsPhase_);
    imgLevel->SetPicture(shown);
}

void LevelView::ScheduleCounts() {
    if (!countsTimer_.isActive()) {
        countsTimer_.start();
    }
}

void LevelView::UpdateCounts() {
    countsTimer_.stop();
    if (!Open()) {
        return;
    }
    const LevelCells cells = data_.RomImage.Cells(CurrentLevel());
    QString text = QStringLiteral("Diamonds: %1").arg(CountCode(cells, cells::kDiamond));
    if (LevelCells::Contains(hoverRow_, hoverColumn_)) {
        const std::uint8_t code = cells.Get(hoverRow_, hoverColumn_);
        text += QStringLiteral(", %1: %2")
                    .arg(QString::fromUtf8(cells::CodeName(code)))
                    .arg(CountCode(cells, code));
    }
    emit CountsChanged(text);
}

void LevelView::RenderTilePicker() {
    pictures_.RenderTilePicker(state_.CurrentTile);
    imgTiles->SetPicture(pictures_.TilePicker());
}

void LevelView::SetAnimate(bool on) {
    state_.AnimateEnabled = on;
    state_.AnimationFrame = 0;
    if (Open()) {
        pictures_.BuildBlockGraphics();
        RenderLevel();
    }
    ApplyTimerInterval();
}

void LevelView::ApplyTimerInterval() {
    // An interval of 0 (or less) means no animation at all: a Qt timer of 0
    // would fire continuously.
    const int interval = data_.Settings.TimeFrameAnimation;
    if (interval > 0) {
        Timer.setInterval(interval);
    }
    if (state_.AnimateEnabled && interval > 0) {
        Timer.start();
    } else {
        Timer.stop();
    }
}

void LevelView::TimerTimer() {
    if (Open() && state_.AnimateEnabled) {
        state_.AnimationFrame = (state_.AnimationFrame + 1) % kAnimationFrameCount;
        ShowFrame();
    }
}

template <typename Change>
void LevelView::RunStep(const QString& name, Change&& change) {
    const int level = CurrentLevel();
    document_.BeginStep();
    LevelCells cells = data_.RomImage.Cells(level);
    change(cells);
    data_.RomImage.SetCells(level, cells);
    document_.EndStep(name);
}

CaveTool& LevelView::ActiveTool() const {
    if (select_->Floating()) {
        return *select_;
    }
    if (state_.StartEditing) {
        return *startCell_;
    }
    return *tool_;
}

void LevelView::ShowToolOverlay(bool hadOverlay) {
    if (select_->Selection()) {
        antsTimer_.start();
    }
    if (hadOverlay || select_->HasOverlay()) {
        ShowFrame();
    }
}

void LevelView::PickCode(std::uint8_t code) {
    state_.CurrentTile = code & 0x0F;
    RenderTilePicker();
}

void LevelView::imgLevelMouseDown(Qt::MouseButton button, int x, int y) {
    const auto cell = CellAt(QPoint(x, y));
    if (!Open() || !cell) {
        return;
    }
    const auto [row, column] = *cell;
    if (button == Qt::RightButton) {
        PickCode(data_.RomImage.Cell(CurrentLevel(), row, column));
        return;
    }
    if (button != Qt::LeftButton && button != Qt::MiddleButton) {
        return;
    }
    const bool hadOverlay = select_->HasOverlay();
    CaveTool& tool = ActiveTool();
    gesture_ = &tool;
    tool.Pressed({row, column, (imgLevel->LastModifiers() & Qt::ShiftModifier) != 0});
    ShowToolOverlay(hadOverlay);
}

void LevelView::imgLevelMouseMove(Qt::MouseButtons buttons, int x, int y) {
    const auto cell = CellAt(QPoint(x, y));
    if (!Open() || !cell) {
        return;
    }
    const auto [row, column] = *cell;
    const bool held = (buttons & Qt::LeftButton) != 0;
    const bool moved = row != hoverRow_ || column != hoverColumn_;
    if (moved) {
        hoverRow_ = row;
        hoverColumn_ = column;
        emit PositionChanged(QString::fromStdString(CellPlace(row, column)));
        if (held) {
            ScheduleCounts();
        } else {
            UpdateCounts();
        }
    }
    if (!held && !moved) {
        return;
    }
    const bool hadOverlay = select_->HasOverlay();
    CaveTool& tool = gesture_ != nullptr ? *gesture_ : ActiveTool();
    tool.Moved({row, column, (imgLevel->LastModifiers() & Qt::ShiftModifier) != 0}, held);
    if (moved) {
        ShowToolOverlay(hadOverlay);
    }
}

void LevelView::imgLevelMouseUp(Qt::MouseButton button, int x, int y) {
    if (!Open()) {
        return;
    }
    const auto cell = CellAt(QPoint(x, y));
    if (button == Qt::RightButton) {
        if (cell) {
            PickCode(data_.RomImage.Cell(CurrentLevel(), cell->first, cell->second));
        }
        return;
    }
    if ((button != Qt::LeftButton && button != Qt::MiddleButton) || gesture_ == nullptr) {
        return;
    }
    // The gesture ends with its button, also off the view.
    CaveTool& tool = *std::exchange(gesture_, nullptr);
    const bool hadOverlay = select_->HasOverlay();
    if (cell) {
        const ToolEvent at{cell->first, cell->second,
                           (imgLevel->LastModifiers() & Qt::ShiftModifier) != 0};
        tool.Released(&at);
    } else {
        tool.Released(nullptr);
    }
    UpdateCounts();
    ShowToolOverlay(hadOverlay);
}

void LevelView::imgTilesMouseMove(Qt::MouseButtons, int x, int y) {
    if (!Open() || x < 0 || y < 0 || x >= 2 * kPickerCell || y >= 8 * kPickerCell) {
        return;
    }
    const auto code = static_cast<std::uint8_t>(2 * (y / kPickerCell) + x / kPickerCell);
    const QString title = QString::fromStdString(cells::CodeTitle(code));
    if (imgTiles->toolTip() != title) {
        imgTiles->setToolTip(title);
        emit PositionChanged(title);
    }
}

void LevelView::imgTilesMouseUp(Qt::MouseButton button, int x, int y) {
    if (!Open() || x < 0 || y < 0 || x >= 2 * kPickerCell || y >= 8 * kPickerCell) {
        return;
    }
    state_.CurrentTile = static_cast<std::uint8_t>(2 * (y / kPickerCell) + x / kPickerCell);
    if (button == Qt::RightButton && state_.SelectedTsaTile < 128) {
        const bool right = x % kPickerCell >= 16;
        const bool bottom = y % kPickerCell >= 16;
        const int quarter = (bottom ? 2 : 0) + (right ? 1 : 0);
        RomModel& rom = data_.RomImage;
        const int entry = data_.Description.WorldBlocksTable.Get(rom.TileSet(), state_.CurrentTile);
        document_.BeginStep();
        rom.SetTsaTile(entry, quarter, state_.SelectedTsaTile);
        document_.EndStep(QStringLiteral("Assign Tile"));
    }
    RenderTilePicker();
}

void LevelView::SetTool(ToolKind tool) {
    if (gesture_ != nullptr) {
        gesture_->Cancelled();
        gesture_ = nullptr;
    }
    CaveTool* const tools[] = {brush_.get(), fill_.get(), rectangle_.get(), select_.get()};
    toolKind_ = tool;
    tool_ = tools[static_cast<int>(tool)];
    emit ToolChanged(
        QString::fromUtf8(tool_->Name().data(), static_cast<qsizetype>(tool_->Name().size())));
}

const std::optional<CellRect>& LevelView::Selection() const {
    return select_->Selection();
}

void LevelView::EraseLevel() {
    RunStep(QStringLiteral("Erase Level"), [](LevelCells& cells) { cells.Erase(); });
}

void LevelView::RandomLevel() {
    const auto seed =
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    RunStep(QStringLiteral("Random Level"), [seed](LevelCells& cells) { cells.Randomise(seed); });
}

void LevelView::Copy() {
    const std::optional<std::string> text = select_->CopyText();
    if (!text) {
        return;
    }
    auto* mime = new QMimeData;
    mime->setText(QString::fromStdString(*text));
    mime->setData(Text(kCellBlockMimeType), QByteArray::fromStdString(*text));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void LevelView::Cut() {
    Copy();
    select_->ClearSelection("Cut");
}

void LevelView::Delete() {
    select_->ClearSelection("Delete");
}

void LevelView::Paste() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (mime == nullptr) {
        return;
    }
    const QString type = Text(kCellBlockMimeType);
    const std::string text =
        mime->hasFormat(type) ? mime->data(type).toStdString() : mime->text().toStdString();
    CellBlock block = CellBlock::FromText(text);  // text that is not cells says so
    if (LevelCells::Contains(hoverRow_, hoverColumn_)) {
        select_->Paste(std::move(block), hoverRow_, hoverColumn_);
    } else if (const auto& selection = select_->Selection()) {
        select_->Paste(std::move(block), selection->Top, selection->Left);
    } else {
        select_->Paste(std::move(block), VertScrollBar->value(), HorzScrollBar->value());
    }
    ShowFrame();
}

bool LevelView::CommitFloatingPaste() {
    if (!select_->CommitFloating()) {
        return false;
    }
    ShowToolOverlay(true);
    return true;
}

bool LevelView::DropFloatingOrSelection() {
    if (!select_->DropFloatingOrSelection()) {
        return false;
    }
    ShowFrame();
    return true;
}

void LevelView::ShowCells(const std::vector<std::pair<int, int>>& cells) {
    if (!Open() || cells.empty()) {
        return;
    }
    int top = cells.front().first;
    int left = cells.front().second;
    int bottom = top;
    int right = left;
    for (const auto& [row, column] : cells) {
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        left = std::min(left, column);
        right = std::max(right, column);
    }
    select_->Select(CellRect::Spanning(top, left, bottom, right));
    antsTimer_.start();
    // The first cell in view, near the middle where the scroll allows; one
    // redraw for both scroll bars.
    {
        const QSignalBlocker quietColumns(HorzScrollBar);
        const QSignalBlocker quietRows(VertScrollBar);
        HorzScrollBar->setValue(
            std::clamp(cells.front().second - columns_ / 2, 0, HorzScrollBar->maximum()));
        VertScrollBar->setValue(
            std::clamp(cells.front().first - rows_ / 2, 0, VertScrollBar->maximum()));
    }
    RenderLevel();
}

}  // namespace korvex
