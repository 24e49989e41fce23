#pragma once

#include "tests/support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// The program this build made, started as a shell or a desktop starts it.
QString ProgramFile();

// A path as Qt takes it.
QString Q(const std::filesystem::path& path);

// The tests' own environment with the program headless: Qt's offscreen platform and SDL's
// dummy sound driver.
QProcessEnvironment HeadlessEnvironment();

// The tests' own environment less every way to a display, so that the program finds none.
QProcessEnvironment WithoutDisplay();

// SDL's disk sound driver writing a program's mix into a file of its own. The file appears
// the moment the program opens its sound device, which it does once the start-up is through.
class SoundCapture
{
public:
    // The environment with this capture as the sound driver.
    QProcessEnvironment Into(QProcessEnvironment environment) const;
    bool Opened() const;

private:
    TempDir folder_;
};

// What a program starts in: its environment, its working folder (the test's own when none is
// named) and the signals it inherits ignored, as nohup leaves SIGHUP.
struct Surroundings
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::filesystem::path folder = {};
    std::vector<int> ignoredSignals = {};
};

// How a running process handles a signal, in the kernel's view of it (/proc/PID/status).
enum class SignalHandling { Default, Ignored, Caught };
SignalHandling HandlingOf(qint64 pid, int signal);
std::ostream& operator<<(std::ostream& out, SignalHandling handling);

// How a program's run ended.
struct ProgramEnd
{
    bool ended = false;          // within the deadline; otherwise it was killed
    bool exitedNormally = false; // rather than killed by a signal
    int status = -1;             // its exit status, when it exited normally
};

// A program running beside the test, which the test ends. One still running when this goes
// is killed, so that a failed check leaves nothing behind.
class LaunchedProgram
{
public:
    LaunchedProgram(const QString& program, const QStringList& arguments,
                    const Surroundings& surroundings);
    ~LaunchedProgram();
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    // Whether it started within a deadline of seconds.
    bool Started();
    qint64 Pid() const;
    // Everything it has written on standard error so far, or why it could not start.
    std::string Said();
    // Everything it has written on standard output so far.
    std::string Output();
    // Sends the signal and waits for the end, with a deadline of seconds.
    ProgramEnd EndWith(int signal);
    // Waits for the end; a program still running at the deadline is killed.
    ProgramEnd WaitForEnd(int deadlineMs);

private:
    QProcess process_;
    std::string said_;
};

// How a command ended and what it wrote.
struct CommandRun : ProgramEnd
{
    std::string out;
    std::string err; // with the reason when it could not start
};

// Runs a command to its end; one still running at the deadline is killed and reported as not
// ended.
CommandRun RunCommand(const QString& program, const QStringList& arguments,
                      const Surroundings& surroundings = {}, int deadlineMs = 120000);
