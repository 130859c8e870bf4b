// Main of every test executable: an offscreen Qt application (screens need one) and GoogleTest.
#include "tests/support/binding_failures.h"

#include <QApplication>
#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    orbek::test::failOnMissingBindings();
    return RUN_ALL_TESTS();
}
