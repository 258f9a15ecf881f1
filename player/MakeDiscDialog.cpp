/*
 * Collects the options for a disc image, builds it on a worker thread and shows progress and
 * report. startBuild copies the fields into DiscOptions, locks them and starts the worker; its
 * progress is queued to showProgress, and the thread's finished signal leads to showReport, which
 * unlocks the fields. A non-null buildThread_ means a build is running, and decides whether Cancel
 * stops the build or closes the dialog. stop_ is the one member the builder is given a pointer to:
 * the window sets it to ask for an end.
 */
#include "player/MakeDiscDialog.h"

#include "disc/ReportText.h"
#include "platform/CodePages.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>
#include <iterator>
#include <memory>

namespace quillora::player {

namespace {

QString phaseName(const QString& step)
{
    if (step == QLatin1String("writing"))
        return QStringLiteral("Writing the image");
    if (step == QLatin1String("verifying"))
        return QStringLiteral("Verifying the image");
    // Covers "checking" and also a step with a name not known here.
    return QStringLiteral("Checking the folder");
}

} // namespace

MakeDiscDialog::MakeDiscDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MakeDiscDialog"));
    setWindowTitle(QStringLiteral("Make Disc Image"));
    const QString folder = platform::programFolder();
    // The CD folder is the root of the drive the program folder is on. cleanPath drops a trailing
    // slash, without which QFileInfo would find no last name to call the image after.
    cdFolder_ = QDir::cleanPath(platform::toHostPath(folder.left(1) + QStringLiteral(":\\")));

