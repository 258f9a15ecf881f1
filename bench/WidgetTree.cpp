/*
 * Turns live windows into a JSON array and builds plain Qt widgets back from it. On the way out a
 * Dumper walks each window depth first, picks a Qt class for each widget with qtClass and saves
 * its pictures as numbered files that the JSON names by path. On the way in, build creates the
 * widget, sets its properties, builds its children below it and places it last. The two halves
 * share nothing but the key names and the order of values inside arrays, so a change to one needs
 * the same change in the other. Many keys are written only when they differ from Qt's default, and
 * reading a missing key yields false, zero or an empty text.
 */
#include "WidgetTree.h"

#include "platform/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <cstdio>
#include <cstdlib>

namespace quillora::bench {

namespace {

// The Qt classes the bare programs are made of; each of our widgets stands as the nearest of them.
const QStringList kClasses = {
    QStringLiteral("QLabel"),         QStringLiteral("QPushButton"), QStringLiteral("QCheckBox"),
    QStringLiteral("QRadioButton"),   QStringLiteral("QGroupBox"),   QStringLiteral("QLineEdit"),
    QStringLiteral("QPlainTextEdit"), QStringLiteral("QTextEdit"),   QStringLiteral("QScrollBar"),
    QStringLiteral("QListWidget"),    QStringLiteral("QComboBox"),   QStringLiteral("QFrame"),
    QStringLiteral("QWidget"),
};

// Widgets whose children are their own business: the Qt class makes them itself.
bool holdsOwnChildren(const QString& className)
{
    // True for anything but the three plain containers. A combo box, for example, creates its
    // inner widgets in its constructor; dumping them as well would make the rebuilt box hold them
    // twice.
    return className != QLatin1String("QWidget") && className != QLatin1String("QFrame") &&
           className != QLatin1String("QGroupBox");
}

QString qtClass(const QWidget* widget)
{
    // A picture on a label; a box with labels drawn on its background is that background with those labels.
    if (const auto* box = qobject_cast<const platform::PictureBox*>(widget))
        return box->labels().empty() ? QStringLiteral("QLabel") : QStringLiteral("QWidget");
    // Climbs from the most derived class towards QObject and stops at the first name in kClasses.
    // A subclass of QLabel thus stops at QLabel, although QFrame and QWidget, its further bases,
    // are in the list too.
    for (const QMetaObject* meta = widget->metaObject(); meta; meta = meta->superClass()) {
        const QString name = QString::fromLatin1(meta->className());
        if (kClasses.contains(name))
            return name;
    }
    return QStringLiteral("QWidget");
}

// The style's own picture an item shows, as its StandardPixmap number; -1 for none of them.
int standardIcon(const QWidget* owner, const QIcon& icon)
{
    // The order decides ties: if the style draws two of these alike, the earlier one is reported,
    // and at this size it looks the same.
    static const QStyle::StandardPixmap kCandidates[] = {
        QStyle::SP_DirOpenIcon, QStyle::SP_DirClosedIcon, QStyle::SP_DirIcon,
        QStyle::SP_FileIcon,    QStyle::SP_DriveHDIcon,   QStyle::SP_DriveCDIcon,
        QStyle::SP_DriveFDIcon, QStyle::SP_DriveNetIcon,  QStyle::SP_ComputerIcon,
    };
    if (icon.isNull())
        return -1;
    // Icons have no useful equality of their own, so both sides are rendered at 16 x 16 and
    // compared as images. The style must be the owner's, because another style may draw the same
    // number differently.
    const QImage shown = icon.pixmap(QSize(16, 16)).toImage();
    for (const QStyle::StandardPixmap candidate : kCandidates) {
        if (owner->style()->standardIcon(candidate).pixmap(QSize(16, 16)).toImage() == shown)
            return static_cast<int>(candidate);
    }
    return -1;
}

// Stored as x, y, width, height: a widget at (8, 80) sized 257 x 17 becomes [8, 80, 257, 17]. The
// overload below reads by the same positions.
QJsonArray rect(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

// A missing or short array is no error: each absent element reads as 0.
QRect rect(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    return {a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt()};
}

// Stores the family that the font system really resolved, not the one asked for, so the rebuilt
// widget names the font that was in use. The last two keys appear only when they differ from the
// default, and fontOf then leaves the base font's setting alone.
QJsonObject fontObject(const QFont& f)
{
    QJsonObject o{{QStringLiteral("family"), QFontInfo(f).family()},
                  {QStringLiteral("points"), f.pointSizeF()},
                  {QStringLiteral("bold"), f.bold()},
                  {QStringLiteral("underline"), f.underline()}};
    // Unsmoothed, fully hinted type takes a glyph cache of its own: the bare program draws the same.
    if (f.styleStrategy() & QFont::NoAntialias)
        o[QStringLiteral("noAntialias")] = true;
    if (f.hintingPreference() != QFont::PreferDefaultHinting)
        o[QStringLiteral("hinting")] = static_cast<int>(f.hintingPreference());
    return o;
}

// Holds what one dump shares across its windows: the path stem for pictures, their running number
// and whether a save has failed. One Dumper must serve the whole dump, as a second one for the
// same file would start numbering again and overwrite the first one's pictures.
class Dumper {
public:
    // Pictures go next to the JSON file under its name up to the first dot: "out/wizard.json"
    // gives the stem ".../out/wizard" and the first picture "wizard-1.png" or "wizard-1.bmp".
    explicit Dumper(const QString& file) : base_(QFileInfo(file).absoluteDir().filePath(QFileInfo(file).baseName())) {}

    // Writes the properties common to all widgets first, then those of its kind, then its children
    // by calling itself. The key "class" comes from qtClass, while the kind is found by casting
    // the real widget.
    QJsonObject widget(const QWidget* w)
    {
        QJsonObject o;
        const QString cls = qtClass(w);
        o[QStringLiteral("class")] = cls;
        o[QStringLiteral("name")] = w->objectName();
        o[QStringLiteral("geometry")] = rect(w->geometry());
        // Title, flags and icon belong to windows alone. Hiding is noted only for child widgets,
        // and with isHidden rather than isVisible, because isVisible is also false for a child
        // whose window is not on screen.
        if (w->isWindow()) {
            o[QStringLiteral("title")] = w->windowTitle();
            o[QStringLiteral("flags")] = static_cast<qint64>(w->windowFlags().toInt());
            // Equal minimum and maximum sizes are how Qt expresses a fixed size; build restores
            // them with setFixedSize.
            o[QStringLiteral("fixed")] = w->minimumSize() == w->maximumSize();
            if (!w->windowIcon().isNull()) {
                // Takes the first size the icon offers, or 32 x 32 when it lists none.
                const QList<QSize> sizes = w->windowIcon().availableSizes();
                o[QStringLiteral("icon")] =
                    picture(w->windowIcon().pixmap(sizes.value(0, QSize(32, 32))).toImage(), "png");
            }
        } else if (w->isHidden()) {
            o[QStringLiteral("hidden")] = true;
        }
        // isEnabled is also false below a disabled parent, so the widgets inside a disabled
        // container carry this key too.
        if (!w->isEnabled())
            o[QStringLiteral("disabled")] = true;
        // A child without a font of its own gets no key and inherits from its parent when rebuilt,
        // as it does in the source window. Windows have no parent to inherit from, so theirs is
        // written in any case.
        if (w->isWindow() || w->testAttribute(Qt::WA_SetFont)) {
            o[QStringLiteral("font")] = fontObject(w->font());
        }
        if (w->testAttribute(Qt::WA_SetPalette)) {
            o[QStringLiteral("window")] = w->palette().color(QPalette::Window).name();
            o[QStringLiteral("windowText")] = w->palette().color(QPalette::WindowText).name();
        }
        if (w->autoFillBackground())
            o[QStringLiteral("autoFill")] = true;

        // The order of these casts matters. Labels, text edits and lists are QFrames as well, so
        // the QFrame branch has to stay last or it would catch them and lose their content.
        if (const auto* box = qobject_cast<const platform::PictureBox*>(w)) {
            if (box->labels().empty())
                o[QStringLiteral("picture")] = picture(box->image(), "bmp");
            else
                labelsOf(*box, o);
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            o[QStringLiteral("text")] = label->text();
            o[QStringLiteral("wordWrap")] = label->wordWrap();
            o[QStringLiteral("alignment")] = static_cast<int>(label->alignment());
            o[QStringLiteral("plain")] = label->textFormat() == Qt::PlainText;
            o[QStringLiteral("frameShape")] = static_cast<int>(label->frameShape());
            o[QStringLiteral("scaled")] = label->hasScaledContents();
            const QPixmap pixmap = label->pixmap();
            if (!pixmap.isNull())
                o[QStringLiteral("picture")] = picture(pixmap.toImage(), "png");
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            o[QStringLiteral("text")] = button->text();
            // The key's presence says that the button is checkable, its value whether it is
            // checked; build relies on both.
            if (button->isCheckable())
                o[QStringLiteral("checked")] = button->isChecked();
            if (const auto* push = qobject_cast<const QPushButton*>(w)) {
                o[QStringLiteral("default")] = push->isDefault();
                o[QStringLiteral("autoDefault")] = push->autoDefault();
            }
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            o[QStringLiteral("text")] = group->title();
        } else if (const auto* line = qobject_cast<const QLineEdit*>(w)) {
            o[QStringLiteral("text")] = line->text();
        } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
            o[QStringLiteral("text")] = plain->toPlainText();
            o[QStringLiteral("readOnly")] = plain->isReadOnly();
            o[QStringLiteral("barOn")] = plain->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
        } else if (const auto* rich = qobject_cast<const QTextEdit*>(w)) {
            o[QStringLiteral("text")] = rich->toPlainText();
        } else if (const auto* bar = qobject_cast<const QScrollBar*>(w)) {
            o[QStringLiteral("vertical")] = bar->orientation() == Qt::Vertical;
            // The order is minimum, maximum, value, page step; build picks them by index.
            o[QStringLiteral("range")] = QJsonArray{bar->minimum(), bar->maximum(), bar->value(), bar->pageStep()};
        } else if (const auto* list = qobject_cast<const QListWidget*>(w)) {
            // An item with a picture carries it: the style's own, or else the picture as a file.
            QJsonArray items;
            for (int i = 0; i < list->count(); ++i) {
                const QListWidgetItem* item = list->item(i);
                // An item without an icon is stored as a bare string, one with an icon as an
                // object. build tells them apart by that type alone.
                if (item->icon().isNull()) {
                    items.append(item->text());
                    continue;
                }
                QJsonObject entry{{QStringLiteral("text"), item->text()}};
                const int standard = standardIcon(list, item->icon());
                if (standard >= 0)
                    entry[QStringLiteral("standardIcon")] = standard;
                else
                    entry[QStringLiteral("icon")] = picture(item->icon().pixmap(list->iconSize()).toImage(), "png");
                items.append(entry);
            }
            o[QStringLiteral("items")] = items;
            o[QStringLiteral("current")] = list->currentRow();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            QJsonArray items;
            for (int i = 0; i < combo->count(); ++i)
                items.append(combo->itemText(i));
            o[QStringLiteral("items")] = items;
            o[QStringLiteral("current")] = combo->currentIndex();
        } else if (const auto* frame = qobject_cast<const QFrame*>(w)) {
            o[QStringLiteral("frameShape")] = static_cast<int>(frame->frameShape());
        }

        // Picture boxes are left out because labelsOf may already have filled "children" for them,
        // and writing the key here would replace those labels.
        if (!holdsOwnChildren(cls) && !qobject_cast<const platform::PictureBox*>(w)) {
            QJsonArray children;
            // children() also holds objects that are no widgets, such as layouts and timers, hence
            // the type check before the cast. Child windows are skipped since they are not drawn
            // inside this one. Keeping the order keeps which sibling lies on top of which.
            for (const QObject* child : w->children())
                if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow())
                    children.append(widget(static_cast<const QWidget*>(child)));
            if (!children.isEmpty())
                o[QStringLiteral("children")] = children;
        }
        return o;
    }

