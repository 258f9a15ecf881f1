#include "disc/ImageWriter.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>

namespace quillora::disc {

// xorriso started as soon as the folder and the image's place are known, before quildisc looks at the folder
// itself: its loading of the folder's tree, many system calls for every file, goes on while quildisc lists, checks
// and hashes. It writes nothing until write() tells it to.
bool ImageWriter::start(BuildState& state) const
{
    // The image goes to a temporary file beside the target and takes its name only once verified.
    const QFileInfo image(state.imagePath);
    QTemporaryFile reserve(image.absolutePath() + QStringLiteral("/.") + image.fileName() +
                           QStringLiteral(".XXXXXX.part"));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        return state.fail(QString(), QStringLiteral("write-failed"),
                          QStringLiteral("cannot write beside %1: %2").arg(options_.image, reserve.errorString()));
    state.temp = reserve.fileName();
    reserve.close();

    QStringList build = XorrisoRun::commonArguments();
    // No MD5s of xorriso's own: the image is read back and every file's bytes hashed by quildisc itself.
    build << QStringLiteral("-pacifier") << QStringLiteral("interval=0.25") << QStringLiteral("-joliet")
          << QStringLiteral("on") << QStringLiteral("-rockridge") << QStringLiteral("on") << QStringLiteral("-outdev")
          << QStringLiteral("stdio:") + state.temp << QStringLiteral("-map") << state.cdRoot << QStringLiteral("/");
    build << XorrisoRun::dialogArguments();
    state.writer = std::make_unique<XorrisoRun>(build);
    state.writer->keepInputOpen();
    state.writer->start(); // a run that cannot start says so when it is told to write
    return true;
}

// The image, written by xorriso to a temporary file beside the target.
bool ImageWriter::write(BuildState& state) const
{
    if (!hashFolder(state))
        return false;
    if (options_.checksums) {
        QByteArray text;
        for (const DiskEntry& entry : state.cd.entries())
            if (entry.kind == DiskEntry::Kind::File)
                text += sha256sumsLine(entry.sha256, entry.path);
        if (!state.addExtra(kSumsName, text))
            return false;
    }
    if (isRaised(stop_))
        return state.interrupted();

    runWriter(state, restOfCommands(state));
    static const QRegularExpression problem(QStringLiteral(":\\s*(WARNING|SORRY)\\s*:\\s*(.*)$"));
    for (const QString& message : state.writer->messages()) {
        const auto m = problem.match(message);
        if (m.hasMatch())
            state.report.findings.push_back(finding(QString(), Severity::Warning, QStringLiteral("xorriso"),
                                                    QStringLiteral("xorriso: %1").arg(m.captured(2).trimmed())));
    }
    if (isRaised(stop_))
        return state.interrupted();
    if (!state.writer->failure().isEmpty())
        return state.fail(QString(), QStringLiteral("xorriso-failed"),
                          state.writer->failure() + QStringLiteral(": no image written"));
    return true;
}

// Every file is read once by us as well: the checksums the image is compared with afterwards, and SHA256SUMS.
bool ImageWriter::hashFolder(BuildState& state) const
{
    QStringList unreadable;
    // While xorriso loads the folder's tree, not while it writes: on two cores hashing beside the writing slows
    // it by more than the hashing takes. The loading keeps a core of its own until it is done.
    if (state.cd.hash(&unreadable, std::clamp(DiskTree::usableCores(), 2u, 5u) - 1,
                      [&] { return state.writer->waitingForInput(); }))
        return true;
    for (const QString& what : unreadable)
        state.report.findings.push_back(
            errorFinding(what.section(QStringLiteral(": "), 0, 0), 0, QStringLiteral("unreadable"),
                         QStringLiteral("cannot be read: %1").arg(what.section(QStringLiteral(": "), 1))));
    return state.failed();
}

// The rest of the image, then the word to write it: the label, the files that go into the image only, as
// mkisofs -r (owned by root, readable by all, writable by none).
QByteArray ImageWriter::restOfCommands(const BuildState& state) const
{
    QByteArray rest = XorrisoRun::dialogLine(QStringLiteral("-volid"), {state.report.label});
    for (const auto& [host, discPath] : state.extraMaps)
        rest += XorrisoRun::dialogLine(QStringLiteral("-map"), {host, discPath});
    // What stays off the disc: paths, never patterns; a folder with all it holds.
    QStringList leftOff;
    for (const QString& path : state.leftOff)
        leftOff << QLatin1Char('/') + path;
    if (!leftOff.isEmpty())
        rest += XorrisoRun::dialogLine(QStringLiteral("-iso_rr_pattern"), {QStringLiteral("off")}) +
                XorrisoRun::dialogLine(QStringLiteral("-rm_r"), leftOff).chopped(1) + " --\n";
    rest += "-find / -exec mkisofs_r --\n-changes_pending yes\n-end\n";
    return rest;
}

// Hands xorriso the rest and lets it write, telling how far it is.
void ImageWriter::runWriter(BuildState& state, const QByteArray& rest) const
{
    XorrisoRun& writer = *state.writer;
    QElapsedTimer clock;
    clock.start();
    static const QRegularExpression writing(QStringLiteral("UPDATE : Writing:\\s+(\\d+)s\\s+([0-9.]+)%"));
    writer.onMessage([&](const QString& message) {
        const auto m = writing.match(message);
        if (m.hasMatch() && progress_) {
            const double seconds = std::max(clock.nsecsElapsed() / 1e9, 1e-3);
            progress_(QStringLiteral("writing"), m.captured(2).toDouble(), m.captured(1).toDouble() * 2048 / seconds);
        }
    });
    if (progress_)
        progress_(QStringLiteral("writing"), 0, 0);
    writer.sendAndClose(rest); // a run that cannot take it has ended, and says why
    XorrisoRun::runAll({&writer}, stop_);
    writer.onMessage({}); // the handler holds this call's clock
    if (isRaised(stop_) || !writer.failure().isEmpty())
        return;
    // xorriso tells how far it is about once a second, so its last word is seldom the end.
    if (progress_)
        progress_(QStringLiteral("writing"), 100,
                  static_cast<double>(QFileInfo(state.temp).size()) / std::max(clock.nsecsElapsed() / 1e9, 1e-3));
}

} // namespace quillora::disc
