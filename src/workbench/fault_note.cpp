/*
 * Builds the one-line note on a floating-point fault from a fixed start, a clause chosen by the
 * cause with the method's phrase set into it, and a closing pointer to the published definitions.
 */
#include "workbench/fault_note.h"

#include "analysis/result_notes.h"

namespace quarvex {

std::string floatingFaultNote(FaultCause cause, YieldMethod method) {
    const std::string name(methodPhrase(method));
    std::string note = "Note: ";
    switch (cause) {
    case FaultCause::PeakIsLast:
        note += "the curve ends at its peak, so " + name + " has no point beyond it";
        break;
    case FaultCause::PeakIsFirst:
        note += "the curve starts at its peak, so " + name + " has no rise to the peak to work on";
        break;
    case FaultCause::ZeroWidthSegment:
        // Neighbours at one load are mentioned for Park's method alone; the other methods get the
        // displacement wording only.
        note += std::string("two neighbouring points of the curve lie at one displacement") +
                (method == YieldMethod::Park ? " or one load" : "") + ", a segment of zero width that " + name +
                " divides by";
        break;
    case FaultCause::ZeroStiffness:
        note += "the initial secant stiffness K0 is 0, so the line of " + name + " never reaches the peak load";
        break;
    }
    return note + "; Options › Yield Definitions… gives the published definitions";
}

} // namespace quarvex
