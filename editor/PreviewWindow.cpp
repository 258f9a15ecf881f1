#include "editor/PreviewWindow.h"

#include "editor/ButtonPropertiesDialog.h"
#include "editor/EditorWindow.h"
#include "menudef/Numeric.h"
#include "platform/Controls.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/PictureBox.h"
#include "platform/Program.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>
#include <optional>

// Resources of a static library must be registered by hand, from the global namespace.
static void initEditorResources()
{
    Q_INIT_RESOURCE(editor);
}

namespace quillora::editor {

namespace {

constexpr int kLineWidth = 4; // pixels

// The pixels a height text stands for; nothing for a text that is no number or no possible height.
std::optional<int> heightPixels(const QString& heightText)
{
    const auto value = menudef::parseNumber(heightText.toStdString());
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    const double pixels = std::nearbyint(*value);
    if (pixels < 0 || pixels > 32767)
        return std::nullopt;
    return static_cast<int>(pixels);
}

int labelNumber(const QLabel* label)
{
    return label->text().toInt();
}

void setUnderline(QPushButton* button, bool on)
{
    QFont font = button->font();
    font.setUnderline(on);
    button->setFont(font);
}

} // namespace

PreviewWindow::PreviewWindow(EditorState& state, EditorWindow& editor) : state_(state), editor_(editor)
{
    initEditorResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/editor/images/preview.png")));
    const QRect design = platform::twipsRect(3990, 2445, 4230, 4770);
    setFixedSize(design.size());
    move(design.topLeft());
    setFont(platform::designFont(font()));

    Picture1 = new platform::PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Picture1"));
    platform::placeTwips(Picture1, 0, 0, 4095, 3375);
    Picture1->setAutoSize(true);
    // Decoded only if no title bitmap takes its place before the window is first shown.
    Picture1->setPictureLater(QStringLiteral(":/editor/images/placeholder.png"));

    for (int i = 0; i < kPreviewButtons; ++i) {
        auto* button = new PreviewButton(QStringLiteral("Blank Button"), this);
        button->setObjectName(QStringLiteral("LButton[%1]").arg(i));
        platform::placeTwips(button, 1800, 4080, 1095, 375);
        // Every button, LButton(0) included, starts 25 pixels high, so a save without a file is well formed.
        button->setHeightText(QStringLiteral("25"));
        button->setVisible(i == 0);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { LButton_Click(i); });
        LButton[static_cast<std::size_t>(i)] = button;
    }

    const QColor highlight = palette().color(QPalette::Highlight);
    for (int i = 0; i < 3; ++i) {
        auto* line = new QWidget(this);
        line->setObjectName(QStringLiteral("Line1[%1]").arg(i));
        line->setAccessibleName(line->objectName());
        line->setAutoFillBackground(true);
        QPalette linePalette = line->palette();
        linePalette.setColor(QPalette::Window, highlight);
        line->setPalette(linePalette);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->hide();
        Line1[static_cast<std::size_t>(i)] = line;
    }
    const QRect bar0 = platform::twipsRect(0, 3360, 0, 240);
    Line1[0]->setGeometry(bar0.x() - kLineWidth / 2, bar0.y(), kLineWidth, bar0.height());
    const QRect bar1 = platform::twipsRect(4080, 3360, 0, 240);
    Line1[1]->setGeometry(bar1.x() - kLineWidth / 2, bar1.y(), kLineWidth, bar1.height());
    const QRect bar2 = platform::twipsRect(0, 3480, 4080, 0);
    Line1[2]->setGeometry(bar2.x(), bar2.y() - kLineWidth / 2, bar2.width(), kLineWidth);
}

