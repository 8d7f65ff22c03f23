// main() for tests that need a Qt application object: widgets tests get a QApplication,
// the others (event loops, networking) a QCoreApplication.

#include <QCoreApplication>
#ifdef RAV_TEST_WIDGETS
#include <QApplication>
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#ifdef RAV_TEST_WIDGETS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
