/*
 * Stands in for the user and the machine, so tests of dialogs and files run unattended. The
 * scripted classes hook themselves into the platform layer while they live, answer from queues
 * filled beforehand, and fail the test for a box too many as well as an answer left over. The
 * program folder points two environment variables at a temporary folder and reloads the platform
 * layer after every change, since path conversion depends on them. The remaining functions probe
 * what the system enforces, settle pending events, and search a window's widgets for keys, tab
 * stops and controls.
 */
#include "TestSupport.h"

#include "platform/Paths.h"

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QTabBar>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>

// Google Test finds this through argument-dependent lookup, so it has to stay in QString's own
// namespace, the global one.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace quillora::testing {

using platform::Answer;
using platform::Buttons;

ScriptedBoxes::ScriptedBoxes()
{
    platform::setBoxes(this);
}

ScriptedBoxes::~ScriptedBoxes()
{
    // The hook is cleared, not handed back to an earlier object: with two of these alive, the end
    // of one leaves no boxes installed for the other.
    platform::setBoxes(nullptr);
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " queued box answer(s) were never asked for";
    EXPECT_TRUE(inputs_.empty()) << inputs_.size() << " queued input answer(s) were never asked for";
}

std::vector<ShownBox> ScriptedBoxes::take()
{
    // The swap empties the record, so a second call returns just the boxes shown since the first.
    std::vector<ShownBox> out;
    out.swap(shown_);
    return out;
}

Answer ScriptedBoxes::message(QWidget*, const QString& text, const QString& caption, platform::Icon icon,
                              Buttons buttons)
{
    // Recorded before the queue is looked at, so a box nobody expected still turns up in take().
    shown_.push_back({text, caption, icon, buttons, false, {}});
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message box: \"" << text.toStdString() << "\" (" << caption.toStdString() << ")";
        // The test goes on after the failure, so the caller needs an answer its buttons allow: Ok
        // for a lone Ok, otherwise No.
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<QString> ScriptedBoxes::input(QWidget*, const QString& prompt, const QString& title,
                                            const QString& preset)
{
    shown_.push_back({prompt, title, platform::Icon::None, Buttons::Ok, true, preset});
    if (inputs_.empty()) {
        ADD_FAILURE() << "unexpected input box: \"" << prompt.toStdString() << "\"";
        return std::nullopt;
    }
    // Taken apart rather than copied: GCC's optimiser misreads a copied optional<QString> as uninitialised.
    const bool given = inputs_.front().has_value();
    const QString text = inputs_.front().value_or(QString());
    inputs_.pop_front();
    // A queued nullopt plays a dismissed box, which differs from a queued empty text: that one
    // comes back as an answer.
    if (!given)
        return std::nullopt;
    return text;
}

ScriptedModal::ScriptedModal()
{
    platform::setModalRunner(this);
}

ScriptedModal::~ScriptedModal()
{
    platform::setModalRunner(nullptr);
    EXPECT_TRUE(scripts_.empty()) << scripts_.size() << " queued modal script(s) were never run";
}

int ScriptedModal::run(QDialog& dialog)
{
    ++shownCount_;
    // A script that neither accepts nor rejects then yields 0, the value of QDialog::Rejected,
    // whatever an earlier run left in the dialog.
    dialog.setResult(0);
    // A native file dialog is no widget a script can work on (and on Windows it blocks): Qt's own stands in.
    if (auto* files = qobject_cast<QFileDialog*>(&dialog))
        files->setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QCoreApplication::processEvents();
    if (scripts_.empty()) {
        ADD_FAILURE() << "unexpected modal dialog: " << dialog.windowTitle().toStdString();
        dialog.reject();
    } else {
        // The script leaves the queue before it runs, because it may open another modal dialog;
        // that nested run must find the next script at the front, not this one again.
        Script script = std::move(scripts_.front());
        scripts_.pop_front();
        script(dialog);
    }
    if (dialog.isVisible())
        dialog.hide();
    return dialog.result();
}

ProgramFolder::ProgramFolder(const QString& drives)
    : oldFolder_(qgetenv("QUILLORA_FOLDER")), oldDrives_(qgetenv("QUILLORA_DRIVES"))
{
    // Both variables must be in place before the reload below. In drives, "%1" stands for the
    // temporary folder: "Q=%1/cd" becomes "Q=" followed by that folder and "/cd".
    qputenv("QUILLORA_FOLDER", dir_.path().toLocal8Bit());
    if (drives.isEmpty())
        qunsetenv("QUILLORA_DRIVES");
    else
        qputenv("QUILLORA_DRIVES", QString(drives).replace(QStringLiteral("%1"), dir_.path()).toLocal8Bit());
    platform::reloadEnvironment();
}

ProgramFolder::~ProgramFolder()
{
    // Null means the variable was not set at all, so it is unset again instead of being left
    // behind empty.
    if (oldFolder_.isNull())
        qunsetenv("QUILLORA_FOLDER");
    else
        qputenv("QUILLORA_FOLDER", oldFolder_);
    if (oldDrives_.isNull())
        qunsetenv("QUILLORA_DRIVES");
    else
        qputenv("QUILLORA_DRIVES", oldDrives_);
    platform::reloadEnvironment();
}

QString ProgramFolder::windowsPath() const
{
    return platform::toWindowsPath(dir_.path());
}

QString ProgramFolder::path(const QString& name) const
{
    return platform::joinPath(windowsPath(), name);
}

void ProgramFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = dir_.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT leaves this function alone; the calling test runs on, already marked as
    // failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray ProgramFolder::read(const QString& name) const
{
    QFile f(dir_.filePath(name));
    // A file that can't be opened reads like an empty one; exists() tells the two apart.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool ProgramFolder::exists(const QString& name) const
{
    return QFileInfo::exists(dir_.filePath(name));
}

void ProgramFolder::writeBitmap(const QString& name, int width, int height) const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    const QString path = dir_.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(image.save(path, "BMP")) << path.toStdString();
}

bool driveTableInUse()
{
    // Probed once per process. The answer is yes when Q:\x resolves to x inside the probe folder,
    // which shows that the drive list given in the environment is obeyed.
    static const bool inUse = [] {
        QTemporaryDir probe;
        const QString drives = QStringLiteral("Q=") + probe.path();
        ProgramFolder folder(drives);
        return platform::toHostPath(QStringLiteral("Q:\\x")) == probe.path() + QStringLiteral("/x");
    }();
    return inUse;
}

bool readOnlyFoldersRefuseWrites()
{
    static const bool refuse = [] {
        QTemporaryDir probe;
        const QString locked = probe.filePath(QStringLiteral("locked"));
        QDir().mkpath(locked);
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        QFile file(locked + QStringLiteral("/probe"));
        // Opening succeeds despite the missing write permission when the tests run as root, for
        // instance, and the result is then false.
        const bool refused = !file.open(QIODevice::WriteOnly);
        file.close();
        file.remove();
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return refused;
    }();
    return refuse;
}

QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(QUILLORA_FIXTURES) + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name.toStdString();
        return {};
    }
    return f.readAll();
}

