#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Settings, data, cache and runtime folders of the test program's own, so that nothing leaks
// between runs; removed when the program ends.
class TestEnvironment {
public:
    TestEnvironment();

private:
    QTemporaryDir home_;
};

// The main of a test program: its environment, the application object of the kind its tests
// need (QCoreApplication or QApplication), then every test.
template <typename Application>
int RunAllTests(int argc, char** argv)
{
    const TestEnvironment environment;
    Application app(argc, argv);
    QCoreApplication::setOrganizationName("CoursePlayerTests");
    QCoreApplication::setApplicationName("course-player-tests");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
