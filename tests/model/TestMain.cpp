// The model tests run with an application object, so queued calls to the main thread have an
// event loop to run in (spun by the tests that need it).

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
