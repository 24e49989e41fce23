// The real program under Wine, driven along the road a player takes with real keys and clicks
// through the X server: the menu, the options with both controls changed, the help's pages, a
// game with moves, aim, fire, a nova, the pause, the question answered No and then Yes, a
// defeat, a new game and the exit. What each window shows, read back from the X server, must be
// one of the frames the program made for it (its frame log, ZORVANTA_FRAME_LOG), and the mixer
// must have played (ZORVANTA_SOUND_CAPTURE).

#include "platform/win32/Win32Window.h"
#include "tests/windows/support/WineDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int SmallWidth = 400;
constexpr int SmallHeight = 500;

std::wstring WideOf(const std::string& text)
{
    std::wstring wide(text.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(),
                                           static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
    return wide;
}

// A window's text as it answers WM_GETTEXT: across processes GetWindowText gives a control's
// caption as it was made, not what it shows now.
std::wstring TextOf(HWND window)
{
    wchar_t text[512] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 2000,
                        &length);
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

class ProgramRoad : public ::testing::Test
{
protected:
    ProgramRoad()
    {
        const std::string run = ZORVANTA_WINDOWS_TEST_DIR;
        frameLog = WindowsPathOf(run + "/road-frames.log");
        soundCapture = WindowsPathOf(run + "/road-sound.raw");
        DeleteFileW(WideOf(frameLog).c_str());
        DeleteFileW(WideOf(soundCapture).c_str());
    }

    ~ProgramRoad() override
    {
        if (process.hProcess != nullptr) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process.hProcess, 1);
            }
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }

    void Start()
    {
        SetEnvironmentVariableW(L"ZORVANTA_FRAME_LOG", WideOf(frameLog).c_str());
        SetEnvironmentVariableW(L"ZORVANTA_SOUND_CAPTURE", WideOf(soundCapture).c_str());
        std::wstring line = L"\"" + WideOf(WindowsPathOf(ZORVANTA_PROGRAM)) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        ASSERT_NE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 WideOf(WindowsPathOf(ZORVANTA_SOURCE_DIR)).c_str(), &startup,
                                 &process),
                  FALSE);
        SetEnvironmentVariableW(L"ZORVANTA_FRAME_LOG", nullptr);
        SetEnvironmentVariableW(L"ZORVANTA_SOUND_CAPTURE", nullptr);
    }

    // The program's visible top-level window with this caption (a box's included).
    HWND Window(const std::string& caption) const
    {
        struct Search
        {
            DWORD process;
            std::wstring caption;
            HWND found = nullptr;
        } search{process.dwProcessId, WideOf(caption)};
        EnumWindows(
            [](HWND window, LPARAM parameter) -> BOOL {
                auto& search = *reinterpret_cast<Search*>(parameter);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner == search.process && IsWindowVisible(window) != FALSE &&
                    TextOf(window) == search.caption) {
                    search.found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // The window with this caption once it is in front, which the keys then go to.
    HWND WaitForWindow(const std::string& caption) const
    {
        HWND found = nullptr;
        WaitUntil(
            [&] {
                found = Window(caption);
                return found != nullptr && GetForegroundWindow() == found;
            },
            std::chrono::seconds(20));
        return found;
    }

    // The program's box in front showing this text, with the keyboard's focus in it.
    HWND Box(const std::string& text) const
    {
        HWND front = GetForegroundWindow();
        DWORD owner = 0;
        const DWORD thread = GetWindowThreadProcessId(front, &owner);
        if (owner != process.dwProcessId || ClassOf(front) != L"#32770") {
            return nullptr;
        }
        GUITHREADINFO input{};
        input.cbSize = sizeof input;
        if (GetGUIThreadInfo(thread, &input) == FALSE || input.hwndActive != front ||
            input.hwndFocus == nullptr || GetAncestor(input.hwndFocus, GA_ROOT) != front) {
            return nullptr;
        }
        for (HWND child = GetWindow(front, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (TextOf(child) == WideOf(text)) {
                return front;
            }
        }
        return nullptr;
    }

    HWND Child(HWND window, const wchar_t* kind) const
    {
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (_wcsicmp(ClassOf(child).c_str(), kind) == 0) {
                return child;
            }
        }
        return nullptr;
    }

    // The checksums of the frames the program made for a window of this caption.
    std::set<std::string> FramesMadeFor(const std::string& caption) const
    {
        std::ifstream log(frameLog);
        std::set<std::string> frames;
        for (std::string line; std::getline(log, line);) {
            const std::size_t tab = line.find('\t');
            if (tab != std::string::npos && line.substr(0, tab) == caption) {
                frames.insert(line.substr(tab + 1));
            }
        }
        return frames;
    }

    static std::string ChecksumOf(HWND window, const PixelBuffer& shown)
    {
        std::ostringstream text;
        text << std::hex;
        text.width(16);
        text.fill('0');
        text << ViewChecksum(window, shown.Data(), shown.Width(), shown.Height());
        return text.str();
    }

    // Whether the window comes to show one of the frames the program made for it, as the X
    // server has it.
    bool ShowsAFrameMade(HWND window, const std::string& caption, std::string* shownFrame = nullptr)
    {
        return WaitUntil([&] {
            const std::string shown = ChecksumOf(window, ClientPixels(window));
            if (FramesMadeFor(caption).count(shown) == 0) {
                return false;
            }
            if (shownFrame != nullptr) {
                *shownFrame = shown;
            }
            return true;
        });
    }

    // xdotool runs beside the test: the next input waits for the last to let its keys and
    // buttons go, lest a key pressed again while held count as no press at all.
    static void WaitForInputLetGo()
    {
        WaitUntil([] {
            for (const int key :
                 {VK_ESCAPE, VK_RETURN, int{'P'}, int{'D'}, int{'W'}, VK_LBUTTON, VK_RBUTTON}) {
                if ((GetAsyncKeyState(key) & 0x8000) != 0) {
                    return false;
                }
            }
            return true;
        });
    }

    static void Keys(const std::string& keys)
    {
        WaitForInputLetGo();
        PressKeys(keys);
    }

    // Presses a key that opens a box, again if no box came, as a player would: the X server
    // may pass the keyboard to a window Wine has just put in front a moment after Wine does.
    // Any of the texts will do.
    bool OpenBoxWith(const std::string& key, std::initializer_list<std::string> texts) const
    {
        const auto opened = [&] {
            return std::any_of(texts.begin(), texts.end(),
                               [&](const std::string& text) { return Box(text) != nullptr; });
        };
        for (int press = 0; press < 3; ++press) {
            Keys(key);
            if (WaitUntil(opened, std::chrono::seconds(4))) {
                return true;
            }
        }
        return false;
    }

    void Click(HWND window, int x, int y, int button = 1)
    {
        WaitForInputLetGo();
        const POINT at = ScreenPointOf(window, x, y);
        ClickScreen(at.x, at.y, button);
    }

    // The pixels of a part of a window's client area as the X server shows it.
    static PixelBuffer PartShown(HWND window, const RECT& part)
    {
        const PixelBuffer whole = ClientPixels(window);
        PixelBuffer cut(part.right - part.left, part.bottom - part.top);
        for (int y = 0; y < cut.Height(); ++y) {
            for (int x = 0; x < cut.Width(); ++x) {
                cut.Row(y)[x] = whole.At(part.left + x, part.top + y);
            }
        }
        return cut;
    }

    static RECT ClientRectOf(HWND child)
    {
        RECT bounds{};
        GetWindowRect(child, &bounds);
        MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&bounds), 2);
        return bounds;
    }

    std::string frameLog;
    std::string soundCapture;
    PROCESS_INFORMATION process{};
};

