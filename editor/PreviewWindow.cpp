/*
 * Shows the menu held in EditorState as a window of real buttons and turns mouse actions on them
 * into changes of that menu. Both rebuild and relayout refresh the captions and call layOut, which
 * has menudef::layoutMenu compute the places and then applies them. A left click opens the
 * properties dialog; a right-button drag passes from the event filter through startDrag,
 * showDropPlace and dropButton. Widget i stands for menu entry i throughout: a drop reorders the
 * entries, not the widgets, and a relayout makes the change visible. The host supplies the button
 * count and keeps the reload and modified flags.
 */
#include "editor/PreviewWindow.h"

#include "editor/ButtonPropertiesDialog.h"
#include "editor/Icons.h"
#include "editor/PreviewHost.h"
#include "menudef/Layout.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/PictureBox.h"
#include "platform/Program.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <algorithm>

namespace quillora::editor {

namespace {

constexpr int kLineWidth = 4; // pixels

// The whole caption stays in the menu; a button shows no more than fits on any screen, since laying out a
// caption takes some 36 bytes a character (a file may hold one of millions).
constexpr qsizetype kLongestShown = 4096;

// Converts at most 4 * 4096 = 16384 bytes. Cutting there may split the last character, but so many
// bytes decode to more than 5400 UTF-16 units even at three bytes each, so left() drops the
// damaged end.
QString shownCaption(const std::string& caption)
{
    // No character takes more than four bytes, so the bytes read hold all the characters shown.
    const auto bytes = std::min<std::size_t>(caption.size(), 4 * kLongestShown);
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(bytes)).left(kLongestShown);
}

} // namespace

// Keeps references to state and host, so both must outlive the window. All the button widgets are
// made here once and later only shown or hidden; state.menu.buttons must therefore have an entry
// for each of the kPreviewButtons widgets, whatever the button count is.
PreviewWindow::PreviewWindow(EditorState& state, PreviewHost& host) : state_(state), host_(host)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(previewIcon());
    const QRect design = platform::twipsRect(3990, 2445, 4230, 4770);
    setFixedSize(design.size());
    move(design.topLeft());
    setFont(platform::designFont(font()));

    picture_ = new platform::PictureBox(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setAccessibleName(QStringLiteral("Picture1"));
    platform::placeTwips(picture_, 0, 0, 4095, 3375);
    picture_->setAutoSize(true);
    // Decoded only if no title bitmap takes its place before the window is first shown.
    picture_->setPictureLater(placeholderPicturePath());

    for (int i = 0; i < kPreviewButtons; ++i) {
        auto* button = new QPushButton(shownCaption(state_.menu.buttons[static_cast<std::size_t>(i)].caption), this);
        button->setObjectName(QStringLiteral("LButton[%1]").arg(i));
        platform::placeTwips(button, 1800, 4080, 1095, 375);
        button->setVisible(i == 0);
        // QPushButton reports clicks of the left button only, so the right-button drag has to be
        // caught before the button handles the event.
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { editButton(i); });
        buttons_[static_cast<std::size_t>(i)] = button;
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
        marker_[static_cast<std::size_t>(i)] = line;
    }
    // The design gives the bars as lines without thickness; each is widened to kLineWidth around
    // its line, hence the shift by half of it. The bar across, at 3480, lies midway down the end
    // bars, which run from 3360 to 3600.
    const QRect bar0 = platform::twipsRect(0, 3360, 0, 240);
    marker_[0]->setGeometry(bar0.x() - kLineWidth / 2, bar0.y(), kLineWidth, bar0.height());
    const QRect bar1 = platform::twipsRect(4080, 3360, 0, 240);
    marker_[1]->setGeometry(bar1.x() - kLineWidth / 2, bar1.y(), kLineWidth, bar1.height());
    const QRect bar2 = platform::twipsRect(0, 3480, 4080, 0);
    marker_[2]->setGeometry(bar2.x(), bar2.y() - kLineWidth / 2, bar2.width(), kLineWidth);

    // The layout centres the window on its outer size: once the window system has framed it, lay it out again.
    platform::placeByFrame(this, [this] {
        if (isVisible() && host_.ready())
            layOut(false);
    });
}

