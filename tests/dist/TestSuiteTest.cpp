#include "tests/dist/InstallFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

// The suite of this build as CTest reads it: the labels that `./test -L soak` and the like
// select by, and the environment every test runs in, whatever the shell that starts CTest has.
namespace {

struct ListedTest
{
    std::string name;
    std::string program;
    std::set<std::string> labels;
    std::set<std::string> environment;
};

std::set<std::string> Strings(const QJsonValue& value)
{
    std::set<std::string> strings;
    for (const QJsonValue& item : value.toArray()) {
        strings.insert(item.toString().toStdString());
    }
    return strings;
}

std::vector<ListedTest> ListedTests()
{
    const CommandRun run = RunCommand(QStringLiteral(ZORVANTA_CTEST), {"--show-only=json-v1"},
                                      QStringLiteral(ZORVANTA_BUILD_DIR));
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<ListedTest> tests;
    const QJsonDocument listing = QJsonDocument::fromJson(QByteArray::fromStdString(run.out));
    for (const QJsonValue& entry : listing.object()[QStringLiteral("tests")].toArray()) {
        const QJsonObject test = entry.toObject();
        ListedTest listed;
        listed.name = test[QStringLiteral("name")].toString().toStdString();
        const QJsonArray command = test[QStringLiteral("command")].toArray();
        listed.program = command.isEmpty() ? "" : command[0].toString().toStdString();
        for (const QJsonValue& property : test[QStringLiteral("properties")].toArray()) {
            const QString name = property.toObject()[QStringLiteral("name")].toString();
            const QJsonValue value = property.toObject()[QStringLiteral("value")];
            if (name == QStringLiteral("LABELS")) {
                listed.labels = Strings(value);
            } else if (name == QStringLiteral("ENVIRONMENT")) {
                listed.environment = Strings(value);
            }
        }
        tests.push_back(listed);
    }
    return tests;
}

// The tests of one group: their programs' names start test_<group>_.
bool InGroup(const ListedTest& test, const std::string& group)
{
    return test.program.find("/test_" + group + "_") != std::string::npos;
}

} // namespace

TEST(TestSuite, EveryTestCarriesItsLabelAndItsWholeEnvironment)
{
    const std::string headless = "QT_QPA_PLATFORM=offscreen";
    const std::string silent = "SDL_AUDIODRIVER=dummy";
    const std::vector<ListedTest> tests = ListedTests();
    ASSERT_FALSE(tests.empty());
    for (const ListedTest& test : tests) {
        SCOPED_TRACE(test.name);
        std::set<std::string> labels;
        std::set<std::string> environment = {headless, silent};
        for (const char* group : {"soak", "fuzz", "display"}) {
            if (InGroup(test, group)) {
                labels = {group};
            }
        }
        if (InGroup(test, "display")) {
            // It starts its own X server, and must not fall back on the headless platform.
            environment = {silent};
        }
        if (InGroup(test, "fullscreen")) {
            environment.erase(headless);
            EXPECT_EQ(std::count_if(test.environment.begin(), test.environment.end(),
                                    [](const std::string& variable) {
                                        return variable.starts_with(
                                            "QT_QPA_PLATFORM=offscreen:configfile=");
                                    }),
                      1);
            environment.insert(test.environment.begin(), test.environment.end());
        }
        EXPECT_EQ(test.labels, labels);
        EXPECT_EQ(test.environment, environment);
    }
}

TEST(TestSuite, EachLabelTheReadmeNamesSelectsItsTestsAndNoOthers)
{
    const std::vector<ListedTest> tests = ListedTests();
    const std::regex listedLine(R"(^\s*Test\s+#\d+: (\S+)$)");
    for (const char* label : {"soak", "fuzz", "display"}) {
        SCOPED_TRACE(label);
        std::set<std::string> expected;
        for (const ListedTest& test : tests) {
            if (InGroup(test, label)) {
                expected.insert(test.name);
            }
        }
        ASSERT_FALSE(expected.empty());
        const CommandRun run = RunCommand(QStringLiteral(ZORVANTA_CTEST), {"-N", "-L", label},
                                          QStringLiteral(ZORVANTA_BUILD_DIR));
        ASSERT_EQ(run.status, 0) << run.err;
        std::set<std::string> selected;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (std::regex_match(line, match, listedLine)) {
                selected.insert(match[1]);
            }
        }
        EXPECT_EQ(selected, expected) << run.out;
    }
}
