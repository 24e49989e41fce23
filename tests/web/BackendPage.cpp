// A page that drives the web backend through the seam alone, as the platform's face does, and
// keeps a log of what the backend tells it; the backend's test reads the log and the canvases.
#include "input/PadSource.h"
#include "platform/Backend.h"
#include "platform/DataFile.h"
#include "platform/KeyboardState.h"
#include "sound/DecodedSound.h"
#include "sound/Mixer.h"
#include "sound/WaveDecoding.h"

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

namespace {

// Opens two windows, a mixer and a few controls on a backend and turns what the backend reports
// into lines of one text log. Keys pressed in a window reach Window::KeyDown, where a known letter
// runs one backend operation, mostly noting its outcome. OnBeat animates the first window and,
// when the B key has asked for it, opens a box inside another. These handlers reach the shared
// state through the global page, which ZorvantaMain points at its own local before the backend
// exists and clears after the loop. The exported functions read the log and the counters.
std::string& Log()
{
    static std::string log;
    return log;
}

void Note(const std::string& line)
{
    Log() += line + "\n";
}

class Window final : public WindowEvents
{
public:
    Window(Backend& backend, const std::string& name, int width, int height, bool mayClose)
        : backend_(backend), name_(name), view_(width, height), mayClose_(mayClose),
          window_(backend.OpenWindow(width, height, name, *this))
    {
        // Stripes of every channel, so that a channel put in the wrong place shows.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Red grows by 7 a column, green by 5 a row and blue by 1 along both, so (10, 20)
                // is 0xff46641e. The masks make a channel wrap instead of spilling into the next:
                // column 40 gives 280, which becomes 24.
                view_.Row(y)[x] = 0xff000000u | static_cast<Pixel>((x * 7) & 0xff) << 16 |
                                  static_cast<Pixel>((y * 5) & 0xff) << 8 |
                                  static_cast<Pixel>((x + y) & 0xff);
            }
        }
    }

    // Without an argument this gives the backend's window, which this object owns; the overload
    // taking a bool is the backend's event.
    BackendWindow& Shown() { return *window_; }

    // Moves a square across the view and presents only what it covered and covers.
    void Step(int beat)
    {
        const int size = 12;
        const Rect before = square_;
        // Both remainders need a view larger than the square. At beat 110 a 320 x 200 view gives
        // left 330 % 308 = 22 and top 110. Left is at most width - 13 and right is exclusive, so
        // the last column stays untouched.
        square_ = {beat * 3 % (view_.Width() - size), beat % (view_.Height() - size), 0, 0};
        square_.right = square_.left + size;
        square_.bottom = square_.top + size;
        for (int y = square_.top; y < square_.bottom; ++y) {
            for (int x = square_.left; x < square_.right; ++x) {
                view_.Row(y)[x] = 0xff000000u | (static_cast<Pixel>(beat * 40) & 0xffffffu);
            }
        }
        // The old square is not painted over in the view, so its colour stays behind as a trail.
        const Rect changed[] = {before, square_};
        window_->Present(view_, changed);
    }

    // Changes the bottom right pixel, which the moving square never reaches, and presents
    // nothing of it.
    void ChangeUnpresented() { view_.Row(view_.Height() - 1)[view_.Width() - 1] = 0xff123456u; }

    void MouseDown(TMouseButton button, TShiftState, int x, int y) override
    {
        Note(name_ + " mouse down " + std::to_string(button) + " " + std::to_string(x) + " " +
             std::to_string(y));
    }
    void MouseUp(TMouseButton button, TShiftState, int x, int y) override
    {
        Note(name_ + " mouse up " + std::to_string(button) + " " + std::to_string(x) + " " +
             std::to_string(y));
    }
    void MouseMove(TShiftState, int x, int y) override
    {
        // Moves stay out of the log and only the latest position is kept.
        lastMove_ = std::to_string(x) + " " + std::to_string(y);
    }
    bool MouseWheel(TShiftState, int delta, TPoint) override
    {
        Note(name_ + " wheel " + std::to_string(delta));
        return true;
    }
    void MouseWheelDown(TShiftState, TPoint) override { Note(name_ + " wheel notch down"); }
    // Defined after Page, whose members it uses.
    void KeyDown(int virtualKey, TShiftState) override;
    void KeyPress(char32_t key) override { Note(name_ + " press " + std::to_string(key)); }
    bool Closing() override
    {
        Note(name_ + " closing");
        return mayClose_;
    }
    void Shown(bool shown) override { Note(name_ + (shown ? " shown" : " hidden")); }
    void NeedsWholeView() override
    {
        Note(name_ + " whole view");
        // Presents the buffer as it stands, including a pixel that ChangeUnpresented left
        // unpresented.
        const Rect whole[] = {view_.Whole()};
        window_->Present(view_, whole);
    }

    const std::string& LastMove() const { return lastMove_; }

