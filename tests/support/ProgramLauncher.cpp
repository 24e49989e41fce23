/*
 * Starts programs through QProcess, gathers what they write and reports how they ended.
 * Surroundings are applied before the start, since environment, folder and ignored signals are
 * fixed for the child at that point. RunCommand chains the steps: construct, wait for the end,
 * then read both outputs.
 */
#include "tests/support/ProgramLauncher.h"

#include <csignal>
#include <fstream>

namespace {

// Starting and ending take a moment; on a machine busy with other builds, a few seconds.
constexpr int StartDeadlineMs = 20000;
constexpr int EndDeadlineMs = 10000;

} // namespace

QString ProgramFile()
{
    return QStringLiteral(ZORVANTA_PROGRAM);
}

QString Q(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

QProcessEnvironment HeadlessEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    return environment;
}

// QT_QPA_PLATFORM goes too: a test program's own main may have set it to offscreen, and a child
// inheriting that would start without any display.
QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    return environment;
}

// Replaces the dummy driver that HeadlessEnvironment sets. The capture must outlive the program,
// because its folder is removed with it.
QProcessEnvironment SoundCapture::Into(QProcessEnvironment environment) const
{
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
    environment.insert(QStringLiteral("SDL_DISKAUDIOFILE"), Q(folder_.Path() / "mix.raw"));
    return environment;
}

bool SoundCapture::Opened() const
{
    return std::filesystem::exists(folder_.Path() / "mix.raw");
}

// The kernel prints each mask in hexadecimal with signal n at bit n - 1: SIGTERM, 15, is bit 14,
// so a SigCgt mask of 4000 gives Caught. When the status file cannot be opened no line is read,
// and the answer is Default.
SignalHandling HandlingOf(qint64 pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    bool ignored = false;
    bool caught = false;
    std::string line;
    while (std::getline(status, line)) {
        const auto has = [&](const char* field) {
            return line.rfind(field, 0) == 0 &&
                   ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1u) != 0;
        };
        ignored = ignored || has("SigIgn:");
        caught = caught || has("SigCgt:");
    }
    return caught ? SignalHandling::Caught
                  : (ignored ? SignalHandling::Ignored : SignalHandling::Default);
}

std::ostream& operator<<(std::ostream& out, SignalHandling handling)
{
    switch (handling) {
    case SignalHandling::Default:
        return out << "by default";
    case SignalHandling::Ignored:
        return out << "ignored";
    case SignalHandling::Caught:
        return out << "caught";
    }
    return out;
}

LaunchedProgram::LaunchedProgram(const QString& program, const QStringList& arguments,
                                 const Surroundings& surroundings)
{
    // The list is captured by value, as QProcess keeps the modifier while the surroundings may be
    // a temporary. An ignored signal stays ignored across exec, which is how the program inherits
    // it.
    process_.setProcessEnvironment(surroundings.environment);
    // Runs in the child between fork and exec, where only async-signal-safe calls belong.
    process_.setChildProcessModifier([ignored = surroundings.ignoredSignals] {
        for (const int signal : ignored) {
            std::signal(signal, SIG_IGN);
        }
    });
    if (!surroundings.folder.empty()) {
        process_.setWorkingDirectory(Q(surroundings.folder));
    }
    process_.start(program, arguments);
}

LaunchedProgram::~LaunchedProgram()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

bool LaunchedProgram::Started()
{
    return process_.waitForStarted(StartDeadlineMs);
}

qint64 LaunchedProgram::Pid() const
{
    return process_.processId();
}

std::string LaunchedProgram::Said()
{
    // Reading drains QProcess's buffer, so the text is added to what earlier calls returned.
    said_ += process_.readAllStandardError().toStdString();
    if (process_.error() == QProcess::FailedToStart) {
        return said_ + process_.errorString().toStdString();
    }
    return said_;
}

std::string LaunchedProgram::Output()
{
    return process_.readAllStandardOutput().toStdString();
}

ProgramEnd LaunchedProgram::EndWith(int signal)
{
    // A program that is not running has no process; 0 would signal the whole group, tests
    // and all.
    if (const qint64 pid = process_.processId(); pid > 0) {
        ::kill(static_cast<pid_t>(pid), signal);
    }
    return WaitForEnd(EndDeadlineMs);
}

ProgramEnd LaunchedProgram::WaitForEnd(int deadlineMs)
{
    ProgramEnd end;
    // Qt may have seen the end already, while a test waited on its event loop.
    end.ended = process_.state() == QProcess::NotRunning
                    ? process_.error() != QProcess::FailedToStart
                    : process_.waitForFinished(deadlineMs);
    if (!end.ended) {
        // The second wait collects the killed child; ended stays false and status -1.
        process_.kill();
        process_.waitForFinished();
    }
    // A program that never started has not exited at all, whatever QProcess's defaults say.
    end.exitedNormally = end.ended && process_.exitStatus() == QProcess::NormalExit;
    end.status = end.exitedNormally ? process_.exitCode() : -1;
    return end;
}

CommandRun RunCommand(const QString& program, const QStringList& arguments,
                      const Surroundings& surroundings, int deadlineMs)
{
    LaunchedProgram command(program, arguments, surroundings);
    CommandRun run;
    // Assigns only the ProgramEnd part of the result, leaving out and err to be filled below.
    static_cast<ProgramEnd&>(run) = command.WaitForEnd(deadlineMs);
    run.out = command.Output();
    run.err = command.Said();
    return run;
}
