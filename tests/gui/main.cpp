// The front end's tests need one application object for the whole run. They run
// on the offscreen platform unless told otherwise, also when the build lists them.
#include <gtest/gtest.h>

#include <QApplication>

// Qt and fontconfig keep some memory until the process ends; a leak report from
// them says nothing about the desk. Read by AddressSanitizer alone, at start.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
