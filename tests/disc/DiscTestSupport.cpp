/*
 * Builds CD folders on disk, runs the real quildisc program on them and asks xorriso what an image
 * holds, so that tests compare the program's work with an independent reading. A test fills a
 * CdFolder through put, passes its paths to runQuildisc and then checks the exit code, the output,
 * the folder or the image. The image readers start a new xorriso process at each call and share no
 * state. Listings come back sorted, so tests can compare them directly.
 */
#include "DiscTestSupport.h"

#include "menudef/MenuFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <string>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in QString's own global
// namespace. Without it a failed comparison would print the string as a list of QChar values.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace quillora::testing {

// Only the caption, the bitmap and the buttons vary between tests; the other fields are the same
// in each menu, which keeps the bytes reproducible.
QByteArray menuFile(const QString& caption, const QString& bitmap, const std::vector<TestButton>& buttons)
{
    menudef::MenuLines menu;
    menu.caption = caption.toStdString();
    menu.bitmap = bitmap.toStdString();
    // Moved in from whole strings: GCC 12 at -O2 sees a false overlap (-Wrestrict) in the inlined copy of a
    // short literal into a string (its bug 105329).
    using std::string;
    menu.gap = string("4");
    menu.frameDelay = string("20");
    menu.animationStyle = string("0");
    menu.expiryYear = string("-1");
    menu.expiryMonth = string("-1");
    menu.expiryDay = string("-1");
    for (const TestButton& b : buttons)
        menu.buttons.push_back({b.caption.toStdString(), "25", b.command.toStdString(), "", "0"});
    return QByteArray::fromStdString(menudef::writeMenu(menu, "Quillora Menu Editor").value());
}