    const auto named = [](QWidget* widget, const char* objectName, const QString& accessible) {
        widget->setObjectName(QLatin1String(objectName));
        widget->setAccessibleName(accessible);
    };
    imageBox_ = new QLineEdit(this);
    named(imageBox_, "ImageBox", QStringLiteral("Image"));
    // Beside the CD folder, never inside it: an image in the folder would go onto the next disc.
    const QFileInfo cd(cdFolder_);
    // /srv/cd-image gives /srv/cd-image.iso. The root of a file system has no last name, so "disc"
    // stands in.
    imageBox_->setText(
        QDir(cd.absolutePath())
            .filePath((cd.fileName().isEmpty() ? QStringLiteral("disc") : cd.fileName()) + QStringLiteral(".iso")));
    labelBox_ = new QLineEdit(this);
    named(labelBox_, "LabelBox", QStringLiteral("Label"));
    labelBox_->setPlaceholderText(QStringLiteral("from the main menu's window caption"));
    autorunBox_ = new QCheckBox(QStringLiteral("Write &Autorun.inf when the folder has none"), this);
    named(autorunBox_, "AutorunBox", QStringLiteral("Write Autorun.inf when the folder has none"));
    checksumsBox_ = new QCheckBox(QStringLiteral("Add SHA256S&UMS at the disc's root"), this);
    named(checksumsBox_, "ChecksumsBox", QStringLiteral("Add SHA256SUMS at the disc's root"));
    menuProgramBox_ = new QLineEdit(this);
    named(menuProgramBox_, "MenuProgramBox", QStringLiteral("Menu program"));
    menuProgramBox_->setPlaceholderText(QStringLiteral("the kit's own Quillora.exe"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Image:"), imageBox_);
    form->addRow(QStringLiteral("&Label:"), labelBox_);
    form->addRow(QStringLiteral("Menu &program:"), menuProgramBox_);
    form->addRow(autorunBox_);
    form->addRow(checksumsBox_);

    // The status lines have no accessible name of their own: their text is what a screen reader says.
    phaseLabel_ = new QLabel(this);
    phaseLabel_->setObjectName(QStringLiteral("PhaseLabel"));
    progressBar_ = new QProgressBar(this);
    named(progressBar_, "ProgressBar", QStringLiteral("Progress"));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    speedLabel_ = new QLabel(this);
    speedLabel_->setObjectName(QStringLiteral("SpeedLabel"));
    reportBox_ = new QPlainTextEdit(this);
    named(reportBox_, "ReportBox", QStringLiteral("Report"));
    reportBox_->setReadOnly(true);
    reportBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* reportLabel = new QLabel(QStringLiteral("&Report:"), this);
    reportLabel->setBuddy(reportBox_);

    makeButton_ = new QPushButton(QStringLiteral("&Make"), this);
    named(makeButton_, "MakeButton", QStringLiteral("Make"));
    makeButton_->setDefault(true);
    showFolderButton_ = new QPushButton(QStringLiteral("Show in &Folder"), this);
    named(showFolderButton_, "ShowInFolderButton", QStringLiteral("Show in Folder"));
    showFolderButton_->setEnabled(false);
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    named(cancelButton_, "CancelButton", QStringLiteral("Cancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showFolderButton_);
    buttons->addStretch(1);
    buttons->addWidget(makeButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(phaseLabel_);
    layout->addWidget(progressBar_);
    layout->addWidget(speedLabel_);
    layout->addWidget(reportLabel);
    layout->addWidget(reportBox_, 1);
    layout->addLayout(buttons);

    // Tab goes as the eye does: the fields top to bottom, the report, then the buttons left to right.
    QWidget* order[] = {imageBox_,  labelBox_,         menuProgramBox_, autorunBox_,  checksumsBox_,
                        reportBox_, showFolderButton_, makeButton_,     cancelButton_};
    // Each call links one widget to the next, so the pairs must run in order. Left alone, Tab
    // would follow creation order and reach the menu program after the two check boxes, though it
    // stands above them.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // After a build Close is the default; a changed option makes Make the default again.
    const auto makeIsDefault = [this] { makeButton_->setDefault(true); };
    // textEdited reports typing, not text set by the program.
    for (QLineEdit* box : {imageBox_, labelBox_, menuProgramBox_})
        connect(box, &QLineEdit::textEdited, this, makeIsDefault);
    for (QCheckBox* box : {autorunBox_, checksumsBox_})
        connect(box, &QCheckBox::toggled, this, makeIsDefault);

    connect(makeButton_, &QPushButton::clicked, this, [this] { startBuild(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    connect(showFolderButton_, &QPushButton::clicked, this, [this] { showInFolder(); });
    resize(640, 420);
}

MakeDiscDialog::~MakeDiscDialog()
{
    // The worker uses this for its progress calls and reads stop_, so it must end before the
    // members go. The flag is set before the wait, so that the builder is asked to stop and not
    // just waited for. Progress calls still queued are dropped by Qt with the dialog.
    if (buildThread_) {
        stop_ = true;
        buildThread_->wait();
        delete buildThread_;
    }
}

void MakeDiscDialog::reject()
{
    // While building, Cancel (and Escape, and the close box) stops the build; its report says so.
    if (buildThread_) {
        stop_ = true;
        platform::showStatus(phaseLabel_, QStringLiteral("Cancelling\u2026"));
        // The dialog stays open until showReport has shown how the build ended; with buildThread_
        // null again, the next press closes it.
        return;
    }
    QDialog::reject();
}

void MakeDiscDialog::startBuild()
{
    disc::DiscOptions options;
    options.cdFolder = cdFolder_;
    options.image = imageBox_->text().trimmed();
    options.menuFolder = platform::toHostPath(platform::programFolder());
    options.label = labelBox_->text().trimmed();
    options.autorun = autorunBox_->isChecked();
    options.checksums = checksumsBox_->isChecked();
    options.menuProgram = menuProgramBox_->text().trimmed();
    options.kitMenuProgram = kitMenuProgram_;
    // A pointer, so the copies of options made below all refer to the one object
    // platformCodePage() returns.
    options.codePage = &platform::platformCodePage();
    options.codePageSource = qEnvironmentVariableIsEmpty("QUILLORA_CODEPAGE") ? menudef::CodePageSource::System
                                                                              : menudef::CodePageSource::Setting;
    // The options are already taken, so an edit now would not reach this build, and a second Make
    // would overwrite buildThread_ while its thread runs. The casts give the braced list one
    // element type.
    for (QWidget* field : {static_cast<QWidget*>(imageBox_), static_cast<QWidget*>(labelBox_),
                           static_cast<QWidget*>(autorunBox_), static_cast<QWidget*>(checksumsBox_),
                           static_cast<QWidget*>(menuProgramBox_), static_cast<QWidget*>(makeButton_)})
        field->setEnabled(false);
    showFolderButton_->setEnabled(false);
    cancelButton_->setText(QStringLiteral("&Cancel"));
    cancelButton_->setAccessibleName(QStringLiteral("Cancel"));
    // The focus was on a field or Make, now disabled: Cancel is what a build leaves to press.
    cancelButton_->setFocus(Qt::OtherFocusReason);
    reportBox_->clear();
    imageMade_.clear();
    // Reset before the worker starts: a flag left from a cancelled build would stop the new one.
    stop_ = false;
    // Shows the first step at once, while buildThread_ is still null; this is why showProgress
    // lets "checking" through without a thread. -1 means no percentage is known.
    showProgress(QStringLiteral("checking"), -1, 0);

    auto report = std::make_shared<disc::DiscReport>();
    // The builder lives wholly in the worker, with its own copy of the options. The report is
    // shared with the finished handler, which reads it after run() has ended.
    buildThread_ = QThread::create([this, options, report] {
        disc::DiscBuilder builder(options);
        builder.onProgress([this](const QString& step, double percent, double speed) {
            // Called on the worker thread, so the values are copied and queued to the window's
            // thread, which owns the widgets; the build does not wait for them to be drawn.
            QMetaObject::invokeMethod(
                this, [this, step, percent, speed] { showProgress(step, percent, speed); }, Qt::QueuedConnection);
        });
        builder.setStopFlag(&stop_);
        *report = builder.run();
    });
    // Runs in the window's thread. buildThread_ is cleared before showReport emits built(), so
    // that a listener may already close the dialog, and a progress call still in the queue is
    // recognised as late.
    connect(buildThread_, &QThread::finished, this, [this, report, options] {
        buildThread_->deleteLater();
        buildThread_ = nullptr;
        showReport(*report, options);
    });
    buildThread_->start();
}

void MakeDiscDialog::showProgress(const QString& step, double percent, double bytesPerSecond)
{
    if (!buildThread_ && step != QLatin1String("checking"))
        return; // a last step's report that came after the build's end
    // A new step restarts the clock, so the time left is reckoned from that step's own pace. While
    // a build is being cancelled the label keeps saying so, whatever step comes.
    if (step != phase_) {
        phase_ = step;
        phaseClock_.start();
        if (!stop_)
            platform::showStatus(phaseLabel_, phaseName(step) + QStringLiteral("\u2026"));
    }
    emit progressed(phaseName(step), percent < 0 ? -1 : static_cast<int>(percent));
    // Without a percentage the bar stands at 0 with the step's name in it, and no speed is shown.
    if (percent < 0) {
        progressBar_->setValue(0);
        progressBar_->setFormat(phaseName(step));
        speedLabel_->clear();
        return;
    }
    // arg fills %1 and leaves %p for the bar, which puts its percentage there: "Verifying the
    // image: 42%".
    progressBar_->setFormat(QStringLiteral("%1: %p%").arg(phaseName(step)));
    progressBar_->setValue(static_cast<int>(percent));
    // Decimal megabytes: 12,345,678 bytes a second reads "12.3 MB/s".
    QString speed = QStringLiteral("%1 MB/s").arg(bytesPerSecond / 1e6, 0, 'f', 1);
    // Assumes the rest goes at the pace so far: 30,000 ms for 25 percent gives 30,000 * 75 / 25 /
    // 1000, about 90 s left. At 0 the division has no answer, and at 100 nothing is left to tell.
    if (percent > 0 && percent < 100) {
        const qint64 left = static_cast<qint64>(phaseClock_.elapsed() * (100 - percent) / percent / 1000);
        speed += QStringLiteral(", about %1 s left").arg(left);
    }
    speedLabel_->setText(speed);
}

void MakeDiscDialog::showReport(const disc::DiscReport& report, const disc::DiscOptions& options)
{
    for (QWidget* field : {static_cast<QWidget*>(imageBox_), static_cast<QWidget*>(labelBox_),
                           static_cast<QWidget*>(autorunBox_), static_cast<QWidget*>(checksumsBox_),
                           static_cast<QWidget*>(menuProgramBox_), static_cast<QWidget*>(makeButton_)})
        field->setEnabled(true);
    // A build may end while still checking; without this the next one's "checking" would not count
    // as a new step, and neither its label nor its clock would be set.
    phase_.clear();
    // quildisc's own lines; a usage error is its one line, as quildisc says it.
    const QStringList lines = report.status == disc::DiscReport::Status::Usage
                                  ? QStringList{QStringLiteral("quildisc: %1").arg(report.usageError)}
                                  : disc::reportLines(report, options.cdFolder, options.image, false);
    reportBox_->setPlainText(lines.join(QLatin1Char('\n')));
    const bool done = report.written && report.status == disc::DiscReport::Status::Done;
    // Made absolute now, so that a relative name still leads to the same place when Show in Folder
    // is pressed later.
    if (report.written)
        imageMade_ = QFileInfo(options.image).absoluteFilePath();
    showFolderButton_->setEnabled(report.written);
    progressBar_->setValue(done ? 100 : 0);
    progressBar_->setFormat(QStringLiteral("%p%"));
    speedLabel_->clear();
    platform::showStatus(phaseLabel_, done    ? QStringLiteral("Done: the image is written and verified.")
                                      : stop_ ? QStringLiteral("Cancelled: no image was written.")
                                              : QStringLiteral("No image was made: see the report."));
    cancelButton_->setText(QStringLiteral("&Close"));
    cancelButton_->setAccessibleName(QStringLiteral("Close"));
    // Enter now closes rather than building the same image again over the one just made.
    cancelButton_->setDefault(true);
    // Moves the focus if it is on Cancel, nowhere, or on something disabled; someone reading the
    // report keeps their place.
    if (cancelButton_->hasFocus() || !focusWidget() || !focusWidget()->isEnabled())
        cancelButton_->setFocus(Qt::OtherFocusReason);
    // Comes last, when fields, buttons and report already show the end of the build.
    emit built();
}

void MakeDiscDialog::showInFolder()
{
    // Opens the folder that holds the image, not the image. startBuild empties the name, so an
    // earlier image is not offered after a later build that wrote none.
    if (!imageMade_.isEmpty())
        platform::openWithDesktop(QUrl::fromLocalFile(QFileInfo(imageMade_).absolutePath()));
}

} // namespace quillora::player
