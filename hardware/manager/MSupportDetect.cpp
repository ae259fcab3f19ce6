// The chip detection: the candidate lists of each family, in the order they are tried, and
// their release.
#include "hardware/manager/MSupport.h"

#include <stddef.h>

#include "hardware/manager/ChipCandidates.h"
#include "hardware/voltage/GpioVoltIo.h"
#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/voltage/I2cOverclkIo.h"
#include "hardware/clockgen/CYPCY28323Io.h"
#include "hardware/clockgen/CYPCY28325Io.h"
#include "hardware/clockgen/CYPCY28341Io.h"
#include "hardware/clockgen/CYPCY28349Io.h"
#include "hardware/clockgen/CYPCY28405Io.h"
#include "hardware/clockgen/CYPW312Io.h"
#include "hardware/clockgen/ICS950218Io.h"
#include "hardware/clockgen/ICS950905Io.h"
#include "hardware/clockgen/ICS950910Io.h"
#include "hardware/clockgen/ICS94228Io.h"
#include "hardware/clockgen/ICS9428Io.h"
#include "hardware/clockgen/ICS952001Io.h"
#include "hardware/clockgen/ICS952005Io.h"
#include "hardware/hub/Intel845EMchIo.h"
#include "hardware/hub/Intel845GEMchIo.h"
#include "hardware/hub/Intel845GLMchIo.h"
#include "hardware/hub/Intel845GMchIo.h"
#include "hardware/hub/Intel845GVMchIo.h"
#include "hardware/hub/Intel845MchIo.h"
#include "hardware/hub/Intel845PEMchIo.h"
#include "hardware/hub/Intel865SDGMchIo.h"
#include "hardware/hub/Intel865SDPEMchIo.h"
#include "hardware/hub/Intel865SDPMchIo.h"
#include "hardware/hub/Intel875PMchIo.h"
#include "hardware/hub/PciMchIo.h"
#include "hardware/hub/Sis648Io.h"
#include "hardware/hub/Sis650Io.h"
#include "hardware/hub/Sis651Io.h"
#include "hardware/hub/Sis740Io.h"
#include "hardware/hub/VIAKM266Io.h"
#include "hardware/hub/VIAKM400Io.h"
#include "hardware/hub/VIAKT600_333_400_266Io.h"
#include "hardware/hub/VIAP4M266Io.h"
#include "hardware/hub/VIAP4X266EIo.h"
#include "hardware/hub/VIAP4X400EIo.h"
#include "hardware/hub/nVidiaC18Io.h"
#include "hardware/monitor/IT8705FIo.h"
#include "hardware/monitor/IT8712FIo.h"
#include "hardware/monitor/IT8722FIo.h"
#include "hardware/monitor/ISAHwMonitorIo.h"
#include "hardware/monitor/W83627HFIo.h"
#include "hardware/monitor/W83697HFIo.h"
#include "hardware/voltage/ATX1PIo.h"
#include "hardware/voltage/ATX3PIo.h"
#include "hardware/voltage/ICH2GpioVoltIo.h"
#include "hardware/voltage/ICH4GpioVoltIo.h"
#include "hardware/voltage/ICH5GpioVoltIo.h"
#include "hardware/voltage/SIS962GpioVoltIo.h"
#include "hardware/voltage/VT8235GpioVoltIo.h"
#include "hardware/voltage/VT8237GpioVoltIo.h"

// Filters which boards ICS952005 is probed on: only board models starting with "JPX". A model
// shorter than three characters gives a shorter part, so it never matches.
bool BoardModelBeginsWithJPX(const AnsiString& boardModel) {
    return boardModel.SubString(1, 3) == "JPX";
}

// Only these three exact models take CY28349. Both cases of "4RZ" appear because the comparison is
// exact and the BIOS string may carry either case.
bool BoardModelTakesCY28349(const AnsiString& boardModel) {
    return boardModel == "MVK4RZ" || boardModel == "MVK4rz" || boardModel == "HQL5J7";
}

