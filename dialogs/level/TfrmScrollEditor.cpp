// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/level/TfrmScrollEditor.h"

#include <QComboBox>
#include <QFont>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/ScrollPreview.h"
#include "model/BoulderDashData.h"
#include "widgets/ImageView.h"
#include "widgets/KorvexApplication.h"

namespace korvex {

namespace {

constexpr int kStartPicture = 1;
constexpr int kEndPicture = 0;
const char* const kDirectionNames[kScrollDirectionCount] = {"Down", "Up", "Right", "Left"};

std::string FieldText(const QLineEdit* field) {
    return field->text().toStdString();
}

}  // namespace

TfrmScrollEditor::TfrmScrollEditor(const DialogContext& context, QWidget* parent)
    : KorvexDialog(parent, "frmScrollEditor", QStringLiteral("Scroll Editor")), context_(context) {
    // FormCreate: the two pictures of the picture list.
    Bitmap32List[kEndPicture] = MakeScreenPicture(QStringLiteral("End Position"));
    Bitmap32List[kStartPicture] = MakeScreenPicture(QStringLiteral("Start Position"));
    CreateControls();
    connect(cmdUpdate, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmScrollEditor::cmdUpdateClick));
    connect(cmdOK, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmScrollEditor::cmdOKClick));
    FormShow();
}

void TfrmScrollEditor::CreateControls() {
    const auto field = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromUtf8(name));
        edit->setMaxLength(4);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")));
        return edit;
    };
    const auto list = [this](const char* name) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromUtf8(name));
        return combo;
    };
    txtStartXPosition = field("txtStartXPosition");
    txtStartYPosition = field("txtStartYPosition");
    cbScrollDir1 = list("cbScrollDir1");
    txtScrollTo1 = field("txtScrollTo1");
    cbScrollDir2 = list("cbScrollDir2");
    txtScrollTo2 = field("txtScrollTo2");

    auto* grid = new QGridLayout;
    // Each field with its label on its left.
    const auto labelled = [this, grid](int row, int column, const char* name, const QString& text,
                                       QWidget* field) {
        grid->addWidget(MakeLabel(name, text, field), row, column);
        grid->addWidget(field, row, column + 1);
    };
    labelled(0, 0, "lblStartXPosition", QStringLiteral("Start X Position:"), txtStartXPosition);
    labelled(0, 2, "lblStartYPosition", QStringLiteral("Start Y Position:"), txtStartYPosition);
    labelled(1, 0, "lblScrollDirection1", QStringLiteral("Scroll Direction 1:"), cbScrollDir1);
    labelled(1, 2, "lblScrollTo1", QStringLiteral("Scroll To:"), txtScrollTo1);
    labelled(2, 0, "lblScrollDirection2", QStringLiteral("Scroll Direction 2:"), cbScrollDir2);
    labelled(2, 2, "lblScrollTo2", QStringLiteral("Scroll To:"), txtScrollTo2);
    grid->setColumnStretch(4, 1);

    lblPreview = MakeLabel("lblPreview", QStringLiteral("Preview:"));
    cmdUpdate = MakeButton("cmdUpdate", QStringLiteral("Update"));
    auto* previewRow = new QHBoxLayout;
    previewRow->addWidget(lblPreview);
    previewRow->addStretch(1);
    previewRow->addWidget(cmdUpdate);

    // The preview is drawn at the size it is shown.
    imgLevel = new ImageView(1, this);
    imgLevel->setObjectName(QStringLiteral("imgLevel"));
    imgLevel->setFixedSize(kShownPreviewWidth, kShownPreviewHeight);

    cmdOK = MakeDefaultButton();
    cmdCancel = MakeCancelButton();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(previewRow);
    layout->addWidget(imgLevel);
    AddButtonRow(layout, {cmdOK, cmdCancel});
}

void TfrmScrollEditor::FillDirections(QComboBox* list, int direction) {
    for (int d = 0; d < kScrollDirectionCount; ++d) {
        list->addItem(QString::fromUtf8(kDirectionNames[d]), d);
    }
    // A nibble the lists do not offer is shown for what it is, and given
    // back unchanged unless the user picks a direction.
    if (direction >= kScrollDirectionCount) {
        list->addItem(QStringLiteral("Unknown ($%1)").arg(QString::number(direction, 16).toUpper()),
                      direction);
    }
    list->setCurrentIndex(list->findData(direction));
}

int TfrmScrollEditor::DirectionOf(const QComboBox* list) {
    return list->currentData().toInt();
}

