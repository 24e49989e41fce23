#include "platform/Backend.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

// Benchmarks run the program's windows on the Qt backend, headless, as the tests do.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::unique_ptr<Backend> backend = OpenBackend(argc, argv);
    UseBackend(backend.get());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UseBackend(nullptr);
    return 0;
}