// This is the exact complement of the CY28349 filter, so on any board just one of the two Cypress
// candidates is ever probed.
bool BoardModelTakesCY28323(const AnsiString& boardModel) {
    return !BoardModelTakesCY28349(boardModel);
}

namespace {

// Builds a leaf chip and hands it back as a pointer to its family's base, so one list can hold
// every chip of a family. Whoever receives the object owns it.
template <class Leaf, class Family>
Family* Make() {
    return new Leaf;
}

// A pointer and a count, so that one Search serves candidate arrays of any length. ListOf takes
// the count from the array's own size, so adding an entry needs no other change.
template <class Family>
struct CandidateList {
    const ChipCandidate<Family>* first;
    size_t count;
};

template <class Family, size_t N>
constexpr CandidateList<Family> ListOf(const ChipCandidate<Family> (&candidates)[N]) {
    return {candidates, N};
}

// The order matters: Search keeps the first candidate whose Detect succeeds, so an earlier entry
// wins over a later one that could detect the same hub. A null filter means the candidate is tried
// on every board.
const ChipCandidate<PciMchIo> kMchCandidates[] = {
    {Make<Intel845EMchIo, PciMchIo>, nullptr},    {Make<Intel845MchIo, PciMchIo>, nullptr},
    {Make<Intel845GMchIo, PciMchIo>, nullptr},    {Make<Intel845GLMchIo, PciMchIo>, nullptr},
    {Make<Intel845GEMchIo, PciMchIo>, nullptr},   {Make<Intel845GVMchIo, PciMchIo>, nullptr},
    {Make<Intel845PEMchIo, PciMchIo>, nullptr},   {Make<Intel865SDGMchIo, PciMchIo>, nullptr},
    {Make<Intel865SDPEMchIo, PciMchIo>, nullptr}, {Make<Intel865SDPMchIo, PciMchIo>, nullptr},
    {Make<Intel875PMchIo, PciMchIo>, nullptr},    {Make<VIAKT600_333_400_266Io, PciMchIo>, nullptr},
    {Make<VIAP4X266EIo, PciMchIo>, nullptr},      {Make<VIAP4M266Io, PciMchIo>, nullptr},
    {Make<VIAKM266Io, PciMchIo>, nullptr},        {Make<VIAP4X400EIo, PciMchIo>, nullptr},
    {Make<VIAKM400Io, PciMchIo>, nullptr},        {Make<nVidiaC18Io, PciMchIo>, nullptr},
    {Make<Sis650Io, PciMchIo>, nullptr},          {Make<Sis651Io, PciMchIo>, nullptr},
    {Make<Sis740Io, PciMchIo>, nullptr},          {Make<Sis648Io, PciMchIo>, nullptr},
};

// Only two clock generators depend on the board model. On "MVK4RZ", for example, CY28349 is probed
// and CY28323 is skipped; on any other model it is the other way round.
const ChipCandidate<I2cClockGenIo> kClockGenCandidates[] = {
    {Make<ICS950218Io, I2cClockGenIo>, nullptr},
    {Make<ICS950905Io, I2cClockGenIo>, nullptr},
    {Make<ICS950910Io, I2cClockGenIo>, nullptr},
    {Make<ICS94228Io, I2cClockGenIo>, nullptr},
    {Make<ICS9428Io, I2cClockGenIo>, nullptr},
    {Make<ICS952005Io, I2cClockGenIo>, BoardModelBeginsWithJPX},
    {Make<ICS952001Io, I2cClockGenIo>, nullptr},
    {Make<CYPW312Io, I2cClockGenIo>, nullptr},
    {Make<CYPCY28349Io, I2cClockGenIo>, BoardModelTakesCY28349},
    {Make<CYPCY28323Io, I2cClockGenIo>, BoardModelTakesCY28323},
    {Make<CYPCY28325Io, I2cClockGenIo>, nullptr},
    {Make<CYPCY28405Io, I2cClockGenIo>, nullptr},
    {Make<CYPCY28341Io, I2cClockGenIo>, nullptr},
};

// The ITE chips' identification always ends their configuration mode, so each candidate finds
// the chip waiting for its key again.
const ChipCandidate<ISAHwMonitorIo> kHwMonitorCandidates[] = {
    {Make<W83627HFIo, ISAHwMonitorIo>, nullptr}, {Make<W83697HFIo, ISAHwMonitorIo>, nullptr},
    {Make<IT8712FIo, ISAHwMonitorIo>, nullptr},  {Make<IT8705FIo, ISAHwMonitorIo>, nullptr},
    {Make<IT8722FIo, ISAHwMonitorIo>, nullptr},
};

// These jumper-free voltage controllers are searched first, and the GPIO list below is searched
// only when neither is found.
const ChipCandidate<I2cOverclkIo> kOverclkCandidates[] = {
    {Make<ATX3PIo, I2cOverclkIo>, nullptr},
    {Make<ATX1PIo, I2cOverclkIo>, nullptr},
};
const ChipCandidate<GpioVoltIo> kGpioVoltCandidates[] = {
    {Make<ICH2GpioVoltIo, GpioVoltIo>, nullptr},   {Make<ICH4GpioVoltIo, GpioVoltIo>, nullptr},
    {Make<ICH5GpioVoltIo, GpioVoltIo>, nullptr},   {Make<VT8235GpioVoltIo, GpioVoltIo>, nullptr},
    {Make<VT8237GpioVoltIo, GpioVoltIo>, nullptr}, {Make<SIS962GpioVoltIo, GpioVoltIo>, nullptr},
};

// This key in the board's section switches on the GPIO search. When the key is absent, empty or 0
// (and also when the board model is unknown, which reads as the default 0), GPIO voltage control
// is never searched.
const char kGpioOverVolt[] = "GPIOOverVolt";

// Fills the slot with the first candidate that passes its filter and detects. If the slot is
// already set, the loop never runs, so an earlier detection is kept and nothing new is made.
template <class Family>
void Search(Family*& slot, CandidateList<Family> list, const AnsiString& boardModel) {
    for (size_t i = 0; i < list.count && !slot; ++i) {
        const ChipCandidate<Family>& candidate = list.first[i];
        if (candidate.applies && !candidate.applies(boardModel)) continue;
        slot = candidate.make();
        // A candidate that fails Detect is deleted through its family pointer and the slot is
        // reset, so the loop goes on to the next candidate. If none detects, the slot stays null.
        if (!slot->Detect()) {
            delete slot;
            slot = nullptr;
        }
    }
}

}  // namespace