private:
    Backend& backend_;
    std::string name_;
    PixelBuffer view_;
    bool mayClose_;
    // Declared after name_ and view_, so the window is opened once they exist and destroyed before
    // them; an event told at either moment can still use both.
    std::unique_ptr<BackendWindow> window_;
    Rect square_;
    std::string lastMove_;
};

// Hears the program-wide events. Its key lines are worded differently from a window's, so the log
// shows both deliveries of one key.
class Program final : public ProgramEvents
{
public:
    void KeyWentDown(int virtualKey, std::uint32_t keyCode) override
    {
        Note("key went down " + std::to_string(virtualKey) + " " + std::to_string(keyCode));
    }
    void KeyWentUp(int virtualKey) override { Note("key went up " + std::to_string(virtualKey)); }
    void FocusCame() override { Note("focus came"); }
    void FocusLeft() override { Note("focus left"); }
    void EndingAsked(int signal) override { Note("ending asked " + std::to_string(signal)); }
};

// The backend comes first, so it is destroyed last, after the windows and controls opened from it.
struct Page
{
    std::unique_ptr<Backend> backend;
    Program program;
    std::unique_ptr<Window> first;
    std::unique_ptr<Window> second;
    std::unique_ptr<BackendComboBox> list;
    std::unique_ptr<BackendCheckBox> check;
    std::unique_ptr<TPadSource> pads;
    std::unique_ptr<TMixer> mixer;
    TSoundDecoding music;
    std::unique_ptr<TMixerVoice> track;
    int beats = 0;
    int ticks = 0;
    // Set by the B key and taken back by the next beat of OnBeat.
    bool boxOnBeat = false;
};

// Points at a local of ZorvantaMain. The exported counters check it for null; the key and beat
// handlers rely on it being set while the loop runs.
Page* page = nullptr;

MessageBoxRequest Question(const std::string& text)
{
    return {"Вопрос", text, mtConfirmation, {{"&Да", mrYes}, {"&Нет", mrNo}}, mrNo};
}

void Window::KeyDown(int virtualKey, TShiftState)
{
    Note(name_ + " down " + std::to_string(virtualKey));
    switch (virtualKey) {
    case 'B': {
        // The outer box; a beat opens the inner one over it, and answering the inner one
        // closes this one from outside.
        page->boxOnBeat = true;
        // This call returns only once the box is answered, so the flag has to be set before it.
        // The inner box is noted first, then this one with the mrNo that OnBeat passes to CloseBox
        // for id 1.
        const TModalResult outer = backend_.RunMessageBox(1, Question("Внешний?"));
        Note("outer box " + std::to_string(outer) + " open " + std::to_string(backend_.BoxOpen()));
        break;
    }
    case 'E': {
        const TModalResult answer = backend_.RunMessageBox(3, Question("Ответить Esc?"));
        Note("escape box " + std::to_string(answer));
        break;
    }
    case 'I': {
        std::string text = "имя";
        // The text goes in as the suggestion and is edited in place, so the log shows what the box
        // left in it.
        const bool ok = backend_.RunInputBox(4, "Имя", "Ваше имя:", text);
        Note("input box " + std::to_string(ok) + " " + text);
        break;
    }
    case 'S':
        page->second->Shown().Show();
        break;
    case 'H':
        page->second->Shown().Hide();
        break;
    case 'C':
        backend_.RunLater([] { Note("later ran"); }, 30);
        Shown().SetCursorShown(false);
        break;
    case 'M': {
        // The music through the page's mixer, decoded by the game's own WAVE reader.
        TDataFile file("/data/games.wav", LargestSoundFile, "sound");
        // Decoding and track are kept in the page because the playing goes on after this handler
        // has returned.
        page->music = page->mixer->Decode(file);
        page->track = page->mixer->VoiceOf(*page->music.Sound);
        const bool playing = page->mixer->PlayTrack(*page->track, -1);
        Note("music " + std::to_string(playing) + " " +
             std::to_string(page->mixer->PlayingCount(*page->track)));
        break;
    }
    case 'N':
        // The track exists only once M has run, so N has to come after it.
        page->mixer->Stop(*page->track);
        Note("music stopped " + std::to_string(page->mixer->PlayingCount(*page->track)));
        break;
    case 'O': {
        // Controls over the second window's view, as the options hold them.
        Backend& backend = backend_;
        page->second->Shown().Show();
        // The callback captures nothing and reads page->list when it is called, by which time this
        // assignment must have been made.
        page->list =
            backend.OpenComboBox(page->second->Shown(), {{8, 8, 158, 38}, 12, true, 0}, [] {
                Note("list changed " + std::to_string(page->list->ItemIndex()) + " " +
                     page->list->Text());
            });
        page->list->SetItems({"Один", "Два", "Три", "Четыре"});
        page->list->SetItemHeight(20);
        page->list->SetText("Один");
        // Names another item than the text just set, so the line noted below tells which of the
        // two setters the list ended on.
        page->list->SetItemIndex(1);
        page->check = backend.OpenCheckBox(page->second->Shown(), {{8, 50, 128, 80}, 12, true, 0});
        page->check->SetCaption("Звук");
        // The three bytes differ, so a swapped channel order would show.
        page->check->SetColor(0xff8040);
        page->check->SetChecked(true);
        Note("controls " + std::to_string(page->list->ItemIndex()) + " " + page->list->Text() +
             " " + std::to_string(page->check->Checked()));
        break;
    }
    case 'G': {
        // What the controllers did since the last look, and how they stand.
        if (!page->pads) {
            // Opened at the first G and kept, so that later looks read the same source.
            page->pads = OpenPadSource();
        }
        std::string line = "pad events";
        for (const TPadEvent& event : page->pads->TakeEvents()) {
            // Controller, kind, control and travel in hundredths, cut towards zero: a travel of
            // 0.759 is written as 75.
            line += " " + std::to_string(event.Controller) + ":" +
                    std::to_string(static_cast<int>(event.Kind)) + ":" +
                    std::to_string(event.Control) + ":" +
                    std::to_string(static_cast<int>(event.Travel * 100));
        }
        for (const TPadControls& pad : page->pads->Controls()) {
            line += " held " + std::to_string(pad.Controller) + ":" + std::to_string(pad.Held) +
                    " sticks " + std::to_string(static_cast<int>(pad.LeftStick.X * 100)) + "," +
                    std::to_string(static_cast<int>(pad.LeftStick.Y * 100)) + "," +
                    std::to_string(static_cast<int>(pad.RightStick.X * 100)) + "," +
                    std::to_string(static_cast<int>(pad.RightStick.Y * 100));
        }
        Note(line);
        break;
    }
    case 'U':
        ChangeUnpresented();
        Note(name_ + " changed unpresented");
        break;
    case 'V':
        // Notes its own line before presenting, so V writes two lines to the log.
        NeedsWholeView();
        Note(name_ + " presented whole");
        break;
    case 'K':
        // Reads both controls, so O has to have opened them first.
        Note("check " + std::to_string(page->check->Checked()) + " list " +
             std::to_string(page->list->ItemIndex()));
        break;
    case 'F':
        Shown().SetFullScreen(!Shown().FullScreen());
        Note(name_ + " full screen " + std::to_string(Shown().FullScreen()));
        break;
    case 'Q':
        // The 3 comes back from RunLoop and is noted and returned by ZorvantaMain.
        backend_.EndLoop(3);
        break;
    default:
        break;
    }
}

