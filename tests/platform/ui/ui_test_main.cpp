// Main of the screen-kit tests: the kit's own application (its notify() routes exceptions), offscreen.
#include "platform/ui/exceptions.h"
#include "tests/support/binding_failures.h"

#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    orbek::ui::Application app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    orbek::test::failOnMissingBindings();
    return RUN_ALL_TESTS();
}
