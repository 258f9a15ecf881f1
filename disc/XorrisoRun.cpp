/*
 * Runs xorriso as a child process and sorts its packets into results and messages. After start(),
 * wait() or runAll() reads what has come, and finish() takes the rest at the end and settles
 * failure_. A run that keeps its input open is polled with waitingForInput() and then gets its
 * last lines from sendAndClose(). Once the process has started, only wait() and kill() lead to
 * finish(), so failure() says nothing before one of them has ended the run.
 */
#include "disc/XorrisoRun.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace quillora::disc {

QString XorrisoRun::program()
{
    return QStandardPaths::findExecutable(QStringLiteral("xorriso"));
}

// A problem of severity SORRY does not abort the run but makes it exit with 32, which finish()
// takes as a failure like every status other than 0.
QStringList XorrisoRun::commonArguments()
{
    // -no_rc must come first; -abort_on and -report_about take effect at once when given as start arguments.
    return {QStringLiteral("-no_rc"),
            QStringLiteral("-abort_on"),
            QStringLiteral("FAILURE"),
            QStringLiteral("-return_with"),
            QStringLiteral("SORRY"),
            QStringLiteral("32"),
            QStringLiteral("-report_about"),
            QStringLiteral("UPDATE"),
            QStringLiteral("-pkt_output"),
            QStringLiteral("on"),
            QStringLiteral("-local_charset"),
            QStringLiteral("UTF-8"),
            QStringLiteral("-backslash_codes"),
            QStringLiteral("encode_results")};
}

// The in_double_quotes mode is what makes xorriso decode the codes that dialogLine() writes; the
// two must change together.
QStringList XorrisoRun::dialogArguments()
{
    return {QStringLiteral("-changes_pending"), QStringLiteral("no"),
            QStringLiteral("-backslash_codes"), QStringLiteral("in_double_quotes:encode_results"),
            QStringLiteral("-dialog"),          QStringLiteral("on")};
}

QByteArray XorrisoRun::dialogLine(const QString& command, const QStringList& parameters)
{
    // The command goes out unquoted and unescaped, so it must be a fixed word and not text taken
    // from a name.
    QByteArray line = command.toUtf8();
    for (const QString& parameter : parameters) {
        line += " \"";
        for (const char c : parameter.toUtf8()) {
            // Other bytes are written as codes, UTF-8 included: a space becomes \x20, a double
            // quote \x22 and "é" the pair \xc3\xa9.
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                               c == '.' || c == '/';
            if (plain) {
                line += c;
            } else {
                static const char digits[] = "0123456789abcdef";
                // A char may be signed; without the cast a byte such as 0xc3 could be negative and
                // index before the table.
                const auto byte = static_cast<unsigned char>(c);
                line += "\\x";
                line += digits[byte >> 4];
                line += digits[byte & 15];
            }
        }
        line += '"';
    }
    return line + '\n';
}

XorrisoRun::XorrisoRun(QStringList arguments) : arguments_(std::move(arguments)) {}

XorrisoRun::~XorrisoRun()
{
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

void XorrisoRun::start()
{
    // A second call does nothing, so runAll() can be given runs that are already started.
    if (process_)
        return;
    process_ = std::make_unique<QProcess>();
    // The banner and anything outside the packets go to standard error; only the packets are read.
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->setStandardErrorFile(QProcess::nullDevice());
    if (!keepInput_)
        process_->setStandardInputFile(QProcess::nullDevice());
    // xorriso dies with quildisc, even when quildisc is killed and cannot end it: no image goes on being
    // written for no one.
    const pid_t parent = ::getpid();
    // The modifier runs in the child between fork and exec. Linux sends this signal when the
    // thread that started the child ends, not just the whole process, so start() belongs on a
    // thread that outlives the run.
    process_->setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If quildisc died before prctl took hold, no signal would come; a changed parent id shows
        // this and the child leaves.
        if (::getppid() != parent)
            ::_exit(127);
    });
    process_->start(program(), arguments_);
    if (!process_->waitForStarted(10000)) {
        failure_ = QStringLiteral("xorriso could not be started: %1").arg(process_->errorString());
        // Set here because finish() would ask for the exit status of a process that never ran;
        // wait() now returns true at once.
        ended_ = true;
    }
}

bool XorrisoRun::waitingForInput()
{
    // Also true for a run that has ended or was not started, so that a caller polling for the
    // prompt does not loop for ever.
    if (ended_ || !process_ || prompted_)
        return true;
    process_->waitForReadyRead(0);
    readOutput(false);
    // A process that has stopped counts too, but finish() has not run yet: failure() stays empty
    // until wait() is called.
    return prompted_ || process_->state() != QProcess::Running;
}

