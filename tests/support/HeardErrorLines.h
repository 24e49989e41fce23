#pragma once

#include "platform/ErrorLines.h"

#include <string>
#include <utility>
#include <vector>

// The messages that the program writes on standard error while this lives, each as one line
// without the program's name; they go nowhere else meanwhile.
class HeardErrorLines
{
public:
    HeardErrorLines()
        : previous_(SetErrorLineListener(
              [this](const std::string& message) { messages_.push_back(message); }))
    {
    }
    ~HeardErrorLines() { SetErrorLineListener(std::move(previous_)); }
    HeardErrorLines(const HeardErrorLines&) = delete;
    HeardErrorLines& operator=(const HeardErrorLines&) = delete;

    const std::vector<std::string>& Messages() const { return messages_; }
    // Every message so far, each ended by a newline.
    std::string Text() const
    {
        std::string text;
        for (const std::string& message : messages_) {
            text += message + "\n";
        }
        return text;
    }

private:
    std::vector<std::string> messages_;
    TErrorLineListener previous_;
};