void TfrmScrollEditor::FormShow() {
    level_ = context_.Data.RomImage.CurrentLevel();
    PreviewBlocks = MakePreviewBlocks(context_.Data, level_);
    working_ = ScrollData::Load(context_.Data, level_);
    const auto text = [this](int low) {
        return QString::fromStdString(ScrollWordText(working_, low));
    };
    txtStartXPosition->setText(text(kScrollStartX));
    txtStartYPosition->setText(text(kScrollStartY));
    txtScrollTo1->setText(text(kScrollTo1));
    txtScrollTo2->setText(text(kScrollTo2));
    FillDirections(cbScrollDir1, working_.Direction1());
    FillDirections(cbScrollDir2, working_.Direction2());
    DrawPreview();
}

void TfrmScrollEditor::DrawPreview() {
    // What is typed, not the working copy; a text that is not hexadecimal
    // stops here and the previous picture stays.
    const PicturePosition start{ScrollFieldValue(FieldText(txtStartXPosition)).value_or(0),
                                ScrollFieldValue(FieldText(txtStartYPosition)).value_or(0)};
    const PicturePosition end =
        EndPicturePosition(DirectionOf(cbScrollDir1), ScrollFieldValue(FieldText(txtScrollTo1)),
                           DirectionOf(cbScrollDir2), ScrollFieldValue(FieldText(txtScrollTo2)));
    imgLevel->SetPicture(DrawShownScrollPreview(context_.Data.RomImage.Cells(level_), PreviewBlocks,
                                                Bitmap32List[kStartPicture], start,
                                                Bitmap32List[kEndPicture], end));
}

void TfrmScrollEditor::cmdUpdateClick() {
    for (QLineEdit* field : {txtStartXPosition, txtStartYPosition, txtScrollTo1, txtScrollTo2}) {
        field->setText(QString::fromStdString(PadScrollField(FieldText(field))));
    }
    DrawPreview();
}

void TfrmScrollEditor::cmdOKClick() {
    // Everything is converted before anything is written; a field that is
    // not hexadecimal shows its message and the dialog stays open, so the
    // user can mend it.
    ScrollData result = working_;
    StoreScrollField(FieldText(txtStartXPosition), result, kScrollStartX);
    StoreScrollField(FieldText(txtStartYPosition), result, kScrollStartY);
    StoreScrollField(FieldText(txtScrollTo1), result, kScrollTo1);
    StoreScrollField(FieldText(txtScrollTo2), result, kScrollTo2);
    result.Bytes[4] =
        static_cast<std::uint8_t>(16 * DirectionOf(cbScrollDir1) + DirectionOf(cbScrollDir2));
    result.Store(context_.Data, level_);
    accept();
}

Bitmap32 TfrmScrollEditor::MakeScreenPicture(const QString& words) {
    Bitmap32 picture(kScrollPictureWidth, kScrollPictureHeight);
    // An opaque format: whatever is painted, every pixel stays opaque.
    QImage canvas(reinterpret_cast<uchar*>(picture.Data()), picture.Width(), picture.Height(),
                  picture.Width() * 4, QImage::Format_RGB32);
    canvas.fill(QColor(0, 0, 0));
    QPainter painter(&canvas);
    constexpr int kMargin = 6;
    const QRect frame(kMargin, kMargin, kScrollPictureWidth - 2 * kMargin,
                      kScrollPictureHeight - 2 * kMargin);
    painter.fillRect(frame, Qt::white);
    const QRect field = frame.adjusted(2, 2, -2, -2);
    painter.fillRect(field, QColor(252, 116, 96));

    painter.setRenderHint(QPainter::Antialiasing, false);
    // The words in the application's own font, its glyphs drawn twice their
    // size (less when they would not fit) and once more a pixel to the right
    // for a bold stroke: a font of another size or weight would be looked up
    // and loaded on every first open of this window.
    const qreal advance = QFontMetricsF(painter.font()).horizontalAdvance(words);
    const qreal scale = std::min(2.0, (field.width() - 8) / std::max(advance, 1.0));
    painter.setPen(Qt::white);
    painter.save();
    painter.scale(scale, scale);
    for (const qreal shift : {0.0, 1.0}) {
        painter.drawText(QRectF((field.left() + shift) / scale, (field.top() + 24) / scale,
                                field.width() / scale, 40 / scale),
                         Qt::AlignCenter, words);
    }
    painter.restore();

    // A small figure on the screen: white with a black outline.
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    const int cx = field.center().x();
    const int top = field.top() + 100;
    painter.drawEllipse(QPoint(cx, top + 12), 12, 12);
    painter.drawRect(cx - 10, top + 26, 20, 34);
    painter.drawRect(cx - 22, top + 28, 10, 26);
    painter.drawRect(cx + 12, top + 28, 10, 26);
    painter.drawRect(cx - 10, top + 62, 8, 28);
    painter.drawRect(cx + 2, top + 62, 8, 28);
    painter.end();
    return picture;
}

}  // namespace korvex
