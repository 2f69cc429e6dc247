#pragma once

#include "engine/engineeringinputs.h"
#include "engine/engineeringmodel.h"

#include <QString>

#include <vector>

// The documented causes of overstated drive savings, in the order a reviewer goes through them.
enum class OverstatementCause {
    StaticHead,        // a head that does not fall with flow
    LessThanSquare,    // elements whose loss rises less than with the square of flow
    EfficientControls, // an existing control better than the most wasteful
    DriveMotorLosses,  // the drive's losses and the motor's at low load
    FullFlowPower,     // the power at full flow read off the machine, not assumed
};
inline constexpr int OverstatementCauseCount = 5;

// One cause and whether the project's inputs and their sources account for it.
struct OverstatementCheck
{
    OverstatementCause cause;
    bool addressed = false;
    QString basis; // what the inputs say, one clause: "static head 30 % of design (measured)"
    bool operator==(const OverstatementCheck &) const = default;
};

// "static_head", "less_than_square_head", "efficient_existing_controls", "drive_and_motor_losses",
// "measured_full_flow_power": the JSON's word.
const char *overstatementCauseKey(OverstatementCause cause);
// "Static head", "Less-than-square head elements", … as the window and the page name it.
QString overstatementCauseLabel(OverstatementCause cause);

// Every cause in order, each marked from the inputs (values and sources) and the analysis.
std::vector<OverstatementCheck> OverstatementChecklist(const EngineeringInputs &inputs,
                                                       const EngineeringResults &results);

// "Addressed: static head (30 % of design, measured); … Not addressed: …", one line for a page.
QString overstatementChecklistLine(const std::vector<OverstatementCheck> &checks);
