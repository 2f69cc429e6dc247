#pragma once

#include <optional>

// Why a figure of the life-cycle economics has no value, or that it has one. Every output (window,
// report, text, JSON, CSV) shows a figure through its status, so they all say the same.
enum class FigureStatus {
    Ok,
    None,               // no value: never pays back, nothing to divide by
    Above1000Pct,       // a rate above the highest rate sought (1000 %)
    NoInvestment,       // nothing is invested: no rate and no ratio on it
    NoSignChange,       // the cash flows never change sign: no rate of return
    SeveralSignChanges, // they change sign more than once: no unique rate of return
};

// A figure that may have no value: `value` is there exactly when the status is Ok.
struct EngineeringFigure
{
    std::optional<double> value;
    FigureStatus status = FigureStatus::None;

    static EngineeringFigure of(double v) { return {v, FigureStatus::Ok}; }
    static EngineeringFigure without(FigureStatus why) { return {std::nullopt, why}; }
    static EngineeringFigure of(const std::optional<double> &v) { return v ? of(*v) : without(FigureStatus::None); }
    bool ok() const { return status == FigureStatus::Ok; }
};

// "ok", "none", "above_1000_pct", "no_investment", "no_sign_change", "several_sign_changes".
const char *figureStatusKey(FigureStatus status);
