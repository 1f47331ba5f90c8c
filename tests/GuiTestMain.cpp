// The GUI tests run headless, in the program's own start-up order: the
// floating-point unit, the generator's seed, then the application object.
// The headless desktop has three screens side by side (MUENZ_TEST_SCREENS):
// the primary, 1280x1024 pixels at 96 dpi, on which windows open; the same
// pixels at 192 dpi, which the toolkit scales by two to 640x512; and
// 600x400 pixels at 192 dpi, scaled to 300x200.

#include "experiment/RandomState.h"
#include "platform/gui/TApplication.h"
#include "platform/rtl/FloatingPoint.h"

#include <QByteArray>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" MUENZ_TEST_SCREENS);
    ::testing::InitGoogleTest(&argc, argv);
    rtl::InitFloatingPointUnit();
    experiment::SeedRandom(experiment::kStartupSeed);
    gui::TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
