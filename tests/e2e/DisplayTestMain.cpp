// Tests on a real X display: a virtual one of the run's own, started before the application
// object so that it runs on it (not while CTest only lists the tests). Without Xvfb the
// application runs offscreen and the tests skip.
#include <gtest/gtest.h>

#include <memory>

#include "XvfbDisplay.h"
#include "platform/qt/TQvApplication.h"

namespace qv::test {
std::string gDisplayProblem;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<qv::test::TXvfbDisplay> display;
    if (!::testing::GTEST_FLAG(list_tests)) display = std::make_unique<qv::test::TXvfbDisplay>();
    if (display && display->Running()) {
        qputenv("DISPLAY", display->Name().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qv::test::gDisplayProblem = display ? display->Problem() : "listing only";
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int status = 0;
    {
        qv::TQvApplication app(argc, argv);
        status = RUN_ALL_TESTS();
    }
    return status;
}