// The numbers in the headers depend on each other: a larger picture needs new sizes here as well
// as more pixel bytes.
QByteArray bitmapFile()
{
    // One white pixel, 24 bits: the file header, the information header, one padded row.
    const auto le = [](QByteArray& out, quint32 value, int bytes) {
        // Lowest byte first, as the bitmap format wants on any host: 58 in four bytes becomes 3A
        // 00 00 00.
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    QByteArray bmp("BM");
    // The whole file is 58 bytes: 14 of file header, 40 of information header and 4 of pixels. The
    // pixels therefore start at 54, the third number written here.
    le(bmp, 58, 4);
    le(bmp, 0, 4);
    le(bmp, 54, 4);
    // The first element spells out std::pair so that the list's type can be deduced; the braces
    // after it follow that type. The widths add up to the 40 bytes that the first value announces.
    for (const auto& [value, bytes] : {std::pair{40u, 4},
                                       {1u, 4},
                                       {1u, 4},
                                       {1u, 2},
                                       {24u, 2},
                                       {0u, 4},
                                       {4u, 4},
                                       {2835u, 4},
                                       {2835u, 4},
                                       {0u, 4},
                                       {0u, 4}})
        le(bmp, value, bytes);
    // Rows are padded to a multiple of four bytes, so three colour bytes take one zero. The length
    // is given because the zero would otherwise end the literal.
    bmp += QByteArray("\xFF\xFF\xFF\0", 4);
    return bmp;
}

// The folder is made at once, so root() exists even for a test that writes nothing into it.
CdFolder::CdFolder()
{
    QDir(dir_.path()).mkpath(QStringLiteral("cd"));
}

// An ASSERT leaves only the function it stands in: after a failure here the test is marked failed,
// but the caller goes on with its next line.
void put(const QString& path, const QByteArray& bytes)
{
    // QFile creates no folders, so the parents must exist before the open. An existing file of
    // this name is emptied by WriteOnly.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

void CdFolder::write(const QString& path, const QByteArray& bytes) const
{
    put(root() + QLatin1Char('/') + path, bytes);
}

void CdFolder::writeStandard() const
{
    // The first command uses backslashes and other letter case than the file written below,
    // docs/guide.txt, so a lookup that compares exact names would miss it. The exit buttons have
    // an empty command.
    write(QStringLiteral("Quillora/Quillora.ini"),
          menuFile(QStringLiteral("Quillora Test Disc"), QStringLiteral("logo.bmp"),
                   {{QStringLiteral("&Read the guide"), QStringLiteral("\\Docs\\GUIDE.txt")},
                    {QStringLiteral("&Browse"), QStringLiteral("\\docs\\")},
                    {QStringLiteral("&More"), QStringLiteral("quilmore.ini")},
                    {QStringLiteral("E&xit"), QString()}}));
    write(QStringLiteral("Quillora/quilmore.ini"),
          menuFile(QStringLiteral("More"), QStringLiteral("logo.bmp"),
                   {{QStringLiteral("&Back"), QStringLiteral("Quillora.ini")}, {QStringLiteral("E&xit"), QString()}}));
    write(QStringLiteral("Quillora/logo.bmp"), bitmapFile());
    write(QStringLiteral("docs/guide.txt"), "The guide to the test disc.\r\n");
    // Stand-ins for the menu program and its icon, which Autorun.inf names.
    write(QStringLiteral("Quillora/Quillora.exe"), "MZ");
    // The length is given because the bytes start with a zero, which would make the literal an
    // empty string.
    write(QStringLiteral("Quillora/Gen_CD.ico"), QByteArray("\0\0\1\0", 4));
}

// Folders are listed as well as files: after writeStandard alone this gives eight entries, two
// folders and six files.
QStringList CdFolder::tree() const
{
    QStringList paths;
    // Hidden and System bring in dot files, broken links and pipes, so that nothing unexpected
    // goes unseen. Links are listed but not entered.
    QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(root()).relativeFilePath(it.next());
    // The iterator promises no order.
    paths.sort();
    return paths;
}

// The cd folder itself is left out, because only files are asked for. Hidden ones count too, so a
// leftover dot file beside an image shows up.
QStringList CdFolder::besideImages() const
{
    QStringList names = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// A run that fails to start or to end is recorded as a test failure and returns the defaults, exit
// code -1 and no output.
ProgramRun runQuildisc(const QStringList& arguments, const std::function<void()>& setUp,
                       const std::vector<std::pair<QString, QString>>& variables)
{
    QProcess process;
    // The modifier runs between fork and exec, so setUp should keep to calls that are allowed
    // there, such as plain system calls.
    if (setUp)
        process.setChildProcessModifier(setUp);
    if (!variables.empty()) {
        // A process environment replaces the inherited one entirely, so the additions go on top of
        // a copy. For a name given twice the later value wins.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : variables)
            environment.insert(name, value);
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral(QUILDISC_PROGRAM), arguments);
    ProgramRun run;
    // Waiting also drains the program's output into QProcess's buffers, so a talkative run does
    // not block on a full pipe.
    if (!process.waitForStarted() || !process.waitForFinished(120000)) {
        ADD_FAILURE() << "quildisc did not run to its end";
        process.kill();
        // The killed child is waited for, so that the QProcess is not destroyed while it still
        // runs.
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    // After a crash the exit code means nothing, so tests need this flag beside it.
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

std::vector<std::pair<QString, QString>> withFaultShim(std::vector<std::pair<QString, QString>> variables)
{
#ifdef QUILLORA_FAULT_SHIM
    // Options already set for the test run are kept, with a colon between: "detect_leaks=0"
    // becomes "detect_leaks=0:verify_asan_link_order=0".
    QString sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
    if (!sanitizer.isEmpty())
        sanitizer += QLatin1Char(':');
    // The shim comes before the sanitizer's runtime, which allows that only when told.
    variables.emplace_back(QStringLiteral("ASAN_OPTIONS"), sanitizer + QStringLiteral("verify_asan_link_order=0"));
    variables.emplace_back(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLORA_FAULT_SHIM));
    return variables;
#else
    (void)variables;
    return {};
#endif
}

namespace {

// Runs xorriso and gives its standard output as lines. The settings come before the caller's
// arguments because xorriso works through them in order. -no_rc keeps a user's startup files from
// changing the result, and the charset matches the UTF-8 decoding below.
QStringList xorriso(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xorriso"),
                  QStringList{QStringLiteral("-no_rc"), QStringLiteral("-report_about"), QStringLiteral("SORRY"),
                              QStringLiteral("-local_charset"), QStringLiteral("UTF-8")} +
                      arguments);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // After a failure the caller still gets whatever was printed.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

QStringList imagePaths(const QString& image, bool joliet)
{
    // -read_fs has to stand before -indev, which loads the tree: with norock xorriso passes over
    // the Rock Ridge names and can take Joliet's.
    QStringList args;
    if (joliet)
        args << QStringLiteral("-read_fs") << QStringLiteral("norock");
    args << QStringLiteral("-indev") << QStringLiteral("stdio:") + image << QStringLiteral("-find")
         << QStringLiteral("/") << QStringLiteral("-exec") << QStringLiteral("echo") << QStringLiteral("--");
    QStringList paths;
    for (QString line : xorriso(args)) {
        // '/docs/guide.txt'
        if (!line.startsWith(QStringLiteral("'/")) || !line.endsWith(QLatin1Char('\'')))
            continue;
        // Drops the opening quote and slash and the closing quote: the 17 characters of
        // '/docs/guide.txt' leave 14. The root, printed as '/', leaves nothing and is skipped.
        line = line.mid(2, line.size() - 3);
        if (!line.isEmpty())
            paths << line;
    }
    paths.sort();
    return paths;
}

// A file that cannot be extracted gives empty bytes, as an empty file does; the failed check on
// xorriso's exit code tells them apart.
QByteArray imageFile(const QString& image, const QString& path)
{
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("extracted"));
    // xorriso writes to the disk only with -osirrox on. The bytes are read before the temporary
    // folder goes at the return.
    xorriso({QStringLiteral("-osirrox"), QStringLiteral("on"), QStringLiteral("-indev"),
             QStringLiteral("stdio:") + image, QStringLiteral("-extract"), QLatin1Char('/') + path, target});
    QFile file(target);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Starts xorriso itself because the helper above returns only standard output, while the id may be
// printed on either stream.
QString imageVolumeId(const QString& image)
{
    QProcess process;
    process.start(QStringLiteral("xorriso"), {QStringLiteral("-no_rc"), QStringLiteral("-indev"),
                                              QStringLiteral("stdio:") + image, QStringLiteral("-pvd_info")});
    process.waitForFinished(60000);
    const QString all = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    // Accepts "Volume id" and "Volume Id". From "Volume id : 'DISC'" it captures 'DISC' and the
    // quotes are removed afterwards; with no such line the result is a null string.
    static const QRegularExpression id(QStringLiteral("Volume [Ii]d\\s*:\\s*(\\S*)"));
    const auto m = id.match(all);
    return m.hasMatch() ? m.captured(1).remove(QLatin1Char('\'')) : QString();
}

} // namespace quillora::testing
