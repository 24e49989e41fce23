/*
 * Runs the message and input boxes as modal Win32 dialogs that start from an empty template.
 * RunBoxDialog hands a Running record to BoxProcedure, which keeps it at WM_INITDIALOG, lets the
 * Box make its controls and return the client size they need, then places the dialog and reports
 * its handle. Button presses go to the Box's Pressed, where mrNone keeps the dialog open and
 * another result ends it. The record and the font belong to RunBoxDialog and last until its modal
 * loop is over.
 */
#include "platform/win32/Win32Boxes.h"

#include "platform/win32/face/WideText.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int Margin = 12;
constexpr int Gap = 8;
constexpr int IconSize = 32;
constexpr int ButtonWidth = 75;
constexpr int WidestText = 440;
// Message box buttons count up from here by index (100, 101, ...), clear of IDOK and IDCANCEL,
// which BoxProcedure and the input box treat on their own.
constexpr int FirstButton = 100;
constexpr int InputWidth = 300;
constexpr int InputEdit = 1000;

// Holds references only, so it is valid no longer than the RunBoxDialog call that made it.
struct Running
{
    Box& box;
    const std::string& caption;
    const std::function<void(HWND)>& opened;
    HFONT font;
};

// Measures without drawing: DT_CALCRECT wraps the text at the widest width and sets bounds to what
// it takes. A single word wider than that makes the result wider than asked.
SIZE TextSize(HWND window, HFONT font, const std::wstring& text, int widest)
{
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    RECT bounds{0, 0, widest, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return {bounds.right, bounds.bottom};
}

// One line of text plus 10, but at least 23: a 16 pixel line gives 26, a 12 pixel one 23.
int ButtonHeight(HWND window, HFONT font)
{
    return std::max(23, static_cast<int>(TextSize(window, font, L"Ag", 1000).cy) + 10);
}

// For a child window the menu argument carries the control's id. The font is set by hand because
// the template names none and a new control would use the system font.
HWND Make(HWND box, HFONT font, const wchar_t* kind, const std::wstring& text, DWORD style, int id,
          int x, int y, int width, int height, DWORD extended = 0)
{
    HWND control = CreateWindowExW(
        extended, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, width, height, box,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

// The buttons in a row at the bottom right, the first the default.
int MakeButtons(HWND box, HFONT font, const std::vector<std::wstring>& texts,
                const std::vector<int>& ids, int top, int right)
{
    const int height = ButtonHeight(box, font);
    int x = right;
    // Placed from right to left, the last button first. With right at 300 and two buttons of 75,
    // the second is at 225 and the first at 225 - 8 - 75 = 142.
    for (std::size_t i = texts.size(); i-- > 0;) {
        const int width =
            std::max(ButtonWidth, static_cast<int>(TextSize(box, font, texts[i], 1000).cx) + 24);
        x -= width;
        Make(box, font, L"BUTTON", texts[i],
             WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0),
             ids[i], x, top, width, height);
        x -= Gap;
    }
    return height;
}

// Uses the same width rule as MakeButtons, and the two must change together or the row outgrows
// the box. Two buttons of 75 give 83 + 83 - 8 = 158.
int RowWidth(HWND box, HFONT font, const std::vector<std::wstring>& texts)
{
    int width = 0;
    for (const auto& text : texts) {
        width +=
            std::max(ButtonWidth, static_cast<int>(TextSize(box, font, text, 1000).cx) + 24) + Gap;
    }
    return width - Gap;
}

LPCWSTR IconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return IDI_WARNING;
    case mtError:
        return IDI_ERROR;
    case mtInformation:
        return IDI_INFORMATION;
    case mtConfirmation:
        return IDI_QUESTION;
    }
    return IDI_INFORMATION;
}

