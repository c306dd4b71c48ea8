// The main of every test program. Widget and desktop tests get a
// QApplication on the platform the harness chose (offscreen or the private
// X session); unit tests, which run with no display at all, get a
// QCoreApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <memory>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QCoreApplication> app;
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")) {
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
