#pragma once

#include "platform/Form.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The program's message loop and its windows. The first window created is the main one: it
// is shown when the loop starts. Windows live until the program ends, and are destroyed, their
// FormDestroy run, in the order they were created.
//
// SIGTERM, SIGINT and SIGHUP end the message loop as Terminate does, even while a modal dialog
// is open, so the windows are destroyed as usual; Run then returns the shell's status for the
// signal, 128 plus its number. One the program was started with ignored stays ignored.
class TApplication
{
public:
    // Opens the display; where there is none, says so on standard error and exits with 1.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void SetTitle(const std::string& title);
    // The name the desktop knows the program by, its desktop entry's name without ".desktop",
    // so the desktop shows the windows under that entry.
    void SetDesktopFileName(const std::string& name);
    // The windows' icon, from every picture in a folder built into the program: the same icon
    // at several sizes, of which the desktop picks the one it shows.
    void SetIcon(const std::string& builtInFolder);

    // The reference holds the window from before its FormCreate runs.
    template <typename T>
    void CreateForm(T*& reference)
    {
        T* form = new T();
        reference = form;
        Adopt(form);
        form->DoCreate();
    }

    // Keeps a part of the program that is not a window until the program ends; the parts go
    // before the windows do.
    template <typename T>
    T* Keep(std::unique_ptr<T> part)
    {
        T* kept = part.get();
        KeepPart(std::shared_ptr<void>(std::move(part)));
        return kept;
    }

    // Shows the main window and runs the message loop until Terminate or a signal; returns the
    // program's exit status. After a signal during start-up it returns at once.
    int Run();
    // The exit status of a start that cannot go on: `status`, or the shell's status for the
    // signal that asked the program to end meanwhile (under an error box, say).
    int EndStart(int status);
    // Ends the message loop once the current handler returns.
    void Terminate();

    // Runs when the program as a whole loses the focus to another program; the focus passing
    // between the program's own windows and dialogs does not count. While one of the
    // program's dialogs is open it waits: it runs once the last one has closed, and only if
    // the focus is still away then.
    std::function<void()> OnDeactivate;

private:
    void Adopt(TForm* form);
    void KeepPart(std::shared_ptr<void> part);
    void EndBySignal(int signal);
    void LostFocus();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The one application object, while it exists.
extern TApplication* Application;

// Whether one of the program's windows or dialogs has the focus.
bool ApplicationActive();
