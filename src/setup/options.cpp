#include "options.h"

#include <cmath>

#include "data/numberformat.h"
#include "data/textnumbers.h"
#include "settingsstore.h"

namespace {

const SettingKey &factorKey(int table, int step)
{
    return settingKey(Setting::EfficiencyFactor, table * FlowStepCount + step);
}

// Multi-line texts are stored with CR LF between lines and edited with LF.
QString toStored(const QString &text)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}
QString fromStored(const QString &text)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// An entry too small to show counts as 0, so the estimation's zero check sees it ("1e-320").
double shownFactor(double factor) { return std::abs(factor) < SmallestFactor ? 0.0 : factor; }

} // namespace

QString tableItem(EfficiencyTable table, int step) { return factorKey(static_cast<int>(table), step).item; }

QString tableDefaultText(EfficiencyTable table, int step)
{
    return factorKey(static_cast<int>(table), step).defaultText;
}

QString factorText(double factor) { return fixedText(factor, 3); }

bool Load_OPT(SettingsStore &store, ProgramOptions &options, SetupFields &fields)
{
    StoreSession session(store);
    for (int t = 0; t < EfficiencyTableCount; ++t)
        for (int i = 0; i < FlowStepCount; ++i)
            options.tables[t][i] = shownFactor(store.number(factorKey(t, i)));
    options.damperSelected = store.flag(Setting::DamperSelected);
    options.inletVaneSelected = store.flag(Setting::InletVaneSelected);
    options.valveSelected = store.flag(Setting::ValveSelected);
    options.custom1InUse = store.flag(Setting::Custom1InUse);
    options.custom2InUse = store.flag(Setting::Custom2InUse);
    options.custom1Title = store.text(Setting::Custom1Title).left(30);
    options.custom2Title = store.text(Setting::Custom2Title).left(30);
    options.logoFileName = store.text(Setting::LogoFile);
    fields.logoFileName = options.logoFileName;
    fields.closingLine1 = store.text(Setting::ClosingLine1);
    fields.closingLine2 = store.text(Setting::ClosingLine2);
    options.closingLine1 = fields.closingLine1.left(80);
    options.closingLine2 = fields.closingLine2.left(80);
    for (int i = 0; i < OptionFlagCount; ++i)
        options.flags[i] = store.flag(Setting::ProgramFlag, i);
    options.engineeringReportPage = store.flag(Setting::EngineeringReportPage);
    fields.engineeringReportPage = options.engineeringReportPage;
    fields.preparer = fromStored(store.text(Setting::Preparer));
    fields.company = fromStored(store.text(Setting::Company));
    return true;
}

bool Save_Opt(SettingsStore &store, const SetupFields &fields, ProgramOptions &options)
{
    StoreSession session(store);
    for (int t = 0; t < EfficiencyTableCount; ++t) {
        for (int i = 0; i < FlowStepCount; ++i)
            store.setText(factorKey(t, i), fields.tables[t][i]);
        // The field checks keep the texts valid; one that is not leaves memory as it was.
        for (int i = 0; i < FlowStepCount; ++i)
            if (const auto v = readDecimalStrict(fields.tables[t][i]); v && std::isfinite(*v))
                options.tables[t][i] = shownFactor(*v);
    }
    store.setText(Setting::Custom1Title, fields.customTitle1);
    store.setText(Setting::Custom2Title, fields.customTitle2);
    options.custom1Title = fields.customTitle1.left(30);
    options.custom2Title = fields.customTitle2.left(30);
    store.setFlag(Setting::DamperSelected, fields.damperSelect);
    store.setFlag(Setting::InletVaneSelected, fields.inletVaneSelect);
    store.setFlag(Setting::ValveSelected, fields.valveSelect);
    options.damperSelected = fields.damperSelect;
    options.inletVaneSelected = fields.inletVaneSelect;
    options.valveSelected = fields.valveSelect;
    store.setFlag(Setting::Custom1InUse, fields.cust1Select);
    store.setFlag(Setting::Custom2InUse, fields.cust2Select);
    options.custom1InUse = fields.cust1Select;
    options.custom2InUse = fields.cust2Select;
    for (int i = 0; i < OptionFlagCount; ++i) {
        store.setFlag(settingKey(Setting::ProgramFlag, i), fields.flags[i]);
        options.flags[i] = fields.flags[i];
    }
    store.setText(Setting::LogoFile, fields.logoFileName);
    options.logoFileName = fields.logoFileName;
    store.setText(Setting::ClosingLine1, fields.closingLine1);
    store.setText(Setting::ClosingLine2, fields.closingLine2);
    options.closingLine1 = fields.closingLine1.left(80);
    options.closingLine2 = fields.closingLine2.left(80);
    store.setFlag(Setting::EngineeringReportPage, fields.engineeringReportPage);
    options.engineeringReportPage = fields.engineeringReportPage;
    store.setText(Setting::Preparer, toStored(fields.preparer));
    store.setText(Setting::Company, toStored(fields.company));
    return true;
}

void ResetEfficiencyDefaults(ProgramOptions &options, SetupFields &fields)
{
    for (int t = 0; t < EfficiencyTableCount; ++t)
        for (int i = 0; i < FlowStepCount; ++i)
            options.tables[t][i] = readDecimalStrict(tableDefaultText(static_cast<EfficiencyTable>(t), i)).value_or(0);
    for (int t = 0; t < EfficiencyTableCount; ++t)
        for (int i = 0; i < FlowStepCount; ++i)
            fields.tables[t][i] = factorText(options.tables[t][i]);
}

void FillSetupFields(SettingsStore &store, const ProgramOptions &options, SetupFields &fields)
{
    fields.flags = options.flags;
    for (int t = 0; t < EfficiencyTableCount; ++t)
        for (int i = 0; i < FlowStepCount; ++i)
            fields.tables[t][i] = factorText(options.tables[t][i]);
    fields.customTitle1 = options.custom1Title;
    fields.customTitle2 = options.custom2Title;
    fields.damperSelect = options.damperSelected;
    fields.inletVaneSelect = options.inletVaneSelected;
    fields.valveSelect = options.valveSelected;
    fields.cust1Select = options.custom1InUse;
    fields.cust2Select = options.custom2InUse;
    fields.logoFileName = options.logoFileName;
    fields.closingLine1 = options.closingLine1;
    fields.closingLine2 = options.closingLine2;
    fields.engineeringReportPage = options.engineeringReportPage;
    StoreSession session(store);
    fields.preparer = fromStored(store.text(Setting::Preparer));
    fields.company = fromStored(store.text(Setting::Company));
}

QString repairFactorField(const QString &text)
{
    double v = readDecimalLenient(text);
    if (v > 1)
        v = 1;
    if (v < 0)
        v = 0;
    return factorText(v);
}
