#include "platform/win32/Win32Backend.h"

#include "platform/win32/KeyMapping.h"
#include "platform/win32/Win32Boxes.h"
#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32Window.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <utility>

namespace {

constexpr wchar_t kLoopClass[] = L"ZorvantaLoop";
// The program's icon among the resources of its file (platform/win32/zorvanta.rc).
constexpr int IconResource = 1;
// The timer period asked of Windows while the program runs: its default of 15.6 ms would
// stretch a 24 ms beat to 31 ms.
constexpr UINT TimerPeriod = 1;
// How long the console's close waits for the program to end before Windows ends it.
constexpr DWORD EndingWait = 4000;

Win32Backend* instance = nullptr;
// Where the console's handler, on a thread of its own, tells the loop.
std::atomic<HWND> endingWindow = nullptr;
std::atomic<bool> endingAsked = false;
HANDLE endedEvent = nullptr;

} // namespace

Win32Backend::Win32Backend()
{
    instance = this;
    // The controls of the version the program's manifest asks for.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW loopClass{};
    loopClass.cbSize = sizeof loopClass;
    loopClass.lpfnWndProc = &Win32Backend::LoopProcedure;
    loopClass.hInstance = GetModuleHandleW(nullptr);
    loopClass.lpszClassName = kLoopClass;
    RegisterClassExW(&loopClass);
    loopWindow_ = CreateWindowExW(0, kLoopClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    // Every key of the thread, in the boxes' loops too, before its window has it.
    keyboardHook_ =
        SetWindowsHookExW(WH_KEYBOARD, &Win32Backend::KeyboardHook, nullptr, GetCurrentThreadId());
    timerPeriodSet_ = timeBeginPeriod(TimerPeriod) == TIMERR_NOERROR;
    endedEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // A desktop program has no console of its own; started from one, it takes that one's
    // Ctrl+C and closing, and writes its messages there when nothing else takes them.
    const bool hadErrorOutput = GetStdHandle(STD_ERROR_HANDLE) != nullptr;
    if (AttachConsole(ATTACH_PARENT_PROCESS) != FALSE && !hadErrorOutput) {
        std::freopen("CONOUT$", "w", stderr);
    }
    LoadIcons();
}

Win32Backend::~Win32Backend()
{
    CatchEndingSignals(false);
    SetEvent(endedEvent);
    CloseHandle(endedEvent);
    for (const auto& [interval, beat] : beats_) {
        KillTimer(loopWindow_, static_cast<UINT_PTR>(interval));
    }
    for (const auto& [id, action] : delayed_) {
        KillTimer(loopWindow_, id);
    }
    if (timerPeriodSet_) {
        timeEndPeriod(TimerPeriod);
    }
    UnhookWindowsHookEx(keyboardHook_);
    DestroyWindow(loopWindow_);
    UnregisterClassW(kLoopClass, GetModuleHandleW(nullptr));
    for (HICON icon : {bigIcon_, smallIcon_}) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
    instance = nullptr;
}

Win32Backend& Win32Backend::Instance()
{
    return *instance;
}

void Win32Backend::Listen(ProgramEvents& events)
{
    events_ = &events;
}

void Win32Backend::CatchEndingSignals(bool on)
{
    if (on == catching_) {
        return;
    }
    catching_ = on;
    endingAsked = false;
    endingWindow = on ? loopWindow_ : nullptr;
    // The handler set last is asked first: before the C library's, which raises the signals.
    SetConsoleCtrlHandler(&Win32Backend::ConsoleEvent, on ? TRUE : FALSE);
}

void Win32Backend::TakeEndingSignal()
{
    MSG message{};
    while (PeekMessageW(&message, loopWindow_, WM_ENDING_ASKED, WM_ENDING_ASKED, PM_REMOVE) !=
           FALSE) {
        if (events_ != nullptr) {
            events_->EndingAsked(static_cast<int>(message.wParam));
        }
    }
}

std::unique_ptr<BackendWindow> Win32Backend::OpenWindow(int clientWidth, int clientHeight,
                                                        const std::string& caption,
                                                        WindowEvents& events)
{
    return std::make_unique<Win32Window>(clientWidth, clientHeight, caption, events);
}

std::unique_ptr<BackendComboBox> Win32Backend::OpenComboBox(BackendWindow& window,
                                                            const ControlPlace& place,
                                                            std::function<void()> onChange)
{
    return std::make_unique<Win32ComboBox>(static_cast<Win32Window&>(window), place,
                                           std::move(onChange));
}

std::unique_ptr<BackendCheckBox> Win32Backend::OpenCheckBox(BackendWindow& window,
                                                            const ControlPlace& place)
{
    return std::make_unique<Win32CheckBox>(static_cast<Win32Window&>(window), place);
}

void Win32Backend::Opened(Win32Window& window)
{
    windows_.push_back(&window);
}

void Win32Backend::Closed(Win32Window& window)
{
    std::erase(windows_, &window);
}

int Win32Backend::RunLoop()
{
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    ending_ = false;
    return status_;
}

void Win32Backend::EndLoop(int status)
{
    status_ = status;
    ending_ = true;
    for (const OpenBox& box : boxes_) {
        EndDialog(box.window, mrCancel);
    }
    PostQuitMessage(status);
}

void Win32Backend::RunLater(std::function<void()> action, int delayMilliseconds)
{
    if (delayMilliseconds <= 0) {
        waiting_.push_back(std::move(action));
        PostMessageW(loopWindow_, WM_RUN_LATER, 0, 0);
        return;
    }
    const UINT_PTR id = nextDelayId_++;
    delayed_.emplace(id, std::move(action));
    SetTimer(loopWindow_, id, static_cast<UINT>(delayMilliseconds), nullptr);
}

void Win32Backend::StartBeat(int interval, std::function<void()> beat)
{
    beats_[interval] = std::move(beat);
    SetTimer(loopWindow_, static_cast<UINT_PTR>(interval), static_cast<UINT>(interval), nullptr);
}

void Win32Backend::StopBeat(int interval)
{
    KillTimer(loopWindow_, static_cast<UINT_PTR>(interval));
    beats_.erase(interval);
}

void Win32Backend::Timer(UINT_PTR id)
{
    if (const auto delayed = delayed_.find(id); delayed != delayed_.end()) {
        KillTimer(loopWindow_, id);
        const std::function<void()> action = std::move(delayed->second);
        delayed_.erase(delayed);
        action();
        return;
    }
    const auto found = beats_.find(static_cast<int>(id));
    if (found == beats_.end()) {
        return;
    }
    // A copy: the beat may stop itself, or open a box whose loop beats again. That the same
    // timer does not fire inside its own handler is the face's to keep (platform/Timer.cpp).
    const std::function<void()> beat = found->second;
    beat();
}

void Win32Backend::RunWaitingActions()
{
    if (waiting_.empty()) {
        return;
    }
    const std::function<void()> action = std::move(waiting_.front());
    waiting_.pop_front();
    action();
}

LRESULT CALLBACK Win32Backend::LoopProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam)
{
    if (instance != nullptr && window == instance->loopWindow_) {
        switch (message) {
        case WM_TIMER:
            instance->Timer(wParam);
            return 0;
        case WM_RUN_LATER:
            instance->RunWaitingActions();
            return 0;
        case WM_ENDING_ASKED:
            if (instance->events_ != nullptr) {
                instance->events_->EndingAsked(static_cast<int>(wParam));
            }
            return 0;
        default:
            break;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK Win32Backend::KeyboardHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && instance != nullptr) {
        instance->TellKey(wParam, lParam);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Win32Backend::TellKey(WPARAM wParam, LPARAM lParam)
{
    if (events_ == nullptr) {
        return;
    }
    const auto flags = static_cast<std::uint32_t>(lParam);
    const KeyOfMessage key =
        KeyOf(static_cast<std::uint32_t>(wParam), (flags >> 16) & 0xffu, (flags & (1u << 24)) != 0);
    if (key.virtualKey == 0) {
        return;
    }
    const bool up = (flags & (1u << 31)) != 0;
    const bool repeat = (flags & (1u << 30)) != 0;
    if (up) {
        events_->KeyWentUp(key.virtualKey);
    } else if (!repeat) {
        events_->KeyWentDown(key.virtualKey, key.keyCode);
    }
}

BOOL WINAPI Win32Backend::ConsoleEvent(DWORD event)
{
    HWND window = endingWindow;
    if (window == nullptr || endingAsked.exchange(true)) {
        return FALSE;
    }
    const bool interrupt = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    PostMessageW(window, WM_ENDING_ASKED, interrupt ? SIGINT : SIGTERM, 0);
    if (!interrupt) {
        // Windows ends the process once this handler returns: the program first ends itself.
        WaitForSingleObject(endedEvent, EndingWait);
    }
    return TRUE;
}

void Win32Backend::ProgramActive(bool active)
{
    if (active == active_) {
        return;
    }
    active_ = active;
    if (events_ == nullptr) {
        return;
    }
    if (active) {
        events_->FocusCame();
    } else {
        events_->FocusLeft();
    }
}

bool Win32Backend::Active() const
{
    HWND front = GetForegroundWindow();
    DWORD process = 0;
    GetWindowThreadProcessId(front, &process);
    return front != nullptr && process == GetCurrentProcessId();
}

std::optional<std::bitset<256>> Win32Backend::KeyCodesDown() const
{
    std::bitset<256> down;
    for (int key = 0; key < 256; ++key) {
        // The mouse buttons' codes are no keys of the keyboard.
        if (key == VK_LBUTTON || key == VK_RBUTTON || key == VK_MBUTTON || key == VK_XBUTTON1 ||
            key == VK_XBUTTON2) {
            continue;
        }
        if ((GetAsyncKeyState(key) & 0x8000) != 0) {
            down.set(static_cast<std::size_t>(key));
        }
    }
    return down;
}

std::filesystem::path Win32Backend::ProgramFolder() const
{
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
        if (length < file.size()) {
            file.resize(length);
            break;
        }
        file.resize(file.size() * 2);
    }
    return std::filesystem::path(file).parent_path();
}

void Win32Backend::SetTitle(const std::string& title)
{
    title_ = title;
}

void Win32Backend::SetDesktopFileName(const std::string& /*name*/)
{
    // Windows groups a program's windows on the taskbar by its file: there is no entry to name.
}

void Win32Backend::SetIcon(const std::string& /*builtInFolder*/)
{
    // The icon is a resource of the program's file, in every size Windows asks for.
    LoadIcons();
    for (Win32Window* window : windows_) {
        window->SetIcons(bigIcon_, smallIcon_);
    }
}

void Win32Backend::LoadIcons()
{
    if (bigIcon_ != nullptr) {
        return;
    }
    HINSTANCE program = GetModuleHandleW(nullptr);
    bigIcon_ =
        static_cast<HICON>(LoadImageW(program, MAKEINTRESOURCEW(IconResource), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    smallIcon_ = static_cast<HICON>(LoadImageW(program, MAKEINTRESOURCEW(IconResource), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
}

std::unique_ptr<Backend> OpenBackend(int& /*argc*/, char** /*argv*/)
{
    return std::make_unique<Win32Backend>();
}
