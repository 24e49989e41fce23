/*
 * Drives a window under Wine with real X input and reads back what the screen shows. The input
 * helpers and the screen reading both go through RunOnMachine, which starts a shell of the machine
 * from a Windows process. A reading names a fresh file, has the pixel program fill it and polls
 * for it with WaitUntil; ClientPixels then cuts out the window's part, and ShowsPixels repeats
 * this until it matches. WaitUntil dispatches only the calling thread's messages, so it must run
 * on the thread that owns the window.
 */
#include "tests/windows/support/WineDesktop.h"

#include <atomic>
#include <cstdint>
#include <fstream>

namespace {

// A text as one argument of sh, in single quotes.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        // A quote closes the string, adds an escaped quote and opens it again: it's becomes
        // 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::wstring WideOf(const std::string& text)
{
    std::wstring wide(text.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(),
                                           static_cast<int>(wide.size()));
    // The length counts the terminator, which is cut off here; a failed conversion gives 0 and so
    // an empty text.
    wide.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
    return wide;
}

// A machine file the screen is read into, one a reading.
std::string NextShotFile()
{
    static std::atomic<int> shots{0};
    return std::string(ZORVANTA_WINDOWS_TEST_DIR) + "/shot-" +
           std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++shots) + ".pixels";
}

} // namespace

std::string WindowsPathOf(const std::string& machinePath)
{
    std::string path = "Z:" + machinePath;
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

// A text as one argument of a Windows command line, which Wine splits as Windows does: in
// double quotes, a quote and the backslashes before one escaped.
std::wstring CommandLineArgument(const std::wstring& text)
{
    std::wstring argument = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            argument += c;
            continue;
        }
        if (c == L'"') {
            // The run's n backslashes are already written, so n + 1 more give 2n + 1 before the
            // quote: \" becomes \\\".
            argument.append(backslashes + 1, L'\\');
        }
        backslashes = 0;
        argument += c;
    }
    // Backslashes at the end are doubled, or the last would escape the closing quote.
    argument.append(backslashes, L'\\');
    return argument + L"\"";
}

void RunOnMachine(const std::string& command)
{
    std::wstring line = L"Z:\\bin\\sh -c " + CommandLineArgument(WideOf(command));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process) != FALSE) {
        WaitForSingleObject(process.hProcess, 10000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Tested after the messages and before the deadline, so the condition gets at least one
        // try and sees what the messages changed.
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

PixelBuffer ScreenPixels()
{
    const std::string file = NextShotFile();
    RunOnMachine(std::string(ZORVANTA_X_WINDOW_PIXELS) + " root " + Quoted(file));
    PixelBuffer screen;
    WaitUntil([&] {
        std::ifstream in(WindowsPathOf(file), std::ios::binary);
        std::uint32_t size[2] = {};
        if (!in.read(reinterpret_cast<char*>(size), sizeof size)) {
            return false;
        }
        PixelBuffer read(static_cast<int>(size[0]), static_cast<int>(size[1]));
        in.read(reinterpret_cast<char*>(read.Data()),
                static_cast<std::streamsize>(read.Width()) * read.Height() * sizeof(Pixel));
        // A file too short counts as not ready, and screen stays empty until a whole reading is
        // in.
        if (!in) {
            return false;
        }
        screen = std::move(read);
        return true;
    });
    DeleteFileW(WideOf(WindowsPathOf(file)).c_str());
    return screen;
}

POINT ScreenPointOf(HWND window, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

PixelBuffer ClientPixels(HWND window)
{
    const PixelBuffer screen = ScreenPixels();
    RECT client{};
    GetClientRect(window, &client);
    const POINT origin = ScreenPointOf(window, 0, 0);
    PixelBuffer part(client.right, client.bottom);
    for (int y = 0; y < part.Height(); ++y) {
        for (int x = 0; x < part.Width(); ++x) {
            const int sx = origin.x + x;
            const int sy = origin.y + y;
            // Client pixels off the screen, or all of them when the reading failed, keep the new
            // buffer's initial value.
            if (sx >= 0 && sy >= 0 && sx < screen.Width() && sy < screen.Height()) {
                part.Row(y)[x] = screen.At(sx, sy);
            }
        }
    }
    return part;
}

bool ShowsPixels(HWND window, const PixelBuffer& expected)
{
    // The deadline is only checked between readings, and each waits on its own inside, so this can
    // outlast the default ten seconds.
    return WaitUntil([&] { return ClientPixels(window) == expected; });
}

void Xdotool(const std::string& commands)
{
    RunOnMachine("xdotool " + commands);
}

void PressKeys(const std::string& keys)
{
    // The keys reach the shell unquoted, unlike the text in TypeText, so several can go in one
    // call.
    Xdotool("key --delay 30 " + keys);
}

void TypeText(const std::string& text)
{
    RunOnMachine("xdotool type --delay 30 " + Quoted(text));
}

void MovePointer(int x, int y)
{
    RunOnMachine("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
}

void ClickScreen(int x, int y, int button)
{
    RunOnMachine("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " +
                 std::to_string(button));
}
