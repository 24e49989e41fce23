/*
 * Asks CTest for its listing of the build and holds it against rules kept here in code.
 * ListedTests turns the JSON listing into ListedTest records, and LabelsOf tells from a program's
 * path which label its test should carry. The first test compares the labels and environment of
 * each record with those rules; the second lets CTest select by label and compares the names it
 * prints. Both expectations come from LabelsOf, so a new labelled group has to be entered there
 * and in the label list of the second test.
 */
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

// A set drops the order and the repeats of CTest's array, so lists compare by content alone. A
// value that is not an array gives an empty set.
std::set<std::string> Strings(const QJsonValue& value)
{
    std::set<std::string> strings;
    for (const QJsonValue& item : value.toArray()) {
        strings.insert(item.toString().toStdString());
    }
    return strings;
}

bool BuildsThePackage(const ListedTest& test)
{
    return test.program.ends_with("/scripts/debian-package.sh");
}

std::vector<ListedTest> ListedTests()
{
    const CommandRun run = RunCommand(QStringLiteral(ZORVANTA_CTEST), {"--show-only=json-v1"},
                                      {.folder = ZORVANTA_BUILD_DIR});
    // ASSERT_EQ would not compile in a function that returns a value. After a failure here the
    // output may parse to no tests, and both callers stop on an empty result.
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<ListedTest> tests;
    const QJsonDocument listing = QJsonDocument::fromJson(QByteArray::fromStdString(run.out));
    for (const QJsonValue& entry : listing.object()[QStringLiteral("tests")].toArray()) {
        const QJsonObject test = entry.toObject();
        ListedTest listed;
        listed.name = test[QStringLiteral("name")].toString().toStdString();
        const QJsonArray command = test[QStringLiteral("command")].toArray();
        // A test listed without a command keeps an empty program, which matches no rule of
        // LabelsOf, so no label is expected of it.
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

// The label a test carries, told by its program: the tests of a labelled group are the
// programs test_<group>_*, and the package's are its checks and the script that builds it.
std::set<std::string> LabelsOf(const ListedTest& test)
{
    for (const char* group : {"soak", "fuzz", "display", "wayland"}) {
        // The slash and the closing underscore belong to the match: /test_soak_Run is in the group
        // soak, /test_soaking_Run is not.
        if (test.program.find("/test_" + std::string(group) + "_") != std::string::npos) {
            return {group};
        }
    }
    if (test.program.ends_with("/test_dist_PackageTest") || BuildsThePackage(test)) {
        return {"package"};
    }
    return {};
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
        const std::set<std::string> labels = LabelsOf(test);
        std::set<std::string> environment = {headless, silent};
        if (labels.contains("display")) {
            // It starts its own X server, and must not fall back on the headless platform.
            environment = {silent};
            if (test.name.ends_with(".WithoutSharedMemory")) {
                environment.insert("ZORVANTA_TEST_X_WITHOUT_SHARED_MEMORY=1");
            }
        }
        if (BuildsThePackage(test)) {
            // A build, which starts no program: at most the compiler launcher of this build.
            environment.clear();
            // The listed variables are copied into the expectation once their prefix is checked,
            // so the comparison below holds with or without a launcher.
            for (const std::string& variable : test.environment) {
                EXPECT_TRUE(variable.starts_with("CMAKE_CXX_COMPILER_LAUNCHER=")) << variable;
                environment.insert(variable);
            }
        }
        if (test.program.find("/test_fullscreen_") != std::string::npos) {
            // The platform value here carries a file path, so it is matched by its prefix and has
            // to occur exactly once. The listed variables then join the expectation, which leaves
            // the comparison below to ask only that the silent audio driver is among them.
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
    // Matches a whole line such as "  Test  #12: Suite.Name" and captures the name; the heading
    // and the total that CTest prints around the list do not match.
    const std::regex listedLine(R"(^\s*Test\s+#\d+: (\S+)$)");
    for (const char* label : {"soak", "fuzz", "display", "package", "wayland"}) {
        SCOPED_TRACE(label);
        std::set<std::string> expected;
        for (const ListedTest& test : tests) {
            if (LabelsOf(test).contains(label)) {
                expected.insert(test.name);
            }
        }
        // Without this, a label that no test carries would pass, as an empty selection equals an
        // empty expectation.
        ASSERT_FALSE(expected.empty());
        // With -N the tests are listed and not run. CTest takes the label as a regular expression,
        // so it would also select a longer label that contains this one, and the comparison would
        // show it.
        const CommandRun run = RunCommand(QStringLiteral(ZORVANTA_CTEST), {"-N", "-L", label},
                                          {.folder = ZORVANTA_BUILD_DIR});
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
