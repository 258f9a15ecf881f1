#pragma once
// "Make Disc Image": quildisc's build of the CD folder played, with its options and their defaults, then one
// progress over the whole build (checking, writing, verifying) that can be cancelled, and the report as quildisc
// gives it. The disc library runs in a worker thread: its progress and its stop flag are there to be used, and
// the report comes back typed rather than parsed from a child's output.

#include "disc/DiscBuilder.h"

#include "disc/StopFlag.h"
#include <QDialog>
#include <QElapsedTimer>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;

namespace quillora::player {

class MakeDiscDialog : public QDialog {
    Q_OBJECT
public:
    explicit MakeDiscDialog(QWidget* parent);
    ~MakeDiscDialog() override;

    bool building() const { return buildThread_ != nullptr; }
    // The folder that becomes the disc's root: the program folder's drive.
    QString cdFolder() const { return cdFolder_; }
    // Where the menu program comes from when the folder has none; empty: the kit's own, beside Quilplay.
    void setKitMenuProgram(const QString& path) { kitMenuProgram_ = path; }

signals:
    void built(); // the build ended, done, failed or cancelled, and its report is shown
    // Each step of the build shown: its phase ("Writing the image") and percent, -1 when unknown.
    void progressed(const QString& phase, int percent);

protected:
    void reject() override;

private:
    void startBuild();
    void showProgress(const QString& step, double percent, double bytesPerSecond);
    void showReport(const disc::DiscReport& report, const disc::DiscOptions& options);
    void showInFolder();

    QLineEdit* imageBox_ = nullptr;
    QLineEdit* labelBox_ = nullptr;
    QCheckBox* autorunBox_ = nullptr;
    QCheckBox* checksumsBox_ = nullptr;
    QLineEdit* menuProgramBox_ = nullptr;
    QLabel* phaseLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    QPlainTextEdit* reportBox_ = nullptr;
    QPushButton* makeButton_ = nullptr;
    QPushButton* showFolderButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    QString cdFolder_;
    QString kitMenuProgram_;
    QString imageMade_;
    QString phase_;
    QElapsedTimer phaseClock_;
    QThread* buildThread_ = nullptr;
    disc::StopFlag stop_{false};
};

} // namespace quillora::player