    bool ok() const { return ok_; }

private:
    // A box's labels as plain labels on its background, each with its text, place and font as the box draws it:
    // black, left and top, broken into lines to its width.
    static void labelsOf(const platform::PictureBox& box, QJsonObject& o)
    {
        // Replaces the palette colours that widget may have written just before, since the box's
        // own background colour is what counts here.
        o[QStringLiteral("window")] = box.backgroundColor().name();
        o[QStringLiteral("windowText")] = QColor(Qt::black).name();
        o[QStringLiteral("autoFill")] = true;
        QJsonArray children;
        // Numbers the labels within their box from 0, so a box named "HLBack[0]" yields
        // "HLBack[0]-label0", then "HLBack[0]-label1".
        int n = 0;
        for (const platform::PictureBox::Label& label : box.labels())
            children.append(QJsonObject{
                {QStringLiteral("class"), QStringLiteral("QLabel")},
                {QStringLiteral("name"), QStringLiteral("%1-label%2").arg(box.objectName()).arg(n++)},
                {QStringLiteral("geometry"), rect(label.rect)},
                {QStringLiteral("font"), fontObject(label.font)},
                {QStringLiteral("text"), label.text},
                {QStringLiteral("wordWrap"), true},
                {QStringLiteral("alignment"), static_cast<int>(Qt::AlignLeft | Qt::AlignTop)},
                {QStringLiteral("plain"), true},
                {QStringLiteral("frameShape"), 0},
            });
        o[QStringLiteral("children")] = children;
    }

