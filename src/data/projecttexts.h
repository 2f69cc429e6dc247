#pragma once

#include <QString>

#include <array>

// The ten customer and project texts, in project-file order.
enum class ProjectText {
    Name,         // PREPFOR
    Title,        // Titlefor
    Company,      // Companyfor
    Address,      // AddressFor
    CityStateZip, // ZipFor
    Country,      // CountryFor
    Telephone,    // Telfor
    Fax,          // Faxfor
    Email,        // EmailFor
    ProjectName,  // PROJECTNAME
};
inline constexpr int ProjectTextCount = 10;

// Field names of the ten texts, in project-file order.
inline const std::array<QString, ProjectTextCount> ProjectTextFieldNames{
    QStringLiteral("PREPFOR"),     QStringLiteral("Titlefor"), QStringLiteral("Companyfor"),
    QStringLiteral("AddressFor"),  QStringLiteral("ZipFor"),   QStringLiteral("CountryFor"),
    QStringLiteral("Telfor"),      QStringLiteral("Faxfor"),   QStringLiteral("EmailFor"),
    QStringLiteral("PROJECTNAME"),
};

// The ten texts of a project, held as plain values by the project model; the analysis window's
// customer fields show and edit them.
class ProjectTexts final
{
public:
    QString text(ProjectText which) const { return m_texts[static_cast<std::size_t>(which)]; }
    void setText(ProjectText which, const QString &text) { m_texts[static_cast<std::size_t>(which)] = text; }
    const std::array<QString, ProjectTextCount> &all() const { return m_texts; }

    friend bool operator==(const ProjectTexts &, const ProjectTexts &) = default;

private:
    std::array<QString, ProjectTextCount> m_texts;
};

// The name the command line and the tests have long used for a set of texts held in memory.
using PlainProjectTexts = ProjectTexts;
