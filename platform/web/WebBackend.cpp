/*
 * Turns the program's calls for windows, controls, boxes, timers and keys into calls to the page,
 * and leads the page's answers back by number. The caller owns the windows and controls it opens;
 * the maps here hold bare pointers, which Forget takes out when a window or combo box is
 * destroyed. RunLoop and the box calls hold their caller on a waiter until EndLoop or an answer
 * finishes it. Delayed actions and beats are kept here, and go to the fiber loop when the page
 * reports them due.
 */
#include "platform/web/WebBackend.h"

#include "platform/KeyboardState.h"
#include "platform/web/KeyCodes.h"
#include "platform/web/PageCalls.h"
#include "platform/web/WebControls.h"
#include "platform/web/WebWindow.h"

#include <utility>

namespace {

WebBackend*& Opened()
{
    static WebBackend* backend = nullptr;
    return backend;
}

// The page's marks for the box types, in the order of TMsgDlgType.
int IconOf(TMsgDlgType type)
{
    return static_cast<int>(type);
}

std::string JsonButtons(const std::vector<BoxButton>& buttons)
{
    std::string json = "[";
    for (const BoxButton& button : buttons) {
        // Anything longer than the opening bracket means an entry is already in, so a comma goes
        // first; an empty list gives [].
        if (json.size() > 1) {
            json += ',';
        }
        json += "{\"text\":" + JsonText(button.text) +
                ",\"result\":" + std::to_string(static_cast<int>(button.result)) + "}";
    }
    return json + "]";
}

} // namespace

// Shared by beats_ and the queued job, so the state outlives StopBeat for as long as a job still
// refers to it.
struct WebBackend::BeatState
{
    std::function<void()> call;
    bool queued = false;
};

WebBackend::WebBackend()
{
    Opened() = this;
}

WebBackend::~WebBackend()
{
    Opened() = nullptr;
}

WebBackend* WebBackend::Open()
{
    return Opened();
}

void WebBackend::Listen(ProgramEvents& events)
{
    events_ = &events;
}

// A page is sent no signals: closing its tab ends it with no say of the program's.
void WebBackend::CatchEndingSignals(bool /*on*/) {}

void WebBackend::TakeEndingSignal() {}

std::unique_ptr<BackendWindow> WebBackend::OpenWindow(int clientWidth, int clientHeight,
                                                      const std::string& caption,
                                                      WindowEvents& events)
{
    auto window = std::make_unique<WebWindow>(*this, clientWidth, clientHeight, caption, events);
    windows_[window->Id()] = window.get();
    return window;
}

std::unique_ptr<BackendComboBox> WebBackend::OpenComboBox(BackendWindow& window,
                                                          const ControlPlace& place,
                                                          std::function<void()> onChange)
{
    // The cast is unchecked: the window must be one that this backend opened.
    auto comboBox = std::make_unique<WebComboBox>(*this, static_cast<WebWindow&>(window).Id(),
                                                  place, std::move(onChange));
    comboBoxes_[comboBox->Id()] = comboBox.get();
    return comboBox;
}

std::unique_ptr<BackendCheckBox> WebBackend::OpenCheckBox(BackendWindow& window,
                                                          const ControlPlace& place)
{
    return std::make_unique<WebCheckBox>(*this, static_cast<WebWindow&>(window).Id(), place);
}

void WebBackend::Forget(WebWindow& window)
{
    windows_.erase(window.Id());
}

void WebBackend::Forget(WebComboBox& comboBox)
{
    comboBoxes_.erase(comboBox.Id());
}

// Jobs carry a window's number rather than a pointer, because the window may be gone by the time
// they run; this then gives nullptr.
WebWindow* WebBackend::WindowOf(int windowId) const
{
    const auto found = windows_.find(windowId);
    return found == windows_.end() ? nullptr : found->second;
}

int WebBackend::RunLoop()
{
    FiberLoop::Instance().Wait(loopEnd_);
    return status_;
}

void WebBackend::EndLoop(int status)
{
    // Stored before loopEnd_ is finished, since RunLoop returns it as soon as its wait is over.
    status_ = status;
    // Every box's loop ends with its close mark's answer, the newest first.
    for (const auto& [id, box] : boxes_) {
        web_remove_box(id);
        box->result = mrCancel;
        FiberLoop::Instance().Finish(box->waiter);
    }
    FiberLoop::Instance().Finish(loopEnd_);
    FiberLoop::Instance().Stop();
}

// The page gets only a token for a delayed action; the action itself stays in later_ until
// LaterDue. Without a delay it goes straight to the queue.
void WebBackend::RunLater(std::function<void()> action, int delayMilliseconds)
{
    if (delayMilliseconds <= 0) {
        FiberLoop::Instance().Post(std::move(action));
        return;
    }
    const int token = NextId();
    later_[token] = std::move(action);
    web_later(token, delayMilliseconds);
}

void WebBackend::LaterDue(int token)
{
    const auto found = later_.find(token);
    if (found == later_.end()) {
        return;
    }
    // Moved out and then erased, so a token runs its action once at most; a second call with it
    // finds nothing.
    FiberLoop::Instance().Post(std::move(found->second));
    later_.erase(found);
}

