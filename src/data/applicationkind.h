#pragma once

// The application a project estimates; the numbers are those the program has always used for it.
enum class ApplicationKind { None = 0, Fan = 1, Pump = 2 };

// A fan or a pump: the kinds the estimation, the graphs and the report work on.
constexpr bool isEstimable(ApplicationKind kind)
{
    return kind == ApplicationKind::Fan || kind == ApplicationKind::Pump;
}

// The kind an application number of a project file names (1 fan, 2 pump); None for any other.
constexpr ApplicationKind applicationKindFromNumber(int number)
{
    return number == 1 ? ApplicationKind::Fan : number == 2 ? ApplicationKind::Pump : ApplicationKind::None;
}
