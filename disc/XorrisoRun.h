#pragma once
// One run of xorriso: started with an argument list (never through a shell, so no name in the CD folder
// can change what it does), its packet output split into result lines and messages.

#include "disc/StopFlag.h"
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace quillora::disc {

class XorrisoRun {
public:
    // The xorriso program on PATH, or empty when it is not installed.
    static QString program();

    // The arguments that every run starts with: no start-up files read, answers in packets on standard
    // output, names read and written as UTF-8 whatever the locale, problems of severity SORRY fail the run.
    static QStringList commonArguments();

    // The arguments that end a run's command line when more is to come on its standard input: the run holds
    // still once it has done its arguments, writes nothing unless told to, and reads "\xHH" in quoted words.
    // Standard input closed before the run was told to end (quildisc killed) makes xorriso abort unwritten.
    static QStringList dialogArguments();
    // One line of the dialog: a command of quildisc's own and its parameters, each quoted so that no name, with
    // whatever it holds, can end the word, the line or become a command of its own.
    static QByteArray dialogLine(const QString& command, const QStringList& parameters = {});

    explicit XorrisoRun(QStringList arguments);
    ~XorrisoRun();

    // Called with every message line (the "I:" channel) as it arrives.
    void onMessage(std::function<void(const QString&)> handler) { onMessage_ = std::move(handler); }

    // Standard input stays open for send(); otherwise the run reads nothing. Before start().
    void keepInputOpen() { keepInput_ = true; }
    void start();
    // True once a run that keeps its input open has done its arguments and waits for more, or has ended.
    bool waitingForInput();
    // Hands the lines to the run and closes its standard input; false when it could not take them.
    bool sendAndClose(const QByteArray& lines);
    // Lets the run go on for up to ms milliseconds; true once it has ended.
    bool wait(int ms);
    void kill();

    // Empty when the run ended well; otherwise what went wrong, in one sentence.
    QString failure() const { return failure_; }
    const QStringList& results() const { return results_; }
    const QStringList& messages() const { return messages_; }
    qint64 processId() const;

    // Runs every one of the runs at once (those not started yet are started) until all have ended; a raised
    // stop flag kills them.
    static void runAll(const std::vector<XorrisoRun*>& runs, const StopFlag* stop);

private:
    void readOutput(bool final);
    void finish();

    QStringList arguments_;
    std::unique_ptr<QProcess> process_;
    QByteArray pending_;
    QString partial_[2]; // a packet without its line end continues on the next one (results, messages)
    QStringList results_;
    QStringList messages_;
    QString failure_;
    bool ended_ = false;
    bool killed_ = false;
    bool keepInput_ = false;
    bool prompted_ = false; // the dialog has asked for its first line
    std::function<void(const QString&)> onMessage_;
};

} // namespace quillora::disc