void WebBackend::StartBeat(int interval, std::function<void()> beat)
{
    // A beat already running at this interval keeps its state and its queued flag; only the call
    // is replaced.
    auto& slot = beats_[interval];
    if (!slot) {
        slot = std::make_shared<BeatState>();
    }
    slot->call = std::move(beat);
    web_start_beat(interval);
}

void WebBackend::StopBeat(int interval)
{
    beats_.erase(interval);
    web_stop_beat(interval);
}

void WebBackend::Beat(int interval)
{
    const auto found = beats_.find(interval);
    // One beat waits in the queue at most: a late loop catches up by one beat, not by many.
    if (found == beats_.end() || found->second->queued) {
        return;
    }
    std::shared_ptr<BeatState> beat = found->second;
    beat->queued = true;
    // Each beat on a fiber of its own: while an earlier one waits in a box it opened, the next
    // ones still come, and the timers sharing the beat, all but the one waiting, still fire.
    FiberLoop::Instance().Post([beat] {
        // Cleared before the call, not after it: a handler waiting in a box would otherwise hold
        // back every later beat.
        beat->queued = false;
        if (beat->call) {
            // Called through a copy, because the handler may call StartBeat for the same interval
            // and replace the stored function while it runs.
            const std::function<void()> call = beat->call;
            call();
        }
    });
}

// The box lives on the waiting caller's stack, so boxes_ may point to it only during the wait. An
// answered box stays listed until its caller runs again, which is why others check waiter.done.
TModalResult WebBackend::Await(int boxId, OpenBox& box)
{
    boxes_[boxId] = &box;
    FiberLoop::Instance().Wait(box.waiter);
    boxes_.erase(boxId);
    return box.result;
}

TModalResult WebBackend::RunMessageBox(int boxId, const MessageBoxRequest& request)
{
    // Once the loop has stopped no box is opened, and the caller gets the same mrCancel that
    // EndLoop gives to the open ones.
    if (FiberLoop::Instance().Stopped()) {
        return mrCancel;
    }
    OpenBox box;
    web_open_box(boxId, request.caption.c_str(), request.text.c_str(), IconOf(request.type),
                 JsonButtons(request.buttons).c_str(), static_cast<int>(request.escape));
    return Await(boxId, box);
}

bool WebBackend::RunInputBox(int boxId, const std::string& caption, const std::string& prompt,
                             std::string& text)
{
    if (FiberLoop::Instance().Stopped()) {
        return false;
    }
    OpenBox box;
    web_open_input_box(boxId, caption.c_str(), prompt.c_str(), text.c_str());
    // The caller's text is replaced only on mrOk; any other answer leaves it as it was.
    if (Await(boxId, box) != mrOk) {
        return false;
    }
    text = box.text;
    return true;
}

void WebBackend::BoxAnswered(int boxId, TModalResult result, const std::string& text)
{
    const auto found = boxes_.find(boxId);
    // The first answer counts: one that comes after EndLoop or CloseBox has finished the box is
    // dropped.
    if (found == boxes_.end() || found->second->waiter.done) {
        return;
    }
    found->second->result = result;
    found->second->text = text;
    FiberLoop::Instance().Finish(found->second->waiter);
}

void WebBackend::CloseBox(int boxId, TModalResult result)
{
    const auto found = boxes_.find(boxId);
    if (found == boxes_.end() || found->second->waiter.done) {
        return;
    }
    // The page's box is taken away here, as no click did it; the result then takes the same way as
    // a user's answer, with an empty text.
    web_remove_box(boxId);
    BoxAnswered(boxId, result, "");
}

void WebBackend::PressBoxKey(int virtualKey)
{
    if (virtualKey == VK_RETURN || virtualKey == VK_ESCAPE) {
        web_press_box_key(virtualKey == VK_RETURN ? 1 : 0);
    }
}

bool WebBackend::BoxOpen() const
{
    for (const auto& [id, box] : boxes_) {
        // A box already answered but not yet taken off the list does not count as open.
        if (!box->waiter.done) {
            return true;
        }
    }
    return false;
}

bool WebBackend::Active() const
{
    return web_active() != 0;
}

// Bit n stands for the key numbered n, the same number that Key passes to KeyWentDown. Numbers
// start at 1, so bit 0 stays clear, and the first empty code ends the search.
std::optional<std::bitset<256>> WebBackend::KeyCodesDown() const
{
    std::bitset<256> held;
    for (int number = 1; !PageKeyCode(number).empty(); ++number) {
        // A string_view need not end in a zero, which the page's function needs, so the code is
        // copied into a string.
        const std::string code(PageKeyCode(number));
        if (web_key_held(code.c_str()) != 0) {
            held.set(static_cast<std::size_t>(number));
        }
    }
    return held;
}

// The page's files lie in the root of its file system, the data in /data.
std::filesystem::path WebBackend::ProgramFolder() const
{
    return "/";
}

void WebBackend::SetTitle(const std::string& title)
{
    web_set_title(title.c_str());
}

// A page has no desktop entry.
void WebBackend::SetDesktopFileName(const std::string& /*name*/) {}

// The page's icon is its own file, beside it (index.html links it).
void WebBackend::SetIcon(const std::string& /*builtInFolder*/) {}

std::unique_ptr<Backend> OpenBackend(int& /*argc*/, char** /*argv*/)
{
    return std::make_unique<WebBackend>();
}