void PreviewWindow::rebuild()
{
    if (editor_.readyFlag == 0)
        return;
    const QString name = editor_.Text1->text();
    const QString path = platform::joinPath(platform::programFolder(), name);
    // A name holding a folder would lead outside the program folder: it counts as missing.
    const bool exists = !name.isEmpty() && !platform::hasPathSeparator(name) && platform::fileExists(path);
    if (exists && editor_.bitmapReload) {
        // A file that is no loadable bitmap leaves the picture shown before; the editor goes on.
        Picture1->loadPicture(path);
        sizeWindow();
        platform::doEvents();
        editor_.bitmapReload = false;
    }
    if (!exists && !editor_.bitmapReload) {
        platform::doEvents();
        for (PreviewButton* button : LButton)
            button->hide();
        editor_.bitmapReload = true;
        return;
    }

    sizeFirstButton();
    LButton[0]->show();
    Picture1->move(2, Picture1->y());
    LButton[0]->move(2, Picture1->y() + Picture1->height() + 4);
    layFollowingButtons();
    sizeWindow();
    centre();
    editor_.setModified(true);
    show();
}

void PreviewWindow::relayout()
{
    sizeFirstButton();
    layFollowingButtons();
    sizeWindow();
    centre();
}

void PreviewWindow::sizeFirstButton()
{
    PreviewButton* first = LButton[0];
    const auto height = heightPixels(first->heightText());
    first->resize(Picture1->width(), height.value_or(first->height()));
    setUnderline(first, state_.command[0].isEmpty());
}

void PreviewWindow::layFollowingButtons()
{
    const int count = labelNumber(editor_.Label2);
    const int gap = labelNumber(editor_.Label4);
    for (int i = 1; i < kPreviewButtons; ++i) {
        PreviewButton* button = LButton[static_cast<std::size_t>(i)];
        if (i >= count) {
            button->hide();
            continue;
        }
        const PreviewButton* above = LButton[static_cast<std::size_t>(i - 1)];
        setUnderline(button, state_.command[i].isEmpty());
        // A height text that is no number keeps the button's height, as a failing step would.
        const int height = heightPixels(button->heightText()).value_or(button->height());
        button->setGeometry(above->x(), above->y() + above->height() + gap, Picture1->width(), height);
        button->show();
    }
}

void PreviewWindow::sizeWindow()
{
    const int count = labelNumber(editor_.Label2);
    int innerHeight = height();
    if (count >= 1 && count <= kPreviewButtons) {
        const PreviewButton* last = LButton[static_cast<std::size_t>(count - 1)];
        innerHeight = last->y() + last->height() + 4;
    }
    setFixedSize(Picture1->width() + 4, innerHeight);
}

void PreviewWindow::centre()
{
    const QSize screen = platform::screenSizePixels();
    const QSize outer = frameGeometry().size();
    move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    platform::boxes().message(this, QStringLiteral("This menu will automatically close when exiting the Menu Editor."),
                              platform::programTitle(), platform::Icon::Information, platform::Buttons::Ok);
    event->ignore();
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    int index = -1;
    for (int i = 0; i < kPreviewButtons; ++i)
        if (watched == LButton[static_cast<std::size_t>(i)])
            index = i;
    if (index < 0)
        return QWidget::eventFilter(watched, event);

    auto* mouse = static_cast<QMouseEvent*>(event);
    const double x = mouse->position().x() * platform::twipsPerPixelX();
    const double y = mouse->position().y() * platform::twipsPerPixelY();
    if (type == QEvent::MouseButtonPress)
        LButton_MouseDown(index, mouse->button(), x, y);
    else if (type == QEvent::MouseMove)
        LButton_MouseMove(index, mouse->buttons(), x, y);
    else
        LButton_MouseUp(index, mouse->button(), x, y);
    // The right button belongs to the drag; the left one stays the button's own click.
    return mouse->button() == Qt::RightButton;
}

void PreviewWindow::LButton_Click(int index)
{
    state_.currentButton = index;
    ButtonPropertiesDialog dialog(editor_);
    platform::showModal(dialog);
    relayout();
}

void PreviewWindow::LButton_MouseDown(int index, Qt::MouseButton button, double, double)
{
    if (button != Qt::RightButton)
        return;
    dragSource_ = index + 1;
    dropPosition_.reset();

    const int width = frameGeometry().width();
    Line1[0]->setGeometry(-kLineWidth / 2, Line1[0]->y(), kLineWidth, Line1[0]->height());
    Line1[1]->setGeometry(width - 8 - kLineWidth / 2, Line1[1]->y(), kLineWidth, Line1[1]->height());
    Line1[2]->setGeometry(0, Line1[2]->y(), width, kLineWidth);

    PreviewButton* pressed = LButton[static_cast<std::size_t>(index)];
    pressTop_ = platform::pixelsToTwipsY(pressed->y());
    gapTwips_ = editor_.HScroll2->value() * platform::twipsPerPixelX();
    endBarHalf_ = 8 * platform::twipsPerPixelX();
    lastIndex_ = editor_.HScroll1->value() - 1;
    pressed->setFocus();
}

