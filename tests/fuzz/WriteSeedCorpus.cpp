#include "tests/fuzz/PictureSeeds.h"
#include "tests/fuzz/SoundSeeds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

// Writes the seed corpus of both loaders into tests/fuzz/corpus, replacing what was there.
// Run from the source folder: cmake --build build --target fuzz_corpus
int main()
{
    const std::filesystem::path corpus = "tests/fuzz/corpus";
    const struct
    {
        const char* loader;
        std::vector<TSeed> seeds;
    } sets[] = {{"picture", PictureSeeds()}, {"sound", SoundSeeds()}};
    for (const auto& set : sets) {
        const std::filesystem::path folder = corpus / set.loader;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const TSeed& seed : set.seeds) {
            std::ofstream out(folder / seed.Name, std::ios::binary);
            out << seed.Bytes;
            if (!out) {
                std::fprintf(stderr, "write_fuzz_corpus: cannot write %s\n",
                             (folder / seed.Name).c_str());
                return 1;
            }
        }
        std::printf("%zu seeds in %s\n", set.seeds.size(), folder.c_str());
    }
    return 0;
}
