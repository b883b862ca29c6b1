// Plays through the input as the lesson list "Content\Listem.lst": the main window starts lesson
// 1.1 as the chooser's "tutor" does, then steps forward through the list and back again as the
// lesson window's "list" commands do, until a step no longer moves. Must never crash or hang.
#include "ErrorGuard.h"
#include "FuzzSupport.h"
#include "MainWindow.h"

#include <cstddef>
#include <cstdint>
#include <utility>

using namespace player;

namespace {

// More steps than any seed needs; a list that loops back on itself stops here.
constexpr int kMaxSteps = 64;

void Step(MainWindow& window, const QString& command)
{
    for (int i = 0; i < kMaxSteps; ++i) {
        const std::pair before(window.Chapter, window.Lesson);
        GuardedCall([&] { window.HandleShowCommand({command}); });
        if (std::pair(window.Chapter, window.Lesson) == before)
            return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Start();
    FuzzSupport::WarmUp("1.1=First\r\n1.2=Second");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::WriteCourseFile(QStringLiteral("Content/Listem.lst"), FuzzSupport::Bytes(data, size));
    FuzzSupport::RunInput([] {
        MainWindow window;
        window.HandleMainCommand({QStringLiteral("tutor*0")});
        Step(window, QStringLiteral("list*++"));
        Step(window, QStringLiteral("list*--"));
    });
    return 0;
}
