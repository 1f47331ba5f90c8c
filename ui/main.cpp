// muenzexperiment: the coin experiment in a window.

#include "experiment/RandomState.h"
#include "platform/gui/TApplication.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatingPoint.h"
#include "ui/Form.h"

int main(int argc, char* argv[])
{
    // The steps before the try lie outside its handlers, so an exception from them is not shown.
    rtl::InitFloatingPointUnit();
    experiment::SeedRandom(experiment::kStartupSeed);
    gui::TApplication application(argc, argv);
    gui::Application->SetApplicationId(MUENZ_APPLICATION_ID);
    try {
        gui::Application->Initialize();
        gui::Application->CreateForm(Form1);
        gui::Application->Run();
    } catch (const rtl::Exception& e) {
        gui::Application->ShowException(e);
    } catch (...) {
        // Without this, an exception of another type would leave main and end in std::terminate.
        gui::Application->ShowException(rtl::Exception(""));
    }
    // Reached after either handler too, so a shown exception still exits with 0.
    return 0;
}
