#include "platform/Backend.h"
#include "tests/soak/GameSoak.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

// The soak of the whole game, for as long as asked: run by hand from the source folder,
//   build/tests/soak/long_soak [ticks, default 10 000 000] [seed, default 1]
// It reports the ticks played, the time taken, the peak resident memory and the resident
// memory at the end, and every million ticks how far it has come.
namespace {

double MegabytesResidentNow()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double PeakMegabytesResident()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::unique_ptr<Backend> backend = OpenBackend(argc, argv);
    UseBackend(backend.get());
    const std::int64_t ticks = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    constexpr std::int64_t Report = 1'000'000;

    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    TGameSoak soak(seed);
    std::string failure;
    while (soak.Ticks() < ticks && failure.empty()) {
        failure = soak.Run(std::min(Report, ticks - soak.Ticks()));
        std::printf("%lld ticks, %.0f s, %.1f MB resident\n", static_cast<long long>(soak.Ticks()),
                    seconds(), MegabytesResidentNow());
        std::fflush(stdout);
    }
    const TGameSoak::TCounts& c = soak.Counts();
    std::printf("ticks %lld in %.1f s (%.1f us a tick); peak resident %.1f MB, at the end %.1f MB\n"
                "games %lld, defeats %lld, returns to the menu %lld, code prompts %lld, "
                "best score %d\n",
                static_cast<long long>(soak.Ticks()), seconds(), seconds() * 1e6 / soak.Ticks(),
                PeakMegabytesResident(), MegabytesResidentNow(), static_cast<long long>(c.Games),
                static_cast<long long>(c.Defeats), static_cast<long long>(c.ReturnsToMenu),
                static_cast<long long>(c.CodePrompts), c.BestScore);
    if (!failure.empty()) {
        std::fprintf(stderr, "long_soak: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