TEST_F(ProgramRoad, MenuOptionsHelpAGameADefeatANewGameAndTheExit)
{
    Start();
    const std::string menuCaption = "Меню";
    const std::string gameCaption = "Zorvanta: ИГРА";
    HWND menu = WaitForWindow(menuCaption);
    ASSERT_NE(menu, nullptr) << "the menu";
    RECT client{};
    GetClientRect(menu, &client);
    EXPECT_EQ(client.right, SmallWidth);
    EXPECT_EQ(client.bottom, SmallHeight);
    EXPECT_TRUE(ShowsAFrameMade(menu, menuCaption)) << "the menu";

    // The options: the explosions' detail and the sound switched, each shown as changed.
    Click(menu, 90, 260);
    HWND options = WaitForWindow("Опции");
    ASSERT_NE(options, nullptr) << "the options";
    EXPECT_TRUE(ShowsAFrameMade(options, "Опции")) << "the options";
    HWND combo = Child(options, L"ComboBox");
    HWND check = Child(options, L"Button");
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(check, nullptr);
    const std::wstring detail = TextOf(combo);
    const LRESULT sound = SendMessageW(check, BM_GETCHECK, 0, 0);
    const PixelBuffer comboBefore = PartShown(options, ClientRectOf(combo));
    const PixelBuffer checkBefore = PartShown(options, ClientRectOf(check));
    const RECT comboPlace = ClientRectOf(combo);
    // The list's last item, which the options do not start with, chosen once the click has
    // put the focus in the field.
    const POINT field =
        ScreenPointOf(options, comboPlace.left + 20, (comboPlace.top + comboPlace.bottom) / 2);
    Xdotool("mousemove " + std::to_string(field.x) + " " + std::to_string(field.y) +
            " click 1 key --delay 30 alt+Down Down Down Down Return");
    EXPECT_TRUE(WaitUntil([&] {
        return TextOf(combo) == L"Высокие" && SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0;
    }));
    const RECT checkPlace = ClientRectOf(check);
    Click(options, checkPlace.left + 8, (checkPlace.top + checkPlace.bottom) / 2);
    EXPECT_TRUE(WaitUntil([&] { return SendMessageW(check, BM_GETCHECK, 0, 0) != sound; }));
    EXPECT_TRUE(WaitUntil([&] { return PartShown(options, comboPlace) != comboBefore; }));
    EXPECT_TRUE(WaitUntil([&] { return PartShown(options, checkPlace) != checkBefore; }));
    // The sound back on, for the game to play it.
    Click(options, checkPlace.left + 8, (checkPlace.top + checkPlace.bottom) / 2);
    EXPECT_TRUE(WaitUntil([&] { return SendMessageW(check, BM_GETCHECK, 0, 0) == sound; }));
    Click(options, 190, 460);
    EXPECT_TRUE(WaitUntil([&] { return Window("Опции") == nullptr; })) << "back from the options";
    EXPECT_EQ(WaitForWindow(menuCaption), menu) << "the menu in front again";

    // The help's two pages.
    Click(menu, 90, 190);
    HWND help = WaitForWindow("Помощь");
    ASSERT_NE(help, nullptr) << "the help";
    std::string firstPage;
    EXPECT_TRUE(ShowsAFrameMade(help, "Помощь", &firstPage)) << "the help's first page";
    Click(help, 330, 470);
    std::string secondPage;
    EXPECT_TRUE(WaitUntil([&] {
        return ShowsAFrameMade(help, "Помощь", &secondPage) && secondPage != firstPage;
    })) << "the help's second page";
    Click(help, 190, 460);
    EXPECT_TRUE(WaitUntil([&] { return Window("Помощь") == nullptr; })) << "back from the help";
    EXPECT_EQ(WaitForWindow(menuCaption), menu) << "the menu in front again";

    // A game: moves, aim, fire, a nova.
    Click(menu, 90, 105);
    HWND game = WaitForWindow(gameCaption);
    ASSERT_NE(game, nullptr) << "the game";
    EXPECT_TRUE(ShowsAFrameMade(game, gameCaption)) << "the game";
    const POINT aim = ScreenPointOf(game, 500, 150);
    Xdotool("keydown d sleep 0.4 keyup d keydown w sleep 0.4 keyup w mousemove " +
            std::to_string(aim.x) + " " + std::to_string(aim.y) +
            " mousedown 1 sleep 0.6 mouseup 1 click 3");
    std::string playing;
    EXPECT_TRUE(ShowsAFrameMade(game, gameCaption, &playing)) << "the game in play";

    // The pause and back.
    Keys("p");
    EXPECT_NE(WaitForWindow("Zorvanta: ПАУЗА"), nullptr) << "the pause";
    EXPECT_TRUE(ShowsAFrameMade(game, "Zorvanta: ПАУЗА")) << "the paused game";
    Keys("p");
    EXPECT_NE(WaitForWindow(gameCaption), nullptr) << "back from the pause";

    // The question answered No, then Yes.
    const std::string question = "Вы действительно хотите вернуться в меню?";
    EXPECT_TRUE(OpenBoxWith("Escape", {question})) << "the question";
    Keys("Escape");
    EXPECT_TRUE(WaitUntil([&] { return Box(question) == nullptr; })) << "No";
    EXPECT_NE(WaitForWindow(gameCaption), nullptr) << "No: the game goes on";
    EXPECT_TRUE(OpenBoxWith("Escape", {question})) << "the question again";
    Keys("Return");
    EXPECT_TRUE(WaitUntil([&] { return Window(gameCaption) == nullptr && IsWindowVisible(menu); }))
        << "Yes: the menu";

    // A game left alone until the enemies win it.
    Click(menu, 90, 105);
    ASSERT_NE(WaitForWindow(gameCaption), nullptr) << "the second game";
    const std::string defeat = "Вы проиграли!!!";
    EXPECT_TRUE(WaitUntil([&] { return Box(defeat) != nullptr; }, std::chrono::minutes(3)))
        << "the defeat";
    // Each enemy that touches the ship past its last health in the same tick tells the defeat
    // once more (game/ShipContact.cpp): each box is answered, as a player would, until the
    // menu is in front.
    EXPECT_TRUE(WaitUntil([&] {
        if (Box(defeat) != nullptr) {
            Keys("Return");
        }
        return GetForegroundWindow() == menu;
    })) << "the menu after the defeat";

    // A new game, left for the menu, and the exit. A defeat told once more may still come
    // over the menu, ahead of the click: it is answered and the game started again.
    HWND newGame = nullptr;
    for (int tries = 0; tries < 5 && newGame == nullptr; ++tries) {
        Click(menu, 90, 105);
        WaitUntil([&] {
            newGame = Window(gameCaption);
            return (newGame != nullptr && GetForegroundWindow() == newGame) ||
                   Box(defeat) != nullptr;
        });
        if (Box(defeat) != nullptr) {
            newGame = nullptr;
            Keys("Return");
            WaitUntil([&] { return Box(defeat) == nullptr && GetForegroundWindow() == menu; });
        }
    }
    EXPECT_NE(newGame, nullptr) << "the new game";
    // Left for the menu by the question, Yes; or, should the enemies of the game before, still
    // round the middle where the new ship starts, win this one first, by its defeat.
    EXPECT_TRUE(OpenBoxWith("Escape", {question, defeat}));
    EXPECT_TRUE(WaitUntil([&] {
        if (Box(question) != nullptr || Box(defeat) != nullptr) {
            Keys("Return");
        }
        return Window(gameCaption) == nullptr && GetForegroundWindow() == menu;
    })) << "the menu again";
    EXPECT_TRUE(ShowsAFrameMade(menu, menuCaption)) << "the menu at the end";
    Click(menu, 90, 480);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0) << "the exit";
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, 0u);

    // The music and the shots, mixed.
    std::ifstream captured(soundCapture, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(captured)), {});
    EXPECT_GT(bytes.size(), 44100u * 4) << "a second of sound at least";
    EXPECT_GT(std::count_if(bytes.begin(), bytes.end(), [](char b) { return b != 0; }),
              std::ptrdiff_t{44100} * 4)
        << "a second of sound, not silence";
}

} // namespace
