// A shared library that leaves a mark when something loads it or calls its self-registration
// entry: tests put it where a course's control file would be, to show that it is never run.
#include <cstdio>
#include <cstdlib>

namespace {

void LeaveMark()
{
    if (const char* marker = std::getenv("COURSE_LIBRARY_PROBE_MARKER")) {
        if (std::FILE* file = std::fopen(marker, "w"))
            std::fclose(file);
    }
}

[[gnu::constructor]] void OnLoad()
{
    LeaveMark();
}

}  // namespace

extern "C" long DllRegisterServer()
{
    LeaveMark();
    return 0;
}
