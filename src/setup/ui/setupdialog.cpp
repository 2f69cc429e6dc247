#include "setupdialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QShowEvent>
#include <QStyle>

#include "logodialog.h"
#include "data/messageservice.h"
#include "session/programservices.h"
#include "setup/options.h"
#include "setup/settingsstore.h"
#include "ui_setupdialog.h"
#include "tools/ui/fieldinputfilter.h"
#include "widgets/iconsonshow.h"

namespace {

constexpr int TitleMaxLength = 25;
constexpr int BlockTextMaxLength = 240;
constexpr int EfficiencyPage = 1;
constexpr int CustomEfficiencyPage = 2;
constexpr int ReportLayoutPage = 3;

} // namespace

SetupDialog::SetupDialog(ProgramServices &services, ProgramOptions &options, SetupFields &fields, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_services(services),
      m_options(options),
      m_fields(fields),
      m_ui(std::make_unique<Ui::SetupDialog>())
{
    m_ui->setupUi(this);
    setStandardIconOnShow(m_ui->GoBack_button, QStyle::SP_ArrowLeft);
    setStandardIconOnShow(m_ui->NextButton, QStyle::SP_ArrowRight);
    m_ui->NextButton->setLayoutDirection(Qt::RightToLeft); // glyph on the right
    m_ui->NOTE3->installEventFilter(this);
    bindFields();
    // The built-in tables take Tab down each column, as the custom tables do, then their switches.
    QWidget *previous = m_factors[0][0];
    for (int t = 0; t <= static_cast<int>(EfficiencyTable::Valve); ++t)
        for (QLineEdit *field : m_factors[t]) {
            if (field != previous)
                setTabOrder(previous, field);
            previous = field;
        }
    for (QWidget *next : {static_cast<QWidget *>(m_ui->DAMPERSELECT), static_cast<QWidget *>(m_ui->INLETVANESELECT),
                          static_cast<QWidget *>(m_ui->VALVESELECT), static_cast<QWidget *>(m_ui->BitBtn20)}) {
        setTabOrder(previous, next);
        previous = next;
    }

    connect(m_ui->GoBack_button, &QPushButton::clicked, this, &SetupDialog::goBack);
    connect(m_ui->NextButton, &QPushButton::clicked, this, &SetupDialog::nextPage);
    connect(m_ui->cancel_button, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->SelectBtn, &QPushButton::clicked, this, &SetupDialog::save);
    connect(m_ui->BitBtn20, &QPushButton::clicked, this, &SetupDialog::reset);
    connect(m_ui->VIEWLOGO, &QPushButton::clicked, this, &SetupDialog::viewLogo);
    m_ui->PageControl->setCurrentIndex(0);
}

SetupDialog::~SetupDialog() = default;

// Every field writes through to the program's setup fields as it changes: the report prints the
// company and preparer texts as they stand in the dialog, OK or not.
void SetupDialog::bindFields()
{
    SetupFields &f = m_fields;
    auto bindCheck = [this](QCheckBox *box, bool &target) {
        connect(box, &QCheckBox::toggled, this, [this, &target](bool on) {
            if (!m_filling)
                target = on;
        });
    };
    auto bindLine = [this](QLineEdit *edit, QString &target) {
        connect(edit, &QLineEdit::textChanged, this, [this, &target](const QString &text) {
            if (!m_filling)
                target = text;
        });
    };
    auto bindBlock = [this](QPlainTextEdit *edit, QString &target) {
        // The store holds each line break as two characters.
        FieldInputFilter::install(edit, FieldRule{FieldChars::Any, BlockTextMaxLength, true, false}, nullptr);
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, &target] {
            if (!m_filling)
                target = edit->toPlainText();
        });
    };

    m_flags = {m_ui->L1, m_ui->L2, m_ui->L3, m_ui->L4, m_ui->L5, m_ui->L6, m_ui->L7};
    for (int i = 0; i < 7; ++i)
        bindCheck(m_flags[i], f.flags[i]);
    for (int t = 0; t < EfficiencyTableCount; ++t) {
        for (int i = 0; i < FlowStepCount; ++i) {
            auto *field = findChild<QLineEdit *>(tableItem(static_cast<EfficiencyTable>(t), i));
            Q_ASSERT(field);
            field->installEventFilter(this);
            // A paste is a number between 0 and 1 or nothing: "0,5" or "1e308" is no factor.
            FieldInputFilter::install(field, FieldRule{FieldChars::Number, -1, false, false}, nullptr)
                ->refuseIncompletePastes(&m_services.messages, [](const QString &text) {
                    bool ok = false;
                    const double value = text.toDouble(&ok);
                    return text.isEmpty() || text == QLatin1String(".") || (ok && value >= 0 && value <= 1);
                });
            bindLine(field, f.tables[t][i]);
            m_factors[t][i] = field;
        }
    }
    bindCheck(m_ui->DAMPERSELECT, f.damperSelect);
    bindCheck(m_ui->INLETVANESELECT, f.inletVaneSelect);
    bindCheck(m_ui->VALVESELECT, f.valveSelect);
    bindCheck(m_ui->CUST1SELECT, f.cust1Select);
    bindCheck(m_ui->CUST2SELECT, f.cust2Select);
    bindCheck(m_ui->EngineeringReportPage, f.engineeringReportPage);
    // 25 characters typed or pasted; a longer stored title stays whole.
    for (QLineEdit *title : {m_ui->CustomTitle1, m_ui->CustomTitle2})
        FieldInputFilter::install(title, FieldRule{FieldChars::Any, TitleMaxLength, false, false}, nullptr);
    bindLine(m_ui->CustomTitle1, f.customTitle1);
    bindLine(m_ui->CustomTitle2, f.customTitle2);
    bindLine(m_ui->LOGOFILEN, f.logoFileName);
    bindLine(m_ui->Closing_Line1, f.closingLine1);
    bindLine(m_ui->Closing_Line2, f.closingLine2);
    bindBlock(m_ui->CompanyInfo, f.company);
    bindBlock(m_ui->PRBY, f.preparer);
}

