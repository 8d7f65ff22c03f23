// main() for tests that need a Qt application object: widgets tests get a QApplication,
// the others (event loops, networking) a QCoreApplication.

#include <QCoreApplication>
#ifdef RAV_TEST_WIDGETS
#include <QApplication>
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Test discovery runs the binary at build time without the tests' environment; widgets
    // still need a platform then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
#ifdef RAV_TEST_WIDGETS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