// When the bitmap is missing and no reload is due, the buttons are hidden, a reload is asked for
// and the call ends without layout or modified flag. If the file is still missing at the next call
// and the reload is still due, the menu is laid out around the picture already there. An existing
// file is loaded only while a reload is due.
void PreviewWindow::rebuild()
{
    if (!host_.ready())
        return;
    showCaptions();
    const QString name = QString::fromStdString(state_.menu.settings.bitmap);
    const QString path = platform::joinPath(platform::programFolder(), name);
    // A name holding a folder would lead outside the program folder: it counts as missing.
    const bool exists = platform::isBareName(name) && platform::fileExists(path);
    if (exists && host_.bitmapReload()) {
        // A file that is no loadable bitmap leaves the picture shown before; the editor goes on.
        picture_->loadPicture(path);
        // The window takes the new picture's width before doEvents lets waiting events run, since
        // those may paint it in this state.
        sizeWindow();
        platform::doEvents();
        host_.setBitmapReload(false);
    }
    if (!exists && !host_.bitmapReload()) {
        platform::doEvents();
        for (QPushButton* button : buttons_)
            button->hide();
        host_.setBitmapReload(true);
        return;
    }

    layOut(true);
    // Set on every completed rebuild, whether or not the menu changed, so a caller that rebuilds
    // an unchanged menu has to clear the flag afterwards.
    host_.setModified(true);
    show();
}

void PreviewWindow::relayout()
{
    showCaptions();
    layOut(false);
}

void PreviewWindow::showCaptions()
{
    for (int i = 0; i < kPreviewButtons; ++i)
        buttons_[static_cast<std::size_t>(i)]->setText(
            shownCaption(state_.menu.buttons[static_cast<std::size_t>(i)].caption));
}

void PreviewWindow::layOut(bool placeFirst)
{
    // At least one button is laid out whatever the host reports, so the first entry of the layout
    // can be relied on below.
    const int count = std::clamp(host_.buttonCount(), 1, kPreviewButtons);
    menudef::LayoutInput input;
    input.pictureWidth = picture_->width();
    input.pictureHeight = picture_->height();
    input.pictureTop = picture_->y();
    for (int i = 0; i < count; ++i) {
        // A height text that is no number keeps the button's height, as a failing step would.
        const auto height = menudef::heightPixels(state_.menu.buttons[static_cast<std::size_t>(i)].height);
        input.heights.push_back(height.value_or(buttons_[static_cast<std::size_t>(i)]->height()));
    }
    input.gap = state_.menu.settings.gap;
    // Giving the first button's present place makes the layout start from it; without one the
    // layout chooses the place itself.
    if (!placeFirst)
        input.firstButtonAt = menudef::PixelPoint{buttons_[0]->x(), buttons_[0]->y()};
    const QSize frame = frameGeometry().size() - size();
    input.frameWidth = frame.width();
    input.frameHeight = frame.height();
    const QSize screen = platform::screenSizePixels();
    input.screenWidth = screen.width();
    input.screenHeight = screen.height();
    const menudef::MenuLayout layout = menudef::layoutMenu(input);

    // Runs over all the widgets, not just the count, so buttons left over from a larger menu
    // disappear: with a count of 5, index 5 and up are hidden and layout.buttons is read only for
    // 0 to 4.
    for (int i = 0; i < kPreviewButtons; ++i) {
        QPushButton* button = buttons_[static_cast<std::size_t>(i)];
        if (i >= count) {
            button->hide();
            continue;
        }
        const menudef::PixelRect& place = layout.buttons[static_cast<std::size_t>(i)];
        // The underline marks a button that has no command yet.
        platform::setUnderline(button, state_.menu.buttons[static_cast<std::size_t>(i)].command.empty());
        if (i == 0) {
            // The relayout leaves the bitmap and the first button where they stand.
            button->resize(place.width, place.height);
            if (placeFirst) {
                button->show();
                picture_->move(layout.picture.left, layout.picture.top);
                button->move(place.left, place.top);
            }
            continue;
        }
        button->setGeometry(place.left, place.top, place.width, place.height);
        button->show();
    }
    setFixedSize(layout.innerWidth, layout.innerHeight);
    // A preview larger than the screen keeps its title bar on the screen, where it can be reached.
    move(std::max(0, layout.window.x), std::max(0, layout.window.y));
}

