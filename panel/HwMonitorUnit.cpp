#include "panel/HwMonitorUnit.h"

#include <vector>

#include "classlib/Format.h"
#include "classlib/Thread.h"
#include "hardware/manager/MSupport.h"
#include "hardware/monitor/ISAHwMonitorIo.h"
#include "panel/PanelDesign.h"
#include "resources/ResourceIds.h"

THwMonitorForm* HwMonitorForm = nullptr;

namespace {

const int LeftColumnRows = 7;

struct TRowPlace {
    int NameTop, ValueTop, UnitTop;
};

const TRowPlace RowPlaces[THwMonitorForm::RowCount] = {
    {123, 121, 126}, {145, 143, 148}, {168, 165, 170}, {191, 189, 194},
    {213, 210, 215}, {233, 230, 235}, {251, 250, 253}, {124, 121, 126},
    {146, 144, 147}, {168, 166, 170}, {192, 189, 193}, {213, 210, 215},
};

// The names end at NameRight and grow to the left; the units are centred on UnitAt in the left
// column and begin at it in the right one.
struct TColumnPlace {
    int NameRight, ValueLeft, UnitAt;
    TAlignment UnitAlignment;
};

const TColumnPlace LeftColumn = {87, 88, 130, taCenter};
const TColumnPlace RightColumn = {181, 183, 224, taLeftJustify};

const int ValueWidth = 40;
const int ValueHeight = 16;

// One reading of the walk: its value as the row shows it, when the chip answers true.
using TReading = bool (*)(ISAHwMonitorIo& Chip, AnsiString& Value);

template <bool (ISAHwMonitorIo::*Get)(double&)>
bool ReadReal(ISAHwMonitorIo& Chip, AnsiString& Value) {
    double reading = 0;
    if (!(Chip.*Get)(reading)) return false;
    Value = FloatToStr(reading);
    return true;
}

template <bool (ISAHwMonitorIo::*Get)(int32_t&)>
bool ReadWhole(ISAHwMonitorIo& Chip, AnsiString& Value) {
    int32_t reading = 0;
    if (!(Chip.*Get)(reading)) return false;
    Value = IntToStr(reading);
    return true;
}

struct TItem {
    const char* NameKey;  // the board's setting with the row's name, or null
    const char* Name;     // the name when there is no setting
    const char* Unit;
    TReading Read;
};

// The order of the walk.
const TItem Items[] = {
    {"TempSensor1Label", "", "C", ReadReal<&ISAHwMonitorIo::GetTempSensor1>},
    {"TempSensor2Label", "", "C", ReadReal<&ISAHwMonitorIo::GetTempSensor2>},
    {"TempSensor3Label", "", "C", ReadReal<&ISAHwMonitorIo::GetTempSensor3>},
    {"Fan1Label", "", "RPM", ReadWhole<&ISAHwMonitorIo::GetFan1>},
    {"Fan2Label", "", "RPM", ReadWhole<&ISAHwMonitorIo::GetFan2>},
    {"Fan3Label", "", "RPM", ReadWhole<&ISAHwMonitorIo::GetFan3>},
    {"VCoreALabel", "", "V", ReadReal<&ISAHwMonitorIo::GetVCoreA>},
    {"VCoreBLabel", "", "V", ReadReal<&ISAHwMonitorIo::GetVCoreB>},
    {nullptr, "3.3V", "V", ReadReal<&ISAHwMonitorIo::GetV33>},
    {nullptr, "5V", "V", ReadReal<&ISAHwMonitorIo::GetV5>},
    {nullptr, "12V", "V", ReadReal<&ISAHwMonitorIo::GetV12>},
    {nullptr, "-12V", "V", ReadReal<&ISAHwMonitorIo::GetVN12>},
    {nullptr, "-5V", "V", ReadReal<&ISAHwMonitorIo::GetVN5>},
    {nullptr, "VBAT", "V", ReadReal<&ISAHwMonitorIo::GetVBAT>},
    {nullptr, "5VSB", "V", ReadReal<&ISAHwMonitorIo::Get5VSB>},
};

struct TFilled {
    const TItem* Item;
    AnsiString Value;
};

// Asks the chip item by item until twelve rows are filled; the items after that are not asked.
std::vector<TFilled> WalkItems(ISAHwMonitorIo& Chip) {
    std::vector<TFilled> rows;
    for (const TItem& item : Items) {
        AnsiString value;
        if (!item.Read(Chip, value)) continue;
        rows.push_back({&item, value});
        if (rows.size() == THwMonitorForm::RowCount) break;
    }
    return rows;
}

TLabel* MakeLabel(TForm* Form, const AnsiString& Name, TAlignment Alignment, int Left, int Top) {
    auto* label = new TLabel(Form, Name);
    label->SetAlignment(Alignment);
    label->SetBounds(Left, Top, 0, 0);
    label->SetTransparent(true);
    return label;
}

}  // namespace

