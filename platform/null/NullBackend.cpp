/*
 * Runs a program's event loop with no display. RunLoop and each open box share RunUntil, which
 * repeats Turn; a turn runs one left action or one beat, or sleeps in poll until something is due
 * or a signal arrives. Boxes nest: one opened from an action runs its own loop inside that turn.
 * EndLoop sets one flag that all these loops read, so they unwind together. Signal numbers pass
 * through a socket pair to TakeEndingSignal, which hands them to the listener.
 */
#include "platform/null/NullBackend.h"

#include "platform/KeyboardState.h"
#include "platform/null/NullWindows.h"

#include <algorithm>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

std::unique_ptr<Backend> OpenBackend(int& /*argc*/, char** /*argv*/)
{
    return std::make_unique<NullBackend>();
}

NullBackend::~NullBackend()
{
    StopCatching();
}

void NullBackend::CatchEndingSignals(bool on)
{
    if (!on) {
        StopCatching();
        return;
    }
    // A second pair would overwrite the first one's descriptors, which could then not be closed.
    if (caught_) {
        return;
    }
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalEnds_.data()) !=
        0) {
        throw std::runtime_error("cannot make the socket pair that carries signals");
    }
    ForwardEndingSignalsTo(signalEnds_[1]);
    caught_ = std::make_unique<TEndingSignals>();
}

void NullBackend::StopCatching() noexcept
{
    if (!caught_) {
        return;
    }
    // A signal from here on ends the program at once.
    ForwardEndingSignalsTo(-1);
    // The catcher goes before the descriptors close; the -1 left in their place tells Turn and
    // TakeEndingSignal that there is nothing to read.
    caught_.reset();
    for (int& end : signalEnds_) {
        close(end);
        end = -1;
    }
}

void NullBackend::TakeEndingSignal()
{
    unsigned char number = 0;
    // Tested again for each byte, since the listener may turn catching off and close the
    // descriptor.
    while (signalEnds_[0] >= 0 && read(signalEnds_[0], &number, 1) == 1) {
        if (events_ != nullptr) {
            events_->EndingAsked(number);
        }
    }
}

std::unique_ptr<BackendWindow> NullBackend::OpenWindow(int /*clientWidth*/, int /*clientHeight*/,
                                                       const std::string& /*caption*/,
                                                       WindowEvents& events)
{
    // The window changes this count by reference, so the backend must outlive it.
    return std::make_unique<NullWindow>(events, shownWindows_);
}

std::unique_ptr<BackendComboBox> NullBackend::OpenComboBox(BackendWindow& /*window*/,
                                                           const ControlPlace& /*place*/,
                                                           std::function<void()> /*onChange*/)
{
    return std::make_unique<NullComboBox>();
}

std::unique_ptr<BackendCheckBox> NullBackend::OpenCheckBox(BackendWindow& /*window*/,
                                                           const ControlPlace& /*place*/)
{
    return std::make_unique<NullCheckBox>();
}

int NullBackend::RunLoop()
{
    // An end asked for while no loop ran is forgotten, as a toolkit's loop forgets it.
    ending_ = false;
    RunUntil([] { return false; });
    // Cleared again, or a box opened after the loop would return at once as cancelled.
    ending_ = false;
    return status_;
}

void NullBackend::EndLoop(int status)
{
    ending_ = true;
    status_ = status;
}

void NullBackend::RunLater(std::function<void()> action, int delayMilliseconds)
{
    const Clock::time_point due = Clock::now() + std::chrono::milliseconds(delayMilliseconds);
    // After everything due by then, those left earlier first.
    const auto before =
        std::upper_bound(later_.begin(), later_.end(), due,
                         [](Clock::time_point t, const Later& l) { return t < l.due; });
    later_.insert(before, {due, std::move(action)});
}

void NullBackend::StartBeat(int interval, std::function<void()> beat)
{
    const std::chrono::milliseconds every(interval);
    // Keyed by interval: starting one that already runs replaces its action and counts a whole
    // interval from now.
    beats_[interval] = {every, Clock::now() + every, std::move(beat)};
}

void NullBackend::StopBeat(int interval)
{
    beats_.erase(interval);
}