void SetupDialog::setLogoDialog(LogoDialog *dialog) { m_logoDialog = dialog; }

void SetupDialog::openOnReportLayout()
{
    m_ui->PageControl->setCurrentIndex(ReportLayoutPage);
    exec();
}

void SetupDialog::openOnTable(EfficiencyTable table, int step)
{
    const bool custom = table == EfficiencyTable::Custom1 || table == EfficiencyTable::Custom2;
    m_ui->PageControl->setCurrentIndex(custom ? CustomEfficiencyPage : EfficiencyPage);
    m_marked = m_factors[static_cast<size_t>(table)][static_cast<size_t>(std::clamp(step, 0, FlowStepCount - 1))];
    exec();
}

void SetupDialog::goBack()
{
    if (m_ui->PageControl->currentIndex() > 0)
        m_ui->PageControl->setCurrentIndex(m_ui->PageControl->currentIndex() - 1);
}

void SetupDialog::nextPage()
{
    if (m_ui->PageControl->currentIndex() < m_ui->PageControl->count() - 1)
        m_ui->PageControl->setCurrentIndex(m_ui->PageControl->currentIndex() + 1);
}

void SetupDialog::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) { // an opening, not the window system showing it again
        FillSetupFields(m_services.store, m_options, m_fields);
        fieldsToWidgets();
    }
    QDialog::showEvent(event);
    if (m_marked && !event->spontaneous()) {
        // The factor to mend: focused, selected for typing over, and tinted until it is left.
        QPalette tinted = m_marked->palette();
        tinted.setColor(QPalette::Base, QColor(255, 214, 214));
        m_marked->setPalette(tinted);
        m_marked->setFocus(Qt::OtherFocusReason);
        m_marked->selectAll();
    }
}