THwMonitorForm::THwMonitorForm(TComponent* Owner) : TForm(Owner, "THwMonitorForm") {
    Image1 =
        DesignPanel(this, "HwMonitorForm", 279, 397, QV_RGN_HWMONITOR, "Image1", IDB_HWMONITOR_BK);
    for (int row = 0; row < RowCount; ++row) Rows[row] = MakeRow(row);
    Rows[0].Name->SetCaption("CPU Temp");
    Rows[8].Unit->SetCaption(" ");
    SetupItems();
}

THwMonitorForm::TRow THwMonitorForm::MakeRow(int Row) {
    const TColumnPlace& column = Row < LeftColumnRows ? LeftColumn : RightColumn;
    const TRowPlace& place = RowPlaces[Row];
    AnsiString number = IntToStr(Row);
    TRow labels;
    labels.Name =
        MakeLabel(this, "lblName" + number, taRightJustify, column.NameRight, place.NameTop);
    labels.Name->SetFont("DotumChe", 11, true, clSilver);
    labels.Value = MakeLabel(this, "lblValue" + number, taCenter, column.ValueLeft, place.ValueTop);
    labels.Value->SetAutoSize(false);
    labels.Value->SetBounds(column.ValueLeft, place.ValueTop, ValueWidth, ValueHeight);
    labels.Value->SetFont("Arial", 12, true, clYellow);
    labels.Unit =
        MakeLabel(this, "lblUnit" + number, column.UnitAlignment, column.UnitAt, place.UnitTop);
    labels.Unit->SetFont("DotumChe", 9, true, clSilver);
    return labels;
}

// Rows that get no item keep their design captions.
void THwMonitorForm::SetupItems() {
    if (!Support.HwMonitor) return;
    ValuesShown.clear();
    int row = 0;
    for (const TFilled& filled : WalkItems(*Support.HwMonitor)) {
        const TItem& item = *filled.Item;
        Rows[row].Name->SetCaption(item.NameKey ? Support.ReadBoardString(item.NameKey)
                                                : AnsiString(item.Name));
        Rows[row].Value->SetCaption(filled.Value);
        Rows[row].Unit->SetCaption(item.Unit);
        ValuesShown.push_back(filled.Value);
        ++row;
    }
}

// The enable decision is the chip's at every reading: an item whose setting changed since the
// setup moves its value to another row, under the names the setup put there.
// Readings that are all as the rows show them leave the main thread asleep: an idle panel on a
// steady board would otherwise wake it every second for nothing.
void THwMonitorForm::UpdateValues() {
    if (!Support.HwMonitor) return;
    std::vector<AnsiString> values;
    for (const TFilled& filled : WalkItems(*Support.HwMonitor)) values.push_back(filled.Value);
    if (values == ValuesShown) return;
    TThread::Synchronize(nullptr, [this, &values] {
        for (size_t row = 0; row < values.size(); ++row) Rows[row].Value->SetCaption(values[row]);
    });
    ValuesShown = values;
}
