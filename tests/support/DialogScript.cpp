/*
 * Answers the program's dialogs from a queue by installing an answerer for the object's lifetime;
 * the destructor puts the previous one back.
 */
#include "tests/support/DialogScript.h"

#include <utility>

DialogScript::DialogScript(std::vector<TDialogAnswer> answers)
    : answers_(answers.begin(), answers.end())
{
    previous_ = SetDialogAnswerer([this](const TDialogRequest& request) {
        Asked.push_back(request);
        if (WhileOpen) {
            WhileOpen();
        }
        if (answers_.empty()) {
            // The text the dialog was opened with goes back unchanged.
            return TDialogAnswer{mrCancel, request.InputText};
        }
        TDialogAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    });
}

DialogScript::~DialogScript()
{
    SetDialogAnswerer(std::move(previous_));
}
