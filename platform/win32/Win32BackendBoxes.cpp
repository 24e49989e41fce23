// The program's boxes on Win32: each a dialog of its own over the window in front, with a
// modal loop of its own in which the beats and the other windows go on.
#include "platform/win32/Win32Backend.h"

#include "platform/win32/Win32Boxes.h"
#include "platform/win32/Win32Window.h"

#include <algorithm>
#include <utility>

// The innermost open box comes first, so boxes stack; then the program's active window, then the
// first visible one, else null.
HWND Win32Backend::Owner() const
{
    if (!boxes_.empty()) {
        return boxes_.back().window;
    }
    HWND active = GetActiveWindow();
    for (const Win32Window* window : windows_) {
        if (window->Handle() == active) {
            return active;
        }
    }
    for (const Win32Window* window : windows_) {
        if (window->Visible()) {
            return window->Handle();
        }
    }
    return nullptr;
}

TModalResult Win32Backend::RunBox(int boxId, Box& box, const std::string& caption)
{
    // Once EndLoop has run, a new box gives its escape answer without being shown.
    if (ending_) {
        return box.Escape();
    }
    // Modal over every window of the program, not only the one it is centred over.
    std::vector<HWND> disabled;
    // Only windows still enabled are noted. A box opened over another finds them disabled, notes
    // none, and so leaves them disabled for the outer box when it closes.
    for (const Win32Window* window : windows_) {
        if (IsWindowEnabled(window->Handle()) != FALSE) {
            EnableWindow(window->Handle(), FALSE);
            disabled.push_back(window->Handle());
        }
    }
    HWND owner = Owner();
    // Pushed after Owner() has looked, or the box would be taken for its own owner. The handle
    // stays null until the dialog reports it through the callback below.
    boxes_.push_back({boxId, nullptr});
    const std::string& shownCaption = caption.empty() ? title_ : caption;
    const TModalResult result = RunBoxDialog(box, owner, shownCaption, [this, boxId](HWND window) {
        for (OpenBox& open : boxes_) {
            if (open.id == boxId && open.window == nullptr) {
                open.window = window;
            }
        }
    });
    // Searched from the back, so of two boxes with the same id the inner one goes. The base() of
    // the next reverse iterator points at the found element itself.
    const auto open = std::find_if(boxes_.rbegin(), boxes_.rend(),
                                   [boxId](const OpenBox& b) { return b.id == boxId; });
    if (open != boxes_.rend()) {
        boxes_.erase(std::next(open).base());
    }
    for (HWND window : disabled) {
        EnableWindow(window, TRUE);
    }
    // The program's windows were still disabled when the dialog went away, so activation may have
    // gone elsewhere; the owner takes it back now that it can.
    if (boxes_.empty() && owner != nullptr) {
        SetActiveWindow(owner);
    }
    if (ending_) {
        // A modal loop may have taken the quit message for itself.
        PostQuitMessage(status_);
    }
    return result;
}

TModalResult Win32Backend::RunMessageBox(int boxId, const MessageBoxRequest& request)
{
    MessageBoxDialog box(request);
    return RunBox(boxId, box, request.caption);
}

bool Win32Backend::RunInputBox(int boxId, const std::string& caption, const std::string& prompt,
                               std::string& text)
{
    InputBoxDialog box(prompt, text);
    return RunBox(boxId, box, caption) == mrOk;
}

void Win32Backend::CloseBox(int boxId, TModalResult result)
{
    // EndDialog only marks the dialog to end. Its entry leaves boxes_ later, in RunBox, so the
    // list does not change under this loop.
    for (const OpenBox& box : boxes_) {
        if (box.id == boxId && box.window != nullptr) {
            EndDialog(box.window, result);
        }
    }
}

void Win32Backend::PressBoxKey(int virtualKey)
{
    if (boxes_.empty() || boxes_.back().window == nullptr) {
        return;
    }
    HWND box = boxes_.back().window;
    if (virtualKey == VK_ESCAPE) {
        // Posted, so the caller is back before the box answers; BoxProcedure turns IDCANCEL into
        // the escape answer.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    if (virtualKey == VK_RETURN) {
        // Sent, because the reply is needed here: its low word is the default button's id, its
        // high word only tells that there is one.
        const auto id = static_cast<int>(LOWORD(SendMessageW(box, DM_GETDEFID, 0, 0)));
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
    }
}

bool Win32Backend::BoxOpen() const
{
    return !boxes_.empty();
}