// After a new bitmap, the window takes its width at once; the buttons follow in the layout.
void PreviewWindow::sizeWindow()
{
    const int count = host_.buttonCount();
    int innerHeight = height();
    // The height reaches to the bottom of the last button where it stands now, plus the spacing; a
    // count outside the range keeps the present height.
    if (count >= 1 && count <= kPreviewButtons) {
        const QPushButton* last = buttons_[static_cast<std::size_t>(count - 1)];
        innerHeight = last->y() + last->height() + menudef::kLayoutSpacing;
    }
    setFixedSize(picture_->width() + 2 * menudef::kLayoutMargin, innerHeight);
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    platform::boxes().message(this, QStringLiteral("This menu will automatically close when exiting the Menu Editor."),
                              platform::programTitle(), platform::Icon::Information, platform::Buttons::Ok);
    // Ignoring the event keeps the window open, so the close box does no more than show the
    // message.
    event->ignore();
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    int index = -1;
    for (int i = 0; i < kPreviewButtons; ++i)
        if (watched == buttons_[static_cast<std::size_t>(i)])
            index = i;
    if (index < 0)
        return QWidget::eventFilter(watched, event);

    // Qt keeps sending moves to the button that was pressed, so x and y are relative to it and may
    // be negative or beyond its size. A move event's own button() is NoButton, so of the drag's
    // events only the right press and release are withheld from the widget. Left releases reach
    // dropButton too, which ignores them unless a drag is on.
    auto* mouse = static_cast<QMouseEvent*>(event);
    const double x = mouse->position().x() * platform::twipsPerPixelX();
    const double y = mouse->position().y() * platform::twipsPerPixelY();
    if (type == QEvent::MouseButtonPress)
        startDrag(index, mouse->button(), x, y);
    else if (type == QEvent::MouseMove)
        showDropPlace(index, mouse->buttons(), x, y);
    else
        dropButton(index, mouse->button(), x, y);
    // The right button belongs to the drag; the left one stays the button's own click.
    return mouse->button() == Qt::RightButton;
}

void PreviewWindow::editButton(int index)
{
    state_.currentButton = index;
    // The dialog's two signals are what set the modified flag; closing it any other way only lays
    // the preview out again. allHeightsSet refreshes the preview while the dialog is still open.
    ButtonPropertiesDialog dialog(this, state_.menu.buttons, index);
    connect(&dialog, &ButtonPropertiesDialog::allHeightsSet, this, [this] {
        relayout();
        host_.setModified(true);
    });
    connect(&dialog, &ButtonPropertiesDialog::okPressed, this, [this] { host_.setModified(true); });
    platform::showModal(dialog);
    relayout();
}

void PreviewWindow::startDrag(int index, Qt::MouseButton button, double, double)
{
    if (button != Qt::RightButton)
        return;
    dragSource_ = index;
    // Forgets the place found by an earlier drag, which a right click without a move would
    // otherwise reuse.
    dropPosition_.reset();

    const int width = frameGeometry().width();
    marker_[0]->setGeometry(-kLineWidth / 2, marker_[0]->y(), kLineWidth, marker_[0]->height());
    marker_[1]->setGeometry(width - 8 - kLineWidth / 2, marker_[1]->y(), kLineWidth, marker_[1]->height());
    marker_[2]->setGeometry(0, marker_[2]->y(), width, kLineWidth);

    QPushButton* pressed = buttons_[static_cast<std::size_t>(index)];
    // Mouse positions arrive relative to the pressed button; adding its top turns them into window
    // positions comparable with the other buttons.
    pressTop_ = platform::pixelsToTwipsY(pressed->y());
    gapTwips_ = state_.menu.settings.gap * platform::twipsPerPixelX();
    endBarHalf_ = 8 * platform::twipsPerPixelX();
    // Fixed for the whole drag; dropButton still needs the old last index after it has lowered the
    // count.
    lastIndex_ = host_.buttonCount() - 1;
    pressed->setFocus();
}

