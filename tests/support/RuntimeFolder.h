#pragma once

#include <string>

// Where the environment names no XDG_RUNTIME_DIR (a root shell, a container), a test program
// makes one of its own, private as the XDG rules ask (mode 0700, made by mkdtemp), and names it
// there for the toolkit and the programs it starts: Qt would otherwise warn on every start that
// it falls back to one. The folder goes with the object.
class RuntimeFolder
{
public:
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    // Empty when the environment named one already.
    std::string made_;
};
