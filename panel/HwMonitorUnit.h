#pragma once
// THwMonitorForm, the Hardware Monitor panel: slides out to the left of the main window and shows
// up to twelve readings of the board's hardware monitor (temperatures, fan speeds, supply
// voltages), one per row with its name, value and unit. Which readings appear is the chip's and
// the board section's choice; the rows are filled at construction and only their values change
// afterwards, refreshed by HwMonitorThread while the panel is open.
#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

class THwMonitorForm : public TForm {
public:
    static const int RowCount = 12;

    explicit THwMonitorForm(TComponent* Owner);

    TImage* Image1;
    // Row i holds the labels lblName<i>, lblValue<i> and lblUnit<i>, which the form owns. Rows 0
    // to 6 form the left column, rows 7 to 11 the right one.
    struct TRow {
        TLabel* Name;
        TLabel* Value;
        TLabel* Unit;
    };
    TRow Rows[RowCount];
    // True while the panel is slid out; changed only by the main window's buttons.
    bool IsOpen = false;

    // Fills the rows with the enabled readings, without gaps, once.
    void SetupItems();
    // Reads the enabled readings again, on the calling thread, and shows them in the rows in the
    // same walk; the labels change on the main thread, once every reading is done, so the chip is
    // not held while the refresh waits for the main thread. A walk that changes no value does not
    // go to the main thread.
    void UpdateValues();

private:
    TRow MakeRow(int Row);

    // The values of the rows from the first on, as the setup or the last refresh that changed
    // one handed them to the labels; used by the refresh alone.
    std::vector<AnsiString> ValuesShown;
};

extern THwMonitorForm* HwMonitorForm;