// Because Search leaves a filled slot alone, calling these again does not detect anew until
// ReleaseChips has cleared the slots.
void MSupport::DetectMch() { Search(Mch, ListOf(kMchCandidates), BoardModel); }

void MSupport::DetectClockGen() { Search(ClockGen, ListOf(kClockGenCandidates), BoardModel); }

void MSupport::DetectHwMonitor() { Search(HwMonitor, ListOf(kHwMonitorCandidates), BoardModel); }

// The GPIO controllers only where the board has no jumper-free one and its section asks for them.
void MSupport::DetectVoltageControl() {
    Search(OverclkIo, ListOf(kOverclkCandidates), BoardModel);
    // With a jumper-free controller found, the GPIO controllers are not probed at all, so at most
    // one of OverclkIo and GpioVolt is set.
    if (OverclkIo || ReadIniInt(BoardModel, kGpioOverVolt, 0) == 0) return;
    Search(GpioVolt, ListOf(kGpioVoltCandidates), BoardModel);
}

// Through each family's base.
void MSupport::ReleaseChips() {
    // Deleting a null pointer does nothing, so this works whatever subset was detected. Each slot
    // is set back to null so that a second release or a new detection starts from empty.
    delete Mch;
    Mch = nullptr;
    delete ClockGen;
    ClockGen = nullptr;
    delete OverclkIo;
    OverclkIo = nullptr;
    delete GpioVolt;
    GpioVolt = nullptr;
    delete HwMonitor;
    HwMonitor = nullptr;
}