void PreviewWindow::LButton_MouseMove(int, Qt::MouseButtons, double, double y)
{
    if (dragSource_ == 0)
        return;
    const double pointerY = y + pressTop_;
    for (int j = 0; j <= lastIndex_ && j < kPreviewButtons; ++j) {
        const PreviewButton* band = LButton[static_cast<std::size_t>(j)];
        const double top = platform::pixelsToTwipsY(band->y());
        const double height = platform::pixelsToTwipsY(band->height());
        // A band is the button and the gap under it.
        if (!(top < pointerY && pointerY < top + height + gapTwips_))
            continue;
        int between = (j > 0 && j < lastIndex_) ? 1 : 0;
        double markerY = 0;
        if (pointerY < top + height / 2) {
            if (j == lastIndex_)
                between = 1;
            markerY = top - between * gapTwips_ / 2;
            dropPosition_ = j;
        } else {
            if (j == 0)
                between = 1;
            dropPosition_ = j + 1;
            markerY = top + height + between * gapTwips_ / 2;
        }
        placeMarker(markerY);
        return;
    }
}

void PreviewWindow::placeMarker(double y)
{
    const int middle = platform::twipsToPixelsY(y);
    const int upper = platform::twipsToPixelsY(y - endBarHalf_);
    const int lower = platform::twipsToPixelsY(y + endBarHalf_);
    Line1[2]->setGeometry(Line1[2]->x(), middle - kLineWidth / 2, Line1[2]->width(), kLineWidth);
    for (int i = 0; i < 2; ++i)
        Line1[static_cast<std::size_t>(i)]->setGeometry(Line1[static_cast<std::size_t>(i)]->x(), upper, kLineWidth,
                                                        lower - upper);
    for (QWidget* line : Line1) {
        line->show();
        line->raise();
    }
}

void PreviewWindow::LButton_MouseUp(int index, Qt::MouseButton, double x, double)
{
    if (dragSource_ == 0)
        return;
    dragSource_ = 0;
    for (QWidget* line : Line1)
        line->hide();

    int drop = 0;
    if (x < 0 || x > platform::pixelsToTwipsX(LButton[0]->width())) {
        if (!platform::askYesNo(this, QStringLiteral("Do you wish to remove this button?"), platform::programTitle(),
                                platform::Icon::Exclamation))
            return;
        drop = lastIndex_ + 1;
        if (editor_.HScroll1->value() > 1)
            platform::trySetValue(editor_.HScroll1, editor_.HScroll1->value() - 1);
    } else {
        if (!dropPosition_)
            return;
        drop = *dropPosition_;
    }
    if (drop == index)
        return;

    auto at = [this](int k) { return LButton[static_cast<std::size_t>(k)]; };
    const std::int16_t keptFlag = state_.exitFlag[index];
    const QString keptHeight = at(index)->heightText();
    const QString keptCaption = at(index)->text();
    const QString keptCommand = state_.command[index];
    const QString keptArgument = state_.argument[index];

    const int step = drop > index ? 1 : -1;
    if (step == 1)
        --drop;
    for (int k = index; k != drop; k += step) {
        state_.exitFlag[k] = state_.exitFlag[k + step];
        at(k)->setHeightText(at(k + step)->heightText());
        at(k)->setText(at(k + step)->text());
        state_.command[k] = state_.command[k + step];
        state_.argument[k] = state_.argument[k + step];
    }
    state_.exitFlag[drop] = keptFlag;
    at(drop)->setHeightText(keptHeight);
    at(drop)->setText(keptCaption);
    state_.command[drop] = keptCommand;
    state_.argument[drop] = keptArgument;

    if (drop < editor_.HScroll1->value())
        at(drop)->setFocus();
    else
        at(0)->setFocus();
    relayout();
    editor_.setModified(true);
}

} // namespace quillora::editor