    // Saves the image under the next free number and returns its path for the JSON. A failed save
    // does not stop the walk; it clears ok_, which dumpWidgetTree checks at the end.
    QString picture(const QImage& image, const char* format)
    {
        const QString path = QStringLiteral("%1-%2.%3").arg(base_).arg(++pictures_).arg(QLatin1String(format));
        if (!image.save(path, format))
            ok_ = false;
        return path;
    }

    QString base_;
    int pictures_ = 0;
    bool ok_ = true;
};

// Starts from the font the new widget already has, so whatever the dump does not mention stays as
// it was there.
QFont fontOf(const QJsonObject& o, const QFont& base)
{
    QFont f = base;
    f.setFamily(o[QStringLiteral("family")].toString());
    f.setPointSizeF(o[QStringLiteral("points")].toDouble());
    f.setBold(o[QStringLiteral("bold")].toBool());
    f.setUnderline(o[QStringLiteral("underline")].toBool());
    if (o[QStringLiteral("noAntialias")].toBool())
        f.setStyleStrategy(QFont::NoAntialias);
    if (o.contains(QStringLiteral("hinting")))
        f.setHintingPreference(static_cast<QFont::HintingPreference>(o[QStringLiteral("hinting")].toInt()));
    return f;
}

// Needs a case for each name in kClasses: a name without one silently becomes a plain QWidget.
// With a parent, the parent owns the result; without one, the caller does.
QWidget* make(const QString& cls, QWidget* parent)
{
    if (cls == QLatin1String("QLabel"))
        return new QLabel(parent);
    if (cls == QLatin1String("QPushButton"))
        return new QPushButton(parent);
    if (cls == QLatin1String("QCheckBox"))
        return new QCheckBox(parent);
    if (cls == QLatin1String("QRadioButton"))
        return new QRadioButton(parent);
    if (cls == QLatin1String("QGroupBox"))
        return new QGroupBox(parent);
    if (cls == QLatin1String("QLineEdit"))
        return new QLineEdit(parent);
    if (cls == QLatin1String("QPlainTextEdit"))
        return new QPlainTextEdit(parent);
    if (cls == QLatin1String("QTextEdit"))
        return new QTextEdit(parent);
    if (cls == QLatin1String("QScrollBar"))
        return new QScrollBar(parent);
    if (cls == QLatin1String("QListWidget"))
        return new QListWidget(parent);
    if (cls == QLatin1String("QComboBox"))
        return new QComboBox(parent);
    if (cls == QLatin1String("QFrame"))
        return new QFrame(parent);
    return new QWidget(parent);
}

// Builds one widget and everything below it. A null parent means a window, which the caller then
// owns; its window-only keys are read in that case alone.
QWidget* build(const QJsonObject& o, QWidget* parent)
{
    const QString cls = o[QStringLiteral("class")].toString();
    QWidget* w = make(cls, parent);
    w->setObjectName(o[QStringLiteral("name")].toString());
    const QString text = o[QStringLiteral("text")].toString();
    const QRect geometry = rect(o[QStringLiteral("geometry")]);
    if (!parent) {
        // Read as a 64-bit number and then cast, because toInt would give 0 for flags too large
        // for a signed int.
        w->setWindowFlags(Qt::WindowFlags::fromInt(static_cast<int>(o[QStringLiteral("flags")].toInteger())));
        w->setWindowTitle(o[QStringLiteral("title")].toString());
        if (o.contains(QStringLiteral("icon")))
            w->setWindowIcon(QIcon(o[QStringLiteral("icon")].toString()));
    }
    // The widget already has its parent here, so its current font, the base for fontOf, includes
    // what it inherits.
    if (o.contains(QStringLiteral("font")))
        w->setFont(fontOf(o[QStringLiteral("font")].toObject(), w->font()));
    if (o.contains(QStringLiteral("window"))) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, QColor(o[QStringLiteral("window")].toString()));
        palette.setColor(QPalette::WindowText, QColor(o[QStringLiteral("windowText")].toString()));
        w->setPalette(palette);
    }
    w->setAutoFillBackground(o[QStringLiteral("autoFill")].toBool());

    if (auto* label = qobject_cast<QLabel*>(w)) {
        // A QLabel shows either a picture or a text, and setting one drops the other, so the text
        // is not set when there is a picture.
        if (o.contains(QStringLiteral("picture"))) {
            label->setPixmap(QPixmap(o[QStringLiteral("picture")].toString()));
            label->setScaledContents(o[QStringLiteral("scaled")].toBool());
        } else {
            label->setText(text);
            label->setWordWrap(o[QStringLiteral("wordWrap")].toBool());
            label->setAlignment(Qt::Alignment::fromInt(o[QStringLiteral("alignment")].toInt()));
            if (o[QStringLiteral("plain")].toBool())
                label->setTextFormat(Qt::PlainText);
        }
        label->setFrameShape(static_cast<QFrame::Shape>(o[QStringLiteral("frameShape")].toInt()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
        if (o.contains(QStringLiteral("checked"))) {
            // Must come before setChecked, which has no effect on a button that is not checkable,
            // as a push button is by default.
            button->setCheckable(true);
            button->setChecked(o[QStringLiteral("checked")].toBool());
        }
        if (auto* push = qobject_cast<QPushButton*>(w)) {
            push->setAutoDefault(o[QStringLiteral("autoDefault")].toBool());
            push->setDefault(o[QStringLiteral("default")].toBool());
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->setPlainText(text);
        plain->setReadOnly(o[QStringLiteral("readOnly")].toBool());
        if (o[QStringLiteral("barOn")].toBool())
            plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        rich->setPlainText(text);
    } else if (auto* bar = qobject_cast<QScrollBar*>(w)) {
        const QJsonArray range = o[QStringLiteral("range")].toArray();
        bar->setOrientation(o[QStringLiteral("vertical")].toBool() ? Qt::Vertical : Qt::Horizontal);
        // The range goes before the value, which Qt clamps to it. With the default range of 0 to
        // 99, a value of 200 set first would end up as 99.
        bar->setRange(range.at(0).toInt(), range.at(1).toInt());
        bar->setValue(range.at(2).toInt());
        bar->setPageStep(range.at(3).toInt());
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        // Each of the style's pictures is asked for once per list, as a list that shows them does.
        QHash<int, QIcon> standard;
        for (const QJsonValue& item : o[QStringLiteral("items")].toArray()) {
            if (!item.isObject()) {
                list->addItem(item.toString());
                continue;
            }
            const QJsonObject entry = item.toObject();
            QIcon icon;
            if (entry.contains(QStringLiteral("standardIcon"))) {
                const int which = entry[QStringLiteral("standardIcon")].toInt();
                // Looks up the number first and asks the style only on a miss, so ten folder items
                // cost one request and share one icon.
                auto found = standard.find(which);
                if (found == standard.end())
                    found =
                        standard.insert(which, list->style()->standardIcon(static_cast<QStyle::StandardPixmap>(which)));
                icon = *found;
            } else {
                icon = QIcon(QPixmap(entry[QStringLiteral("icon")].toString()));
            }
            // Constructing the item with the list appends it and hands it over to the list, which
            // deletes it.
            new QListWidgetItem(icon, entry[QStringLiteral("text")].toString(), list);
        }
        // Has to follow the loop, as a row can be made current only once it exists. A stored -1
        // leaves no row current.
        list->setCurrentRow(o[QStringLiteral("current")].toInt());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        for (const QJsonValue& item : o[QStringLiteral("items")].toArray())
            combo->addItem(item.toString());
        // Adding the first entry to an empty combo box selects it, so the stored index is set
        // afterwards; -1 clears the selection again.
        combo->setCurrentIndex(o[QStringLiteral("current")].toInt());
    } else if (auto* frame = qobject_cast<QFrame*>(w)) {
        frame->setFrameShape(static_cast<QFrame::Shape>(o[QStringLiteral("frameShape")].toInt()));
    }
    if (o[QStringLiteral("disabled")].toBool())
        w->setEnabled(false);

    // The children come in dumped order, which restores their stacking, and each is created with
    // this widget as its parent and owner.
    for (const QJsonValue& child : o[QStringLiteral("children")].toArray())
        build(child.toObject(), w);

    if (parent) {
        w->setGeometry(geometry);
        // An explicit hide keeps the child hidden when its window is shown later; without it, show
        // would bring the child up too.
        if (o[QStringLiteral("hidden")].toBool())
            w->hide();
    } else {
        // setFixedSize also resizes the window, so no separate resize is needed in that case.
        if (o[QStringLiteral("fixed")].toBool())
            w->setFixedSize(geometry.size());
        else
            w->resize(geometry.size());
        w->move(geometry.topLeft());
    }
    return w;
}

// Ends the process if the file cannot be opened, so callers need no error path. Content that is
// not a JSON array gives an empty array, hence no windows.
QJsonArray readWindows(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the widget tree %s\n", qPrintable(file));
        std::exit(1);
    }
    return QJsonDocument::fromJson(in.readAll()).array();
}

// Counts the widget itself plus everything under it: a window with a frame that holds two labels
// gives 1 + (1 + 2) = 4. Labels taken from a picture box count as widgets, as they are stored like
// any other child.
int count(const QJsonObject& o)
{
    int n = 1;
    for (const QJsonValue& child : o[QStringLiteral("children")].toArray())
        n += count(child.toObject());
    return n;
}

} // namespace