void OnBeat()
{
    ++page->beats;
    // The count is raised first, so the square's first step is beat 1.
    page->first->Step(page->beats);
    if (!page->boxOnBeat) {
        return;
    }
    // Cleared before the inner box opens: beats go on while it waits, and each would otherwise
    // open one more box.
    page->boxOnBeat = false;
    const TModalResult inner = page->backend->RunMessageBox(
        2, {"Сообщение", "Внутренний", mtInformation, {{"OK", mrOk}}, mrOk});
    Note("inner box " + std::to_string(inner));
    page->backend->CloseBox(1, mrNo);
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* backend_page_log()
{
    // Points into the live string, which the next Note may move, so the caller has to copy the
    // text before the program runs on.
    return Log().c_str();
}

EMSCRIPTEN_KEEPALIVE int backend_page_beats()
{
    return page == nullptr ? 0 : page->beats;
}

// The beats of a second interval, which go on while the first one waits in a box.
EMSCRIPTEN_KEEPALIVE int backend_page_ticks()
{
    return page == nullptr ? 0 : page->ticks;
}
}

int ZorvantaMain(int argc, char** argv)
{
    Page state;
    // Set before the backend and the windows are made, so that a handler called early finds it.
    page = &state;
    state.backend = OpenBackend(argc, argv);
    state.backend->Listen(state.program);
    state.backend->SetTitle("Проверка");
    state.first = std::make_unique<Window>(*state.backend, "Первое", 320, 200, false);
    // This window is opened but stays hidden until S or O shows it; unlike the first, it agrees to
    // close.
    state.second = std::make_unique<Window>(*state.backend, "Второе", 160, 100, true);
    state.first->Shown().Show();
    // As the game does, before anyone has clicked or pressed a key.
    state.mixer = OpenMixer();
    state.backend->StartBeat(24, OnBeat);
    // The interval also names the beat: StopBeat below takes the same number.
    state.backend->StartBeat(50, [] { ++page->ticks; });
    const int status = state.backend->RunLoop();
    Note("loop ended " + std::to_string(status));
    state.backend->StopBeat(24);
    state.backend->StopBeat(50);
    // Controls go before the windows they lie on, and the track before its sound and the mixer.
    // The windows and the backend go last, when state leaves scope.
    state.list.reset();
    state.check.reset();
    state.pads.reset();
    state.track.reset();
    state.music = {};
    state.mixer.reset();
    page = nullptr;
    return status;
}
