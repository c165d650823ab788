// The main of the test programs that need forms: the application object
// exists, offscreen, before the first test runs.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/forms/TApplication.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    Application->Initialize();
    const int result = RUN_ALL_TESTS();
    DestroyApplication();
    return result;
}