// The pictures are saved during the walk, before the JSON is written. If one of them failed, the
// test stops ahead of open, and an existing JSON file is not truncated.
bool dumpWidgetTree(const std::vector<QWidget*>& windows, const QString& file)
{
    Dumper dumper(file);
    QJsonArray array;
    for (const QWidget* window : windows)
        array.append(dumper.widget(window));
    QFile out(file);
    return dumper.ok() && out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(array).toJson()) > 0;
}

QJsonArray readWidgetTree(const QString& file)
{
    return readWindows(file);
}

std::vector<std::unique_ptr<QWidget>> buildWidgetTree(const QString& file)
{
    return buildWidgetTree(readWindows(file));
}

// Only the windows are held by unique_ptr; their child widgets belong to them through Qt's parent
// link and go when the window is deleted.
std::vector<std::unique_ptr<QWidget>> buildWidgetTree(const QJsonArray& tree)
{
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const QJsonValue& window : tree)
        windows.emplace_back(build(window.toObject(), nullptr));
    return windows;
}

// The returned pointers are borrowed: they stay valid only while the owners in `windows` live.
std::vector<QWidget*> showAll(const std::vector<std::unique_ptr<QWidget>>& windows)
{
    std::vector<QWidget*> shown;
    for (const auto& window : windows) {
        window->show();
        shown.push_back(window.get());
    }
    return shown;
}

// Reads the file anew and counts its entries without building a widget, so it can be called
// outside a timed loop for the figure alone.
int treeWidgetCount(const QString& file)
{
    int n = 0;
    for (const QJsonValue& window : readWindows(file))
        n += count(window.toObject());
    return n;
}

} // namespace quillora::bench
