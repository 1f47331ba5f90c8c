// The GUI tests run headless, in the program's own start-up order: the
// floating-point unit, the generator's seed, then the application object.

#include "experiment/RandomState.h"
#include "platform/gui/TApplication.h"
#include "platform/rtl/FloatingPoint.h"

#include <QByteArray>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    rtl::InitFloatingPointUnit();
    experiment::SeedRandom(experiment::kStartupSeed);
    gui::TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
