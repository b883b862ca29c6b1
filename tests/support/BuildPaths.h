#pragma once

#include <QString>

// Where the build put the programs and the demo course, and where the SWF corpus and the lists of
// its passing tests are. Only BuildPaths.cpp is compiled with these absolute paths, so the test
// files themselves compile the same in every clone of the repository (and a compiler cache shared
// by the clones serves them).
struct BuildPaths {
    static QString CourseTool();
    static QString CoursePlayer();
    static QString DemoCourse();
    static QString SwfCorpus();
    static QString SwfTestLists();   // the folder of passing.txt and passing-images.txt
};
