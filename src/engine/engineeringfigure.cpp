#include "engine/engineeringfigure.h"

const char *figureStatusKey(FigureStatus status)
{
    switch (status) {
    case FigureStatus::Ok: return "ok";
    case FigureStatus::None: return "none";
    case FigureStatus::Above1000Pct: return "above_1000_pct";
    case FigureStatus::NoInvestment: return "no_investment";
    case FigureStatus::NoSignChange: return "no_sign_change";
    case FigureStatus::SeveralSignChanges: return "several_sign_changes";
    }
    return "none";
}