void SetupDialog::fieldsToWidgets()
{
    const SetupFields &f = m_fields;
    m_filling = true;
    for (int i = 0; i < 7; ++i)
        m_flags[i]->setChecked(f.flags[i]);
    for (int t = 0; t < EfficiencyTableCount; ++t)
        for (int i = 0; i < FlowStepCount; ++i)
            m_factors[t][i]->setText(f.tables[t][i]);
    m_ui->CustomTitle1->setText(f.customTitle1);
    m_ui->CustomTitle2->setText(f.customTitle2);
    m_ui->DAMPERSELECT->setChecked(f.damperSelect);
    m_ui->INLETVANESELECT->setChecked(f.inletVaneSelect);
    m_ui->VALVESELECT->setChecked(f.valveSelect);
    m_ui->CUST1SELECT->setChecked(f.cust1Select);
    m_ui->CUST2SELECT->setChecked(f.cust2Select);
    m_ui->EngineeringReportPage->setChecked(f.engineeringReportPage);
    m_ui->LOGOFILEN->setText(f.logoFileName);
    m_ui->LOGOFILEN->setToolTip(f.logoFileName);
    m_ui->Closing_Line1->setText(f.closingLine1);
    m_ui->Closing_Line2->setText(f.closingLine2);
    m_ui->PRBY->setPlainText(f.preparer);
    m_ui->CompanyInfo->setPlainText(f.company);
    m_filling = false;
}

void SetupDialog::widgetsToFields()
{
    SetupFields &f = m_fields;
    for (int i = 0; i < 7; ++i)
        f.flags[i] = m_flags[i]->isChecked();
    for (int t = 0; t < EfficiencyTableCount; ++t)
        for (int i = 0; i < FlowStepCount; ++i)
            f.tables[t][i] = m_factors[t][i]->text();
    f.customTitle1 = m_ui->CustomTitle1->text();
    f.customTitle2 = m_ui->CustomTitle2->text();
    f.damperSelect = m_ui->DAMPERSELECT->isChecked();
    f.inletVaneSelect = m_ui->INLETVANESELECT->isChecked();
    f.valveSelect = m_ui->VALVESELECT->isChecked();
    f.cust1Select = m_ui->CUST1SELECT->isChecked();
    f.cust2Select = m_ui->CUST2SELECT->isChecked();
    f.engineeringReportPage = m_ui->EngineeringReportPage->isChecked();
    f.logoFileName = m_ui->LOGOFILEN->text();
    f.closingLine1 = m_ui->Closing_Line1->text();
    f.closingLine2 = m_ui->Closing_Line2->text();
    f.preparer = m_ui->PRBY->toPlainText();
    f.company = m_ui->CompanyInfo->toPlainText();
}

bool SetupDialog::isFactorField(const QObject *object) const
{
    for (const auto &table : m_factors)
        for (const QLineEdit *field : table)
            if (field == object)
                return true;
    return false;
}

void SetupDialog::leaveFactorField(QLineEdit *field)
{
    if (field == m_marked) {
        field->setPalette(QPalette());
        m_marked = nullptr;
    }
    const QString repaired = repairFactorField(field->text());
    if (repaired != field->text())
        field->setText(repaired);
}

void SetupDialog::save()
{
    // OK by its shortcut leaves no field: repair the one being edited so only checked texts are stored.
    if (isFactorField(focusWidget()))
        leaveFactorField(static_cast<QLineEdit *>(focusWidget()));
    widgetsToFields();
    Save_Opt(m_services.store, m_fields, m_options);
    // The options hold for this run either way; say so when they will not survive it.
    if (!m_services.store.lastWriteOk())
        m_services.messages.warning(
            QStringLiteral("The program settings could not be saved. They apply until the program is closed."));
    accept();
}

void SetupDialog::reset()
{
    ResetEfficiencyDefaults(m_options, m_fields);
    m_filling = true;
    for (int t = 0; t < EfficiencyTableCount; ++t)
        for (int i = 0; i < FlowStepCount; ++i)
            m_factors[t][i]->setText(m_fields.tables[t][i]);
    m_filling = false;
}

void SetupDialog::viewLogo()
{
    m_options.logoFileName = m_ui->LOGOFILEN->text();
    if (!m_logoDialog)
        return;
    m_logoDialog->exec();
    if (m_logoDialog->accepted())
        m_ui->LOGOFILEN->setText(m_options.logoFileName);
    m_ui->LOGOFILEN->setToolTip(m_options.logoFileName);
}

bool SetupDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->NOTE3) {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_ui->PageControl->setCurrentIndex(ReportLayoutPage);
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut && isFactorField(watched))
        leaveFactorField(static_cast<QLineEdit *>(watched));
    return QDialog::eventFilter(watched, event);
}

void SetupDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is the Go Back key here, as on the bottom bar.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        goBack();
        return;
    }
    QDialog::keyPressEvent(event);
}
