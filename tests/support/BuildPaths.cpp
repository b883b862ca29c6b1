/*
 * Returns the absolute locations of the course tool, the player, the demo course, the SWF corpus
 * and its test lists, as string literals built from macros the build defines for this file.
 */
#include "BuildPaths.h"

QString BuildPaths::CourseTool()
{
    return QStringLiteral(COURSE_TOOL_EXE);
}

QString BuildPaths::CoursePlayer()
{
    return QStringLiteral(COURSE_PLAYER_EXE);
}

QString BuildPaths::DemoCourse()
{
    return QStringLiteral(COURSE_DEMO_DIR);
}

QString BuildPaths::SwfCorpus()
{
    return QStringLiteral(SWF_CORPUS_DIR);
}

QString BuildPaths::SwfTestLists()
{
    return QStringLiteral(SWF_TESTS_DIR);
}
