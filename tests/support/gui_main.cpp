// Test entry point for widget tests: the program's own application (which reports what an event
// handler throws instead of ending) on the offscreen platform.
#include <gtest/gtest.h>

#include "app/guarded_application.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kelmora::GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