void settle()
{
    // processEvents() alone can leave deleteLater() objects waiting, so those are delivered
    // explicitly. A deletion requested while round one handles events is carried out at the start
    // of round two; three rounds cover short chains, not endless ones.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

namespace {

// The letter or digit after a lone "&" ("&&" is an ampersand shown), lower-cased; a null QChar when there is
// none ("(&)" in prose is no key).
QChar accessKey(const QString& text)
{
    // The first lone "&" decides and the search ends there: "R&&D &Log" gives l, "R&&D" gives
    // null. Stopping one short of the end keeps at(i + 1) in range, so a trailing "&" is no key.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return text.at(i + 1).isLetterOrNumber() ? text.at(i + 1).toLower() : QChar();
    }
    return {};
}

} // namespace

QStringList accessKeyFaults(const QWidget* window)
{
    QStringList faults;
    QMap<QChar, QStringList> owners; // each key and the controls it reaches, as "Type \"text\""
    const auto own = [&](const QString& text, const QString& who) {
        if (const QChar key = accessKey(text); !key.isNull())
            owners[key] << QStringLiteral("%1 \"%2\"").arg(who, text);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Child dialogs are skipped because their keys work in their own window. isVisibleTo()
        // asks whether a widget would show along with the window, so the window itself may still
        // be hidden.
        if (w->window() != window || !w->isVisibleTo(window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
                continue; // no access key in rich text
            // Checked ahead of the buddy, so that a plain caption without a key is not reported
            // for lacking one.
            if (accessKey(label->text()).isNull())
                continue;
            if (!label->buddy())
                faults << QStringLiteral("label \"%1\" has an access key but no buddy").arg(label->text());
            else
                own(label->text(), QStringLiteral("label"));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            own(button->text(), QString::fromLatin1(button->metaObject()->className()));
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            own(box->title(), QStringLiteral("QGroupBox"));
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* action : bar->actions())
                if (action->isVisible())
                    own(action->text(), QStringLiteral("menu"));
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    own(tabs->tabText(i), QStringLiteral("tab"));
        }
    }
    // With a button "&Guide" and a menu "&Go", g has two owners and gives one fault. The map is
    // sorted, so these faults come in key order, after those about buddies.
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it.value().size() > 1)
            faults << QStringLiteral("Alt+%1 is shared by %2")
                          .arg(it.key().toUpper(), it.value().join(QStringLiteral(", ")));
    return faults;
}

QWidget* nextTabStop(QWidget* from)
{
    // The focus chain is a ring, so coming back to the start means that no other widget can take
    // Tab; the starting widget itself is never returned.
    for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(from->window()) && w->isEnabled())
            return w;
    return nullptr;
}

} // namespace quillora::testing

namespace quillora::testing {

QWidget* findControl(const QWidget* window, const char* typeName, const QString& name,
                     const std::function<bool(QWidget*)>& isKind)
{
    if (window == nullptr) {
        ADD_FAILURE() << "no window to find " << typeName << " \"" << name.toStdString() << "\" in";
        return nullptr;
    }
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    auto first = [&](auto&& matches) -> QWidget* {
        for (QWidget* w : all)
            if (isKind(w) && matches(w))
                return w;
        return nullptr;
    };
    // "&&" is parked as a control character while the lone "&" marks are removed, then restored as
    // "&": "R&&D &Log" becomes "R&D Log".
    auto plain = [](QString text) {
        return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    };
    // Each pass covers the whole window before the next begins, so an object name anywhere wins
    // over an accessible name, and that over a visible text. Within a pass the first match is
    // taken and duplicates go unnoticed.
    QWidget* found = first([&](QWidget* w) { return w->objectName() == name; });
    if (!found)
        found = first([&](QWidget* w) { return w->accessibleName() == name; });
    if (!found)
        found = first([&](QWidget* w) {
            const QVariant text = w->property("text");
            // Without isValid(), a widget that has no text property would read as empty and match
            // an empty name.
            return text.isValid() && plain(text.toString()) == plain(name);
        });
    if (!found)
        ADD_FAILURE() << "no " << typeName << " named \"" << name.toStdString() << "\" in "
                      << window->objectName().toStdString();
    return found;
}

} // namespace quillora::testing
