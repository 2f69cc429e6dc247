#pragma once

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "data/projecttexts.h"
#include "engine/fieldtexts.h"
#include "engine/payback.h"
#include "session/appstate.h"
#include "setup/settingsstore.h"
#include "support/programstate.h"
#include "support/scripteddialogs.h"
#include "support/scriptedmessages.h"

// The program state of a default fan project after the analysis window's refresh.
class ReportStateTest : public ::testing::Test, protected ProgramState
{
protected:
    ReportStateTest()
    {
        state.dialogs = &m_dialogs;
        state.project.parameters.DefineParameters(messages);
        ResetEfficiencyDefaults(state.options, state.setupFields);
        state.project.kind = ApplicationKind::Fan;
        state.options.setFlag(OptionFlag::ShowCustomerInfo, true);
        state.setupFields.preparer = QStringLiteral("Jane Doe");
        state.setupFields.company = QStringLiteral("Vendram Drives Inc.");
        state.results.dutyTexts = DutyTextsFromParameters(state.project.parameters);
        SystemDataTexts fields = SystemDataFromParameters(state.project.parameters);
        fields.fields[8] = QStringLiteral("12000");
        EXPECT_FALSE(CalculateEstimation(ApplicationKind::Fan, fields, state.options, state.results).has_value());
        ShowEstimation(ApplicationKind::Fan, state.results, state.options, QLatin1Char(','), state.page);
        m_texts.setText(ProjectText::ProjectName, QStringLiteral("Cooling Tower Fan"));
        m_texts.setText(ProjectText::Company, QStringLiteral("ACME Corp."));
        m_texts.setText(ProjectText::Email, QStringLiteral("smith@acme.example"));
    }

    QString tempFile(const QString &name) const { return state.paths.tempPath() + QLatin1Char('/') + name; }

    ScriptedDialogs m_dialogs;
    PlainProjectTexts m_texts;
};
