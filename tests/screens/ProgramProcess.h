#pragma once

#include <QProcess>
#include <QStringList>

#include <string>

// The built program, started as a shell or a desktop starts it. Its path comes from the build.
inline QString ProgramFile()
{
    return QStringLiteral(ZORVANTA_PROGRAM);
}

// The environment of the tests less every way to a display, so the program finds none.
inline QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    return environment;
}

struct ProgramRun
{
    bool finished = false;
    bool exitedNormally = false;
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program to its end, waiting up to `deadlineMs` for it; a program still running
// then is killed and reported as not finished.
inline ProgramRun RunProgram(const QStringList& arguments, const QProcessEnvironment& environment,
                             int deadlineMs = 20000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(ProgramFile(), arguments);
    ProgramRun run;
    run.finished = process.waitForFinished(deadlineMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.exitedNormally = process.exitStatus() == QProcess::NormalExit;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}