bool XorrisoRun::sendAndClose(const QByteArray& lines)
{
    if (ended_ || !process_ || !keepInput_)
        return false;
    // Waiting for the bytes to go also reads what the run says meanwhile, so neither side can block the other.
    bool sent = process_->write(lines) == lines.size();
    while (sent && process_->bytesToWrite() > 0 && process_->state() == QProcess::Running)
        process_->waitForBytesWritten(1000);
    sent = sent && process_->bytesToWrite() == 0;
    // Closed even after a failed write, so the run meets the end of its input and does not wait
    // for lines that will not come. Nothing more can be sent after this.
    process_->closeWriteChannel();
    return sent;
}

qint64 XorrisoRun::processId() const
{
    return process_ ? process_->processId() : 0;
}

// Needs start() first, as process_ is used untested.
bool XorrisoRun::wait(int ms)
{
    if (ended_)
        return true;
    // waitForFinished() also returns false for a process that had already ended, perhaps during
    // waitingForInput(); the state test catches that.
    if (process_->waitForFinished(ms) || process_->state() == QProcess::NotRunning)
        finish();
    else
        readOutput(false);
    return ended_;
}

void XorrisoRun::kill()
{
    if (ended_ || !process_)
        return;
    // Set before finish(), which would otherwise report the kill as an abnormal end.
    killed_ = true;
    process_->kill();
    process_->waitForFinished(5000);
    finish();
}

void XorrisoRun::readOutput(bool final)
{
    // A line cut off by the end of the read stays in pending_ until the next call brings its rest.
    pending_ += process_->readAllStandardOutput();
    // Packets: "R:1: text" (result) or "I:1: text" (message); 1 when the line end belongs to the text.
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = pending_.indexOf('\n', start);
        if (end < 0)
            break;
        const QByteArray line = pending_.mid(start, end - start);
        start = end + 1;
        if (line.size() < 5 || line.at(1) != ':' || line.at(3) != ':')
            continue;
        const int channel = line.at(0) == 'R' ? 0 : line.at(0) == 'I' ? 1 : -1;
        if (channel < 0)
            continue;
        QString text = QString::fromUtf8(line.mid(line.size() > 5 && line.at(4) == ' ' ? 5 : 4));
        // Texts are joined for each channel apart, since their packets may alternate: "I:0: ab"
        // and a later "I:1: cd" give the one message "abcd".
        if (line.at(2) == '0') {
            partial_[channel] += text;
            continue;
        }
        text = partial_[channel] + text;
        partial_[channel].clear();
        if (channel == 0) {
            results_ << text;
        } else {
            messages_ << text;
            if (keepInput_ && text.startsWith(QStringLiteral("enter option and arguments")))
                prompted_ = true;
            // The handler runs before pending_ is trimmed, so it must not call wait(), kill() or
            // waitingForInput() on this run: the same lines would be read again.
            if (onMessage_)
                onMessage_(text);
        }
    }
    pending_.remove(0, start);
    // A text whose closing packet never came is kept as a last line, without a call to onMessage_.
    if (final) {
        if (!partial_[0].isEmpty())
            results_ << partial_[0];
        if (!partial_[1].isEmpty())
            messages_ << partial_[1];
    }
}

void XorrisoRun::finish()
{
    if (ended_)
        return;
    ended_ = true;
    readOutput(true);
    if (killed_) {
        failure_ = QStringLiteral("xorriso was stopped");
        return;
    }
    // Tested before the exit code, which means nothing after a crash.
    if (process_->exitStatus() == QProcess::CrashExit) {
        failure_ = QStringLiteral("xorriso ended abnormally (%1)").arg(process_->errorString());
        return;
    }
    if (process_->exitCode() == 0)
        return;
    // The last problem xorriso named says most.
    static const QRegularExpression problem(QStringLiteral(":\\s*(SORRY|FAILURE|FATAL|ABORT|MISHAP)\\s*:\\s*(.*)$"));
    QString reason;
    // Each match replaces the one before: "xorriso : FAILURE : Cannot write" leaves "Cannot write"
    // unless a later problem follows.
    for (const QString& message : messages_) {
        const auto match = problem.match(message);
        if (match.hasMatch())
            reason = match.captured(2).trimmed();
    }
    failure_ = reason.isEmpty() ? QStringLiteral("xorriso failed (exit status %1)").arg(process_->exitCode())
                                : QStringLiteral("xorriso failed: %1").arg(reason);
}

void XorrisoRun::runAll(const std::vector<XorrisoRun*>& runs, const StopFlag* stop)
{
    for (XorrisoRun* run : runs)
        run->start();
    for (;;) {
        bool all = true;
        // wait() stands left of && so that every run gets its turn and its output is read even
        // when an earlier one is still going. Three runs take up to about 60 ms a round, which is
        // also how long a raised stop flag may go unseen.
        for (XorrisoRun* run : runs)
            all = run->wait(runs.size() == 1 ? 100 : 20) && all;
        // Tested before the stop flag, so runs that have all ended keep their outcome even when
        // the flag is raised late.
        if (all)
            return;
        if (stop && *stop) {
            for (XorrisoRun* run : runs)
                run->kill();
            return;
        }
    }
}

} // namespace quillora::disc
