/*
 * Puts both loaders through their fuzz targets and fails when a verdict carries a fault text. A
 * table gives each loader a name, a target and a function that makes its seeds, and the tests loop
 * over that table, so a new row is covered by all of them. The name is also the folder to look in
 * below the corpus and regressions paths; these are relative, so the tests must run from the
 * folder that holds tests/. One test also keeps the committed corpus equal to the seeds made in
 * code.
 */
#include "tests/fuzz/Mutations.h"
#include "tests/fuzz/PictureLoaderFuzz.h"
#include "tests/fuzz/PictureSeeds.h"
#include "tests/fuzz/SoundLoaderFuzz.h"
#include "tests/fuzz/SoundSeeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

// The fuzz targets of the two loaders run in every test run: over the seed corpus, over every
// input a fuzzer once stopped on, and over a few thousand variants of the seeds made from a
// fixed seed, so each run tries the same ones.
namespace {

const std::filesystem::path CorpusFolder = "tests/fuzz/corpus";
const std::filesystem::path RegressionsFolder = "tests/fuzz/regressions";

constexpr int MutationsPerLoader = 5000;

using FuzzTarget = TFuzzVerdict (*)(std::span<const std::uint8_t>);

struct Loader
{
    const char* name;
    FuzzTarget target;
    std::vector<TSeed> (*seeds)();
};

const Loader kLoaders[] = {
    {"picture", FuzzPictureLoader, PictureSeeds},
    {"sound", FuzzSoundLoader, SoundSeeds},
};

TFuzzVerdict Feed(const Loader& loader, const std::string& bytes)
{
    return loader.target(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The files of a folder by name; none when there is no such folder.
std::vector<TSeed> FilesIn(const std::filesystem::path& folder)
{
    std::vector<TSeed> files;
    // A loader without findings may have no folder, and the regression test then passes with
    // nothing to feed. For the corpus, an absent folder shows up as a count of 0 against the seeds
    // made.
    if (!std::filesystem::is_directory(folder)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files.push_back({entry.path().filename().string(),
                         std::string(std::istreambuf_iterator<char>(in), {})});
    }
    // Directory iteration has no fixed order, and the corpus test compares entry by entry.
    std::sort(files.begin(), files.end(),
              [](const TSeed& a, const TSeed& b) { return a.Name < b.Name; });
    return files;
}

class FuzzCorpus : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite, so the tests share the one device.
    static void SetUpTestSuite() { ASSERT_TRUE(OpenDummyAudioDevice()); }
};

TEST_F(FuzzCorpus, CommittedSeedsAreTheOnesTheCodeMakes)
{
    for (const Loader& loader : kLoaders) {
        std::vector<TSeed> made = loader.seeds();
        std::sort(made.begin(), made.end(),
                  [](const TSeed& a, const TSeed& b) { return a.Name < b.Name; });
        const std::vector<TSeed> committed = FilesIn(CorpusFolder / loader.name);
        // Stops here when the counts differ, since the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(committed.size(), made.size())
            << loader.name << ": run `cmake --build build --target fuzz_corpus` to write them";
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(committed[i].Name, made[i].Name) << loader.name;
            // Compared inside EXPECT_TRUE so that a mismatch prints the seed's name and not its
            // binary bytes.
            EXPECT_TRUE(committed[i].Bytes == made[i].Bytes) << loader.name << ": " << made[i].Name;
        }
    }
}

TEST_F(FuzzCorpus, SeedsLoadOrAreRefusedAsTheirNamesSay)
{
    for (const Loader& loader : kLoaders) {
        for (const TSeed& seed : loader.seeds()) {
            const TFuzzVerdict verdict = Feed(loader, seed.Bytes);
            EXPECT_EQ(verdict.Fault, "") << loader.name << ": " << seed.Name;
            // The prefix is the expectation: broken-empty.bmp must be refused, mono.bmp must load.
            const bool broken = seed.Name.starts_with("broken-");
            EXPECT_EQ(verdict.Loaded, !broken) << loader.name << ": " << seed.Name;
        }
    }
}

TEST_F(FuzzCorpus, EveryInputAFuzzerStoppedOnIsHandled)
{
    for (const Loader& loader : kLoaders) {
        for (const TSeed& finding : FilesIn(RegressionsFolder / loader.name)) {
            EXPECT_EQ(Feed(loader, finding.Bytes).Fault, "") << loader.name << ": " << finding.Name;
        }
    }
}

TEST_F(FuzzCorpus, SeededVariantsOfTheSeedsAreHandled)
{
    for (const Loader& loader : kLoaders) {
        const std::vector<TSeed> seeds = loader.seeds();
        // A new mutator for each loader keeps its variants independent of how many draws another
        // loader used.
        TMutator mutator(20240614);
        int loaded = 0;
        for (int i = 0; i < MutationsPerLoader; ++i) {
            // Takes the seeds in turn, so each gets about as many variants as the next; the list
            // must not be empty.
            const TSeed& seed = seeds[static_cast<std::size_t>(i) % seeds.size()];
            const std::string variant = mutator.Mutate(seed.Bytes);
            const TFuzzVerdict verdict = Feed(loader, variant);
            ASSERT_EQ(verdict.Fault, "") << loader.name << ": variant " << i << " of " << seed.Name;
            loaded += verdict.Loaded ? 1 : 0;
        }
        // Variants that still load reach the decoders, not only the first checks.
        EXPECT_GT(loaded, MutationsPerLoader / 10) << loader.name;
    }
}

} // namespace
