#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// How the product's files include each other, read from their #include lines: each layer
// includes only itself and the layers below it, no files include each other round in a circle,
// a toolkit's headers are included only in the rooms that stand for it, and those rooms only
// from themselves.
namespace {

namespace fs = std::filesystem;

// The layers, each with the layers it may include besides itself.
const std::map<std::string, std::set<std::string>> kLayersBelow = {
    {"platform", {}},
    {"sound", {"platform"}},
    {"input", {"platform"}},
    {"game", {"platform", "sound", "input"}},
    {"screens", {"platform", "sound", "input", "game"}},
};

struct Inclusion
{
    std::string file;
    std::string target;
    bool quoted;
};

// Every #include of the product's sources, each file named from the project's root.
std::vector<Inclusion> ProductInclusions()
{
    const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    const fs::path root = ZORVANTA_SOURCE_DIR;
    std::vector<Inclusion> inclusions;
    for (const auto& [layer, below] : kLayersBelow) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
                continue;
            }
            std::ifstream source(entry.path());
            for (std::string line; std::getline(source, line);) {
                std::smatch match;
                if (std::regex_search(line, match, includeLine)) {
                    inclusions.push_back({entry.path().lexically_relative(root).generic_string(),
                                          match[2].str(), match[1].str() == "\""});
                }
            }
        }
    }
    return inclusions;
}

std::string LayerOf(const std::string& path)
{
    return path.substr(0, path.find('/'));
}

// The files that a circle of quoted inclusions runs through, found by walking from every file.
std::vector<std::string> ACircle(const std::map<std::string, std::set<std::string>>& includes)
{
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::vector<std::string> circle;
    std::function<bool(const std::string&)> walk = [&](const std::string& file) {
        marks[file] = Mark::OnPath;
        path.push_back(file);
        if (const auto found = includes.find(file); found != includes.end()) {
            for (const std::string& next : found->second) {
                if (marks[next] == Mark::OnPath) {
                    circle.assign(std::find(path.begin(), path.end(), next), path.end());
                    circle.push_back(next);
                    return true;
                }
                if (marks[next] == Mark::Unseen && walk(next)) {
                    return true;
                }
            }
        }
        path.pop_back();
        marks[file] = Mark::Done;
        return false;
    };
    for (const auto& [file, targets] : includes) {
        if (marks[file] == Mark::Unseen && walk(file)) {
            return circle;
        }
    }
    return {};
}

} // namespace

TEST(Includes, EachLayerIncludesOnlyItselfAndTheLayersBelow)
{
    const std::vector<Inclusion> inclusions = ProductInclusions();
    ASSERT_FALSE(inclusions.empty());
    for (const Inclusion& inclusion : inclusions) {
        const std::string target = LayerOf(inclusion.target);
        if (!inclusion.quoted || !kLayersBelow.contains(target)) {
            continue;
        }
        const std::string layer = LayerOf(inclusion.file);
        EXPECT_TRUE(target == layer || kLayersBelow.at(layer).contains(target))
            << inclusion.file << " includes " << inclusion.target;
    }
}

TEST(Includes, NoFilesIncludeEachOtherRoundInACircle)
{
    std::map<std::string, std::set<std::string>> includes;
    for (const Inclusion& inclusion : ProductInclusions()) {
        if (inclusion.quoted && kLayersBelow.contains(LayerOf(inclusion.target))) {
            includes[inclusion.file].insert(inclusion.target);
        }
    }
    std::string shown;
    for (const std::string& file : ACircle(includes)) {
        shown += (shown.empty() ? "" : " -> ") + file;
    }
    EXPECT_EQ(shown, "");
}

TEST(Includes, AToolkitsHeadersOnlyInTheRoomsThatStandForIt)
{
    struct Toolkit
    {
        std::regex header;
        std::vector<std::string> rooms;
    };
    const Toolkit toolkits[] = {
        {std::regex("^Q|^Qt"), {"platform/qt/"}},
        {std::regex("^SDL"), {"sound/sdl/", "input/sdl/"}},
        {std::regex("^X11/|^xcb/"), {"platform/qt/"}},
    };
    for (const Inclusion& inclusion : ProductInclusions()) {
        for (const Toolkit& toolkit : toolkits) {
            if (inclusion.quoted || !std::regex_search(inclusion.target, toolkit.header)) {
                continue;
            }
            const bool inRoom = std::any_of(
                toolkit.rooms.begin(), toolkit.rooms.end(),
                [&](const std::string& room) { return inclusion.file.starts_with(room); });
            EXPECT_TRUE(inRoom) << inclusion.file << " includes <" << inclusion.target << ">";
        }
    }
}

TEST(Includes, ABackendsRoomIsIncludedFromItselfAlone)
{
    // The layers reach a backend through their seam (platform/Backend.h, sound/Mixer.h,
    // input/PadSource.h), never by its own headers: the program links one backend or another.
    const std::vector<std::string> rooms = {"platform/qt/", "platform/null/", "sound/sdl/",
                                            "input/sdl/"};
    for (const Inclusion& inclusion : ProductInclusions()) {
        for (const std::string& room : rooms) {
            if (inclusion.quoted && inclusion.target.starts_with(room)) {
                EXPECT_TRUE(inclusion.file.starts_with(room))
                    << inclusion.file << " includes " << inclusion.target;
            }
        }
    }
}
