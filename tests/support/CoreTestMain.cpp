#include "TestEnvironment.h"

// Test programs of the layers without windows need no GUI at all.
int main(int argc, char** argv)
{
    return RunAllTests<QCoreApplication>(argc, argv);
}
