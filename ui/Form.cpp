#include "ui/Form.h"

#include "experiment/CoinExperiment.h"
#include "experiment/ShowTrialQuery.h"
#include "report/LineReport.h"
#include "platform/gui/TButton.h"
#include "platform/gui/TCheckBox.h"
#include "platform/gui/TEdit.h"
#include "platform/gui/TLabel.h"
#include "platform/gui/TMemo.h"

#include <string>

TForm1* Form1 = nullptr;

TForm1::TForm1()
{
    ReadDescription();
}

void TForm1::Button1Click([[maybe_unused]] gui::TObject* Sender)
{
    // The window takes no input during the run, so the box cannot change.
    const std::string CountText = Edit1->Text();
    report::LineReport Report(Memo1->Lines());
    experiment::RunCoinExperiment(CountText, experiment::ShowTrialQuery::Fixed(CheckBox1->Checked()), Report);
}
