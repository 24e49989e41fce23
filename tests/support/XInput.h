#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

struct _XDisplay;

// What a person and a window manager do to the program on an X server, sent as real X events:
// keys and the mouse through the XTEST extension (xdotool), the close button's request
// (WM_DELETE_WINDOW, which a window manager sends when its close button is clicked), and the
// focus going to another program. It also reads back what the server knows of a window.
//
// Real X events reach a Qt program only when its event loop runs: send, then wait for what
// they do (see TestSteps). Keys go to the window that has the keyboard focus, as a person's do.
// Unless a test starts one (WindowManager.h), there is no window manager: windows sit where
// the program puts them, without frames.
class XInput
{
public:
    // Speaks to the server of the given display name (":3"), or of DISPLAY when empty.
    explicit XInput(const std::string& display = "");
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // Keys by their X names, as xdotool takes them: "Escape", "Return", "w", "Cyrillic_tse",
    // "ctrl+a". Key presses and lets go; KeyDown and KeyUp hold and let go.
    void Key(const std::string& keys);
    void KeyDown(const std::string& keys);
    void KeyUp(const std::string& keys);
    // Presses and lets go as Key does, without waiting: the program handles the press while the
    // release is still on its way, as with a person's quick tap (a few milliseconds).
    void Tap(const std::string& keys);
    // Types text one key after another, as a person types it.
    void Type(const std::string& text);
    // Moves the pointer to a point of the screen and clicks a button there (1 left, 2 middle,
    // 3 right, 4 wheel up, 5 wheel down).
    void Click(int screenX, int screenY, int button = 1);
    // Presses a button at a point of the screen and holds it until ButtonUp lets it go.
    void ButtonDown(int screenX, int screenY, int button = 1);
    void ButtonUp(int button = 1);
    void MoveTo(int screenX, int screenY);
    // The server's code of a key, by its X name ("a", "Left"), as key events carry it.
    unsigned KeyCode(const std::string& key);
    // Sets the keyboard layout of the whole server ("us", "ru"), as setxkbmap does.
    void SetLayout(const std::string& layout);

    // Asks a top-level window to close, as its close button does.
    void PressCloseButton(unsigned long window);
    // Maps a window of another program and gives it the keyboard focus.
    void FocusAnotherProgram();
    // The same window of another program, moved over this rectangle of the screen and raised
    // above every other window, with the focus.
    void ShowAnotherProgramOver(int screenX, int screenY, int width, int height);
    // Takes that window away again, uncovering what was under it.
    void HideAnotherProgram();
    // Asks the window manager to minimise a window, as its minimise button does.
    void Minimise(unsigned long window);

    struct WindowFacts
    {
        bool Viewable = false;
        int X = 0, Y = 0, Width = 0, Height = 0;
        // The sizes the window tells a window manager it may take.
        int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
        std::string Title;
    };
    WindowFacts Facts(unsigned long window);
    // The window that has the keyboard focus.
    unsigned long FocusedWindow();
    // The top-level windows shown, from the bottom of the stack to its top.
    std::vector<unsigned long> ViewableStack();
    // The top-level window that holds a window: the window itself, or the frame a window
    // manager has put it in.
    unsigned long TopLevel(unsigned long window);
    // Whether the first window stands above the second in the stack of top-level windows.
    bool StandsAbove(unsigned long upper, unsigned long lower);

    const std::string& Display() const { return display_; }

private:
    pid_t Spawn(const std::vector<std::string>& command);
    void Wait(pid_t pid, const std::vector<std::string>& command);
    void Run(const std::vector<std::string>& command);
    void WaitForTheTapping();

    std::string display_;
    _XDisplay* connection_ = nullptr;
    unsigned long otherProgram_ = 0;
    // The taps still on their way, with their commands.
    std::vector<std::pair<pid_t, std::vector<std::string>>> tapping_;
};
