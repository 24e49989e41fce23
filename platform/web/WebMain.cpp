// The page's entry: the program's own main (screens/Main.cpp, built for the page as
// ZorvantaMain) runs as the loop's first job, so that it can wait in its loop and its boxes
// while the page goes on; main itself returns at once and leaves the page running.
#include "platform/web/FiberLoop.h"
#include "platform/web/PageCalls.h"

int ZorvantaMain(int argc, char** argv);

int main()
{
    FiberLoop::Instance().Post([] {
        char name[] = "zorvanta";
        char* argv[] = {name, nullptr};
        const int status = ZorvantaMain(1, argv);
        web_program_ended(status);
    });
    return 0;
}