void NullBackend::RunUntil(const std::function<bool()>& done)
{
    while (!ending_ && !done()) {
        Turn();
    }
}

void NullBackend::Turn()
{
    const Clock::time_point now = Clock::now();
    // What is due first: a beat or an action left for later.
    const auto beat =
        std::min_element(beats_.begin(), beats_.end(), [](const auto& a, const auto& b) {
            return a.second.next < b.second.next;
        });
    // On a tie the action left for later goes before the beat.
    const bool laterFirst =
        !later_.empty() && (beat == beats_.end() || later_.front().due <= beat->second.next);
    Clock::time_point next = Clock::time_point::max();
    if (laterFirst) {
        next = later_.front().due;
    } else if (beat != beats_.end()) {
        next = beat->second.next;
    }
    if (next <= now && laterFirst) {
        // Taken off the list before it runs, as it may leave further actions or open a box whose
        // turns change the list.
        const std::function<void()> action = std::move(later_.front().action);
        later_.erase(later_.begin());
        action();
        return;
    }
    if (next <= now) {
        Beat& due = beat->second;
        // Counted from when it was due, so small delays do not add up: a beat of 10 due at 100 and
        // run at 103 comes next at 110, but run at 125 it comes at 135.
        due.next += due.interval;
        // A beat late by a whole interval is not made up for: the next comes an interval on.
        if (due.next <= now) {
            due.next = now + due.interval;
        }
        // A copy: the beat may stop itself, or open a box whose loop beats again.
        const std::function<void()> call = due.beat;
        call();
        return;
    }
    pollfd signal{signalEnds_[0], POLLIN, 0};
    int wait = -1;
    if (next != Clock::time_point::max()) {
        // Rounded up: with 0.4 ms left, rounding down would give 0 and the loop would spin until
        // the time came.
        wait = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
    }
    if (poll(&signal, signalEnds_[0] >= 0 ? 1 : 0, wait) > 0) {
        TakeEndingSignal();
    }
}

TModalResult NullBackend::RunBox(Box& box)
{
    boxes_.push_back(&box);
    RunUntil([&box] { return box.answer.has_value(); });
    // The list points at the caller's local box, so it must be gone before the caller returns.
    std::erase(boxes_, &box);
    // A box that the end of the loop closed was answered by nobody.
    return box.answer.value_or(mrCancel);
}

TModalResult NullBackend::RunMessageBox(int boxId, const MessageBoxRequest& request)
{
    // Enter gives the first button's result.
    Box box{boxId, request.buttons.empty() ? mrCancel : request.buttons.front().result,
            request.escape, std::nullopt};
    return RunBox(box);
}

void NullBackend::CloseBox(int boxId, TModalResult result)
{
    for (Box* box : boxes_) {
        // The first answer stands; a later one does not replace it.
        if (box->id == boxId && !box->answer) {
            box->answer = result;
        }
    }
}

bool NullBackend::RunInputBox(int boxId, const std::string& /*caption*/,
                              const std::string& /*prompt*/, std::string& /*text*/)
{
    // Nobody edits the text: OK gives it as it was.
    Box box{boxId, mrOk, mrCancel, std::nullopt};
    return RunBox(box) == mrOk;
}

NullBackend::Box* NullBackend::Front()
{
    // An answered box stays listed until its loop returns, so keys pass over it to the newest one
    // still waiting.
    const auto front =
        std::find_if(boxes_.rbegin(), boxes_.rend(), [](const Box* box) { return !box->answer; });
    return front == boxes_.rend() ? nullptr : *front;
}

void NullBackend::PressBoxKey(int virtualKey)
{
    if (virtualKey != VK_RETURN && virtualKey != VK_ESCAPE) {
        return;
    }
    if (Box* box = Front()) {
        box->answer = virtualKey == VK_RETURN ? box->enter : box->escape;
    }
}

bool NullBackend::BoxOpen() const
{
    return std::any_of(boxes_.begin(), boxes_.end(), [](const Box* box) { return !box->answer; });
}

bool NullBackend::Active() const
{
    return shownWindows_ > 0 || BoxOpen();
}

std::filesystem::path NullBackend::ProgramFolder() const
{
    // Linux links this path to the running executable, whatever the working directory is.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}
