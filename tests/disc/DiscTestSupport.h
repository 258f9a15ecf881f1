#pragma once
// What the quildisc tests share: a CD folder built in a temporary folder, runs of the real quildisc
// program, and xorriso asked directly what an image holds.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

void PrintTo(const QString& text, std::ostream* out);

namespace quillora::testing {

struct TestButton {
    QString caption;
    QString command;
};

// The bytes of a menu file as the editor writes it.
QByteArray menuFile(const QString& caption, const QString& bitmap, const std::vector<TestButton>& buttons);
// A small bitmap the menu program can show.
QByteArray bitmapFile();
// Writes a file at this host path, the folders on the way made; a failure fails the test.
void put(const QString& path, const QByteArray& bytes);

// A CD folder in a fresh temporary folder: cd/ becomes the disc, images go beside it.
class CdFolder {
public:
    CdFolder();
    QString root() const { return dir_.filePath(QStringLiteral("cd")); }
    QString image(const QString& name = QStringLiteral("disc.iso")) const { return dir_.filePath(name); }
    QString outside() const { return dir_.path(); }
    void write(const QString& path, const QByteArray& bytes) const; // path from the CD's root, folders made
    // The small CD every test starts from: a program folder Quillora/ with a main menu, a sub-menu and a
    // title bitmap, stand-ins for the menu program and its icon,
    // a document in docs/.
    void writeStandard() const;
    // Every entry below the CD's root ("docs/guide.txt"), and the files beside the images.
    QStringList tree() const;
    QStringList besideImages() const;

private:
    QTemporaryDir dir_;
};

struct ProgramRun {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// The quildisc program with these arguments; setUp runs in the child before it starts, which gets these
// variables in its environment as well.
ProgramRun runQuildisc(const QStringList& arguments, const std::function<void()>& setUp = {},
                       const std::vector<std::pair<QString, QString>>& variables = {});

// The variables that preload the fault shim (tests/support/unix/FaultShim.c) into a program, with these of its
// own; empty where the build has none.
std::vector<std::pair<QString, QString>> withFaultShim(std::vector<std::pair<QString, QString>> variables);

// What xorriso itself finds in an image: the paths of one tree ("/" between names, no leading "/").
QStringList imagePaths(const QString& image, bool joliet);
// The bytes of one file of the image, extracted by xorriso.
QByteArray imageFile(const QString& image, const QString& path);
// The volume id xorriso reads from the image.
QString imageVolumeId(const QString& image);

} // namespace quillora::testing