// Finds the band under the pointer and records a drop position from 0 to lastIndex_ + 1, counted
// with the dragged button still in its place. Outside all bands the marker and position found last
// stay.
void PreviewWindow::showDropPlace(int, Qt::MouseButtons, double, double y)
{
    if (!dragSource_)
        return;
    const double pointerY = y + pressTop_;
    for (int j = 0; j <= lastIndex_ && j < kPreviewButtons; ++j) {
        const QPushButton* band = buttons_[static_cast<std::size_t>(j)];
        const double top = platform::pixelsToTwipsY(band->y());
        const double height = platform::pixelsToTwipsY(band->height());
        // A band is the button and the gap under it.
        if (!(top < pointerY && pointerY < top + height + gapTwips_))
            continue;
        // Between two buttons the marker sits in the middle of the gap; above the first or below
        // the last of several it sits on the button's edge. For a middle button j = 1 with top
        // 4000, height 375 and gap 120, pointer 4100 gives position 1 and marker 3940, while 4300
        // gives position 2 and marker 4435.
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
    marker_[2]->setGeometry(marker_[2]->x(), middle - kLineWidth / 2, marker_[2]->width(), kLineWidth);
    for (int i = 0; i < 2; ++i)
        marker_[static_cast<std::size_t>(i)]->setGeometry(marker_[static_cast<std::size_t>(i)]->x(), upper, kLineWidth,
                                                          lower - upper);
    // Raised because the lines and buttons are siblings, and a button higher in the stack would
    // cover the marker.
    for (QWidget* line : marker_) {
        line->show();
        line->raise();
    }
}

void PreviewWindow::dropButton(int index, Qt::MouseButton, double x, double)
{
    if (!dragSource_)
        return;
    // Ended before the question below is asked, so mouse events arriving meanwhile find no drag to
    // continue.
    dragSource_.reset();
    for (QWidget* line : marker_)
        line->hide();

    int drop = 0;
    if (x < 0 || x > platform::pixelsToTwipsX(buttons_[0]->width())) {
        if (!platform::askYesNo(this, QStringLiteral("Do you wish to remove this button?"), platform::programTitle(),
                                platform::Icon::Exclamation))
            return;
        // Removal moves the entry behind the last shown one and lowers the count; the entry is not
        // erased. Of 5 buttons, dragging out index 2 gives drop 5, which becomes 4 below, just
        // past the new count of 4. A menu's only button keeps its place and the count stays 1.
        drop = lastIndex_ + 1;
        if (host_.buttonCount() > 1)
            host_.requestButtonCount(host_.buttonCount() - 1);
    } else {
        if (!dropPosition_)
            return;
        drop = *dropPosition_;
    }
    if (drop == index)
        return;

    // The pressed button takes the drop position; those between move up or down by one.
    const auto buttons = state_.menu.buttons.begin();
    // Taking the button out shifts the later ones up, so a downward target drops by one. From A B
    // C D, index 0 to position 3 gives B C A D; upwards, index 3 to position 1 gives A D B C.
    if (drop > index) {
        --drop;
        std::rotate(buttons + index, buttons + index + 1, buttons + drop + 1);
    } else {
        std::rotate(buttons + drop, buttons + index, buttons + index + 1);
    }

    // Focus follows the moved button, unless it now lies past the count and will be hidden.
    if (drop < host_.buttonCount())
        buttons_[static_cast<std::size_t>(drop)]->setFocus();
    else
        buttons_[0]->setFocus();
    relayout();
    host_.setModified(true);
}

} // namespace quillora::editor
