#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QtGlobal>

#include <vector>

struct EngineeringSettings;
struct OverstatementCheck;
struct ReferenceComparison;
struct SavingsRange;

// `reference`: the reviewers' reference curve beside the drive's energy, for `analyze --json`.
QJsonObject referenceJson(const ReferenceComparison &reference);

// Stream numbers a JSON number holds exactly.
inline constexpr quint64 LargestStream = (quint64(1) << 53) - 1;

// `montecarlo`: the savings range per method, for `analyze --json --montecarlo`.
QJsonObject savingsRangeJson(const SavingsRange &range);

// `sources`: where each engineering and project input came from, under the inputs' JSON names.
QJsonObject inputSourcesJson(const EngineeringSettings &settings);

// `checklist`: each documented cause of overstated savings with "addressed" and its basis.
QJsonArray checklistJson(const std::vector<OverstatementCheck> &checks);