// Centred over the owner, or over the screen's work area; kept on the screen.
void Place(HWND box, SIZE client)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(box, GWL_STYLE));
    const DWORD extended = static_cast<DWORD>(GetWindowLongPtrW(box, GWL_EXSTYLE));
    RECT frame{0, 0, client.cx, client.cy};
    // Grows the client size by the caption and borders, since SetWindowPos takes the outer size.
    AdjustWindowRectEx(&frame, style, FALSE, extended);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT over = area;
    if (HWND owner = GetWindow(box, GW_OWNER); owner != nullptr && IsWindowVisible(owner)) {
        GetWindowRect(owner, &over);
    }
    const int left = area.left;
    const int top = area.top;
    // The upper bound is never below the lower, as std::clamp requires, so a box wider than the
    // area starts at its left edge. For an area of 0 to 1920, an owner from 1800 to 2000 and a
    // width of 300, the centred 1750 becomes 1620.
    const int x = std::clamp(static_cast<int>(over.left + (over.right - over.left - width) / 2),
                             left, std::max(left, static_cast<int>(area.right) - width));
    const int y = std::clamp(static_cast<int>(over.top + (over.bottom - over.top - height) / 2),
                             top, std::max(top, static_cast<int>(area.bottom) - height));
    SetWindowPos(box, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto* running = reinterpret_cast<Running*>(lParam);
        // Kept before Build runs, because making and focusing controls can already send
        // WM_COMMAND, which reads it back.
        SetWindowLongPtrW(box, DWLP_USER, lParam);
        SetWindowTextW(box, Wide(running->caption).c_str());
        Place(box, running->box.Build(box, running->font));
        SendMessageW(box, DM_SETDEFID, static_cast<WPARAM>(running->box.DefaultControl()), 0);
        running->opened(box);
        // The focus is where Build put it.
        return FALSE;
    }
    case WM_COMMAND: {
        auto* running = reinterpret_cast<Running*>(GetWindowLongPtrW(box, DWLP_USER));
        const int control = LOWORD(wParam);
        // Esc arrives as this id, and so does the input box's Cancel button; both give the escape
        // answer without asking Pressed.
        if (control == IDCANCEL) {
            EndDialog(box, running->box.Escape());
            return TRUE;
        }
        // Other notifications, such as an edit field's changes, come as WM_COMMAND too and are no
        // presses.
        if (HIWORD(wParam) != BN_CLICKED) {
            return FALSE;
        }
        if (const TModalResult result = running->box.Pressed(box, control); result != mrNone) {
            EndDialog(box, result);
        }
        return TRUE;
    }
    case WM_CLOSE:
        // The close mark answers Cancel whatever the buttons, Esc the escape answer.
        EndDialog(box, mrCancel);
        return TRUE;
    default:
        return FALSE;
    }
}

// A dialog of no controls, which Build fills in: its caption, size and font are set then.
std::vector<WORD> EmptyTemplate()
{
    // The three zero words after the header stand for no menu, the standard dialog class and an
    // empty title. The zeroed header also counts no controls.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
    auto* shape = reinterpret_cast<DLGTEMPLATE*>(words.data());
    shape->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    shape->dwExtendedStyle = WS_EX_DLGMODALFRAME;
    return words;
}

// The caller owns the font and has to delete it.
HFONT MessageFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

} // namespace

