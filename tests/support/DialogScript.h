#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <vector>

// Stands in for the person at the dialogs for as long as it lives: records every dialog asked
// and gives the scripted answers in order (Cancel once they run out).
class DialogScript
{
public:
    explicit DialogScript(std::vector<TDialogAnswer> answers = {});
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    std::vector<TDialogRequest> Asked;
    // Runs while a dialog is "open", before it is answered (to let timers fire meanwhile).
    std::function<void()> WhileOpen;

private:
    std::deque<TDialogAnswer> answers_;
    TDialogAnswerer previous_;
};