SIZE MessageBoxDialog::Build(HWND box, HFONT font)
{
    const std::wstring text = Wide(request_.text);
    const SIZE textSize = TextSize(box, font, text, WidestText);
    HWND icon = Make(box, font, L"STATIC", L"", SS_ICON, -1, Margin, Margin, IconSize, IconSize);
    SendMessageW(icon, STM_SETICON,
                 reinterpret_cast<WPARAM>(LoadIconW(nullptr, IconOf(request_.type))), 0);
    const int textLeft = Margin + IconSize + Margin;
    // Text lower than the icon is centred beside it: 16 pixels of text in a content height of 32
    // start at 12 + 8 = 20.
    const int contentHeight = std::max(IconSize, static_cast<int>(textSize.cy));
    const int textTop = Margin + (contentHeight - textSize.cy) / 2;
    Make(box, font, L"STATIC", text, SS_LEFT | SS_NOPREFIX, -1, textLeft, textTop, textSize.cx,
         textSize.cy);

    std::vector<std::wstring> texts;
    std::vector<int> ids;
    for (std::size_t i = 0; i < request_.buttons.size(); ++i) {
        texts.push_back(Wide(request_.buttons[i].text));
        ids.push_back(FirstButton + static_cast<int>(i));
    }
    // The wider of the text row and the button row decides: text 100 wide needs 56 + 100 + 12 =
    // 168, two buttons of 75 need 12 + 158 + 12 = 182, so 182.
    const int width = std::max(textLeft + static_cast<int>(textSize.cx) + Margin,
                               Margin + RowWidth(box, font, texts) + Margin);
    const int buttonsTop = Margin + contentHeight + Margin + Gap;
    const int height = MakeButtons(box, font, texts, ids, buttonsTop, width - Margin);
    if (HWND first = GetDlgItem(box, FirstButton)) {
        SetFocus(first);
    }
    return {width, buttonsTop + height + Margin};
}

TModalResult MessageBoxDialog::Pressed(HWND /*box*/, int control)
{
    // Ids that belong to no button fall outside the range and leave the box open.
    const int index = control - FirstButton;
    if (index < 0 || index >= static_cast<int>(request_.buttons.size())) {
        return mrNone;
    }
    return request_.buttons[static_cast<std::size_t>(index)].result;
}

int MessageBoxDialog::DefaultControl() const
{
    // Without buttons, Enter is sent as IDCANCEL and so gives the escape answer.
    return request_.buttons.empty() ? IDCANCEL : FirstButton;
}

SIZE InputBoxDialog::Build(HWND box, HFONT font)
{
    const std::wstring prompt = Wide(prompt_);
    const SIZE promptSize = TextSize(box, font, prompt, InputWidth);
    Make(box, font, L"STATIC", prompt, SS_LEFT | SS_NOPREFIX, -1, Margin, Margin, promptSize.cx,
         promptSize.cy);
    const int editTop = Margin + static_cast<int>(promptSize.cy) + Gap;
    const int editHeight = ButtonHeight(box, font);
    HWND edit = Make(box, font, L"EDIT", Wide(text_), WS_TABSTOP | ES_AUTOHSCROLL, InputEdit,
                     Margin, editTop, InputWidth, editHeight, WS_EX_CLIENTEDGE);
    const int width = Margin + std::max(InputWidth, static_cast<int>(promptSize.cx)) + Margin;
    const int buttonsTop = editTop + editHeight + Margin;
    const int height =
        MakeButtons(box, font, {L"OK", L"Cancel"}, {IDOK, IDCANCEL}, buttonsTop, width - Margin);
    // BoxProcedure returns FALSE at WM_INITDIALOG, so this focus stays; with the whole text
    // selected, typing replaces it.
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    return {width, buttonsTop + height + Margin};
}

TModalResult InputBoxDialog::Pressed(HWND box, int control)
{
    if (control != IDOK) {
        return mrNone;
    }
    HWND edit = GetDlgItem(box, InputEdit);
    // One more than the length, for the terminating null that GetWindowTextW writes. The resize
    // then keeps just the characters copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    text_ = Narrow(text);
    return mrOk;
}

TModalResult RunBoxDialog(Box& box, HWND owner, const std::string& caption,
                          const std::function<void(HWND)>& opened)
{
    HFONT font = MessageFont();
    Running running{box, caption, opened, font};
    const std::vector<WORD> shape = EmptyTemplate();
    const INT_PTR result = DialogBoxIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(shape.data()), owner,
        &BoxProcedure, reinterpret_cast<LPARAM>(&running));
    // Only after the dialog has ended, as its controls draw with this font until then.
    DeleteObject(font);
    // DialogBoxIndirectParamW returns 0 or -1 when the dialog could not be run; the caller gets
    // that as a cancel.
    return result <= 0 ? mrCancel : static_cast<TModalResult>(result);
}
