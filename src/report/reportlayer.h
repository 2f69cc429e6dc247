#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
struct SvgTextSplit;

// A small report engine: a template of pages with named objects placed in millimetres, prepared
// into pages by a before-print callback and rendered on any QPainter.

enum class ReportObjectKind { Text, MultiLineText, Picture, Box, Panel, PageNumber };

// How a picture object places its picture: scaled to its frame keeping the aspect ratio, or at the
// picture's own size (pixels taken at 96 per inch).
enum class PictureFit { KeepAspect, OwnSize };

struct ReportFont
{
    double pointSize = 10;
    bool bold = false;
    bool underline = false;

    // The report's typeface; Arial resolves to a metric-compatible face where Arial is missing.
    static QString family() { return QStringLiteral("Arial"); }
    QFont font() const;
};

// Draws a vector picture into `target` (painter units), stretched to fill it.
using PictureDrawing = std::function<void(QPainter &painter, const QRectF &target)>;

// A picture held by a picture object: a raster image, an SVG document, or a drawing made when the
// page is painted (vector pictures stay sharp in PDF and print output).
class ReportPicture
{
public:
    ReportPicture() = default;
    static ReportPicture fromImage(const QImage &image);
    // Loads a picture file (SVG by its content, any raster format Qt reads); a null picture when
    // the file is missing or unreadable.
    static ReportPicture fromFile(const QString &fileName);
    // A picture drawn straight onto the output, written as an SVG document of `pixels` size at 96
    // per inch titled `title` where a format stores the picture itself; placed in its frame by
    // `natural` size (pixels at 96 per inch), as that document read back from a file would be.
    static ReportPicture fromDrawing(const QSize &pixels, const QSizeF &natural, PictureDrawing drawing,
                                     const QString &title);

    bool isNull() const { return m_image.isNull() && m_svg.isEmpty() && !m_drawing; }
    // A vector picture: svg() gives it as an SVG document.
    bool isSvg() const { return !m_svg.isEmpty() || m_drawing; }
    const QImage &image() const { return m_image; }
    QByteArray svg() const;
    // Natural size in millimetres (raster pixels at 96 per inch, SVG by its view box).
    QSizeF naturalSizeMm() const;
    // Rendered into `target` (painter units), stretched to fill it.
    void draw(QPainter &painter, const QRectF &target) const;
    // A raster copy of `pixels` size (for formats that cannot hold vector pictures).
    QImage toImage(const QSize &pixels) const;

private:
    QImage m_image;
    bool m_lossless = true; // false for a picture that came as JPEG
    QByteArray m_svg;
    QSizeF m_svgSize;
    // An SVG's shapes and texts apart: its texts are drawn as text, not as outlines.
    std::shared_ptr<const SvgTextSplit> m_svgParts;
    PictureDrawing m_drawing;
    QSize m_drawingSize;
    QString m_title;
};

// `drawing` written as an SVG document of `pixels` size at 96 per inch (its view box the same
// size), titled `title`.
QByteArray DrawingToSvg(const QSize &pixels, const PictureDrawing &drawing, const QString &title);

struct ReportObject
{
    QString name;
    ReportObjectKind kind = ReportObjectKind::Text;
    QRectF rect;        // millimetres, relative to the title band (or to the printable area)
    bool onBand = true; // false: placed on the page itself
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool fitsText = false; // the width follows the text
    QString text;
    ReportPicture picture;
    PictureFit pictureFit = PictureFit::KeepAspect;
    bool visible = true;
};

struct ReportPage
{
    QSizeF paperMm{215.9, 279.4};
    QMarginsF marginsMm{10, 10, 10, 10};
    double bandTopMm = 5.0; // title band top below the top margin
    double bandHeightMm = 245.0;
    std::vector<ReportObject> objects;

    ReportObject *find(const QString &name);
    const ReportObject *find(const QString &name) const;
    // Adds an object drawn by the program (pages built in code rather than from the template).
    ReportObject &add(ReportObjectKind kind, const QString &name, QRectF rect, const ReportFont &font,
                      const QString &text = {}, Qt::Alignment alignment = Qt::AlignLeft);
    // Position of an object on the paper, in millimetres from the paper's top-left corner, with
    // the width of a text that fits its content already applied.
    QRectF paperRect(const ReportObject &object) const;
};

struct ReportTemplate
{
    QString name;
    QString description;
    std::vector<ReportPage> pages;
};

struct PreparedPage
{
    ReportPage page;
    int number = 1;
};

// Pages ready for output, made from a fresh copy of a template.
class PreparedReport
{
public:
    std::vector<PreparedPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // The first object of that name on any page, or nullptr.
    const ReportObject *find(const QString &name) const;
    const ReportObject *find(int pageIndex, const QString &name) const;
};

// Called for every object just before it is printed; may change text, picture and visibility.
using BeforePrintCallback = std::function<void(ReportObject &)>;

// The smallest size a text is shrunk to so that it fits its frame.
inline constexpr double ReportMinPointSize = 7.0;

// Makes every text of `page` fit its frame: a line wider than its frame (for a text that fits its
// content, the room up to the printable area's edge) is shrunk down to ReportMinPointSize and then
// cut with an ellipsis; a multi-line block is shrunk until all its lines fit, and what still does
// not fit at the smallest size is cut, the last line shown ending in an ellipsis.
void FitTexts(ReportPage &page);

// Copies the template, numbers the pages, runs `beforePrint` on every object in page order and
// then fits every text to its frame.
PreparedReport PrepareReport(const ReportTemplate &reportTemplate, const BeforePrintCallback &beforePrint);

// Width in millimetres that a text needs in a font (used by objects that fit their text).
double TextWidthMm(const QString &text, const ReportFont &font);

// The text lines an object shows (multi-line texts wrap inside their width; CR, LF and CR LF end
// a line).
QStringList ObjectLines(const ReportObject &object);

// Paints one prepared page. The painter's origin is the paper's top-left corner and one
// millimetre spans `dotsPerMm` device units; fonts are sized for the painter's device.
void RenderPage(QPainter &painter, const PreparedPage &page, double dotsPerMm);

// Where a picture object's picture lands inside its frame (both in millimetres on the paper).
QRectF PictureRectMm(const ReportObject &object, const QRectF &frameMm);

// `rect` narrowed to `widthMm`, kept at the side its text is aligned to (left, right or centre).
QRectF NarrowedToText(const QRectF &rect, double widthMm, Qt::Alignment alignment);

// Inner gaps of a text object: left and right of each line, and above the first line.
inline constexpr double ReportTextPadMm = 0.5;
inline constexpr double ReportTextTopPadMm = 0.3;
// Line spacing and ascent of a report font in millimetres.
double LineHeightMm(const ReportFont &font);
double AscentMm(const ReportFont &font);

// One page as a white raster picture at `dotsPerInch`.
QImage RenderPageImage(const PreparedPage &page, double dotsPerInch);

class QPagedPaintDevice;
class QTransform;

// Maps the paper (millimetres) onto a device page of `deviceMm`: unchanged when the paper fits,
// otherwise scaled down as a whole and centred across, so nothing is cut.
QTransform PageFitTransform(const QSizeF &paperMm, const QSizeF &deviceMm);

// Paints every page onto a paged device (printer, PDF writer) whose painter origin is the paper's
// top-left corner; a device page that is smaller or turned gets each page scaled to fit. `pageDone`
// is called after each page and may cancel. False when the device cannot be painted on or a page
// cannot be started.
bool PaintReport(QPagedPaintDevice &device, const PreparedReport &report,
                 const std::function<bool(int page, int pageCount)> &pageDone = {});

// Paints pages one after another onto a paged device as PaintReport does, for a document whose
// pages are not all held at once.
class PagedReportPainter
{
public:
    PagedReportPainter();
    ~PagedReportPainter();
    PagedReportPainter(const PagedReportPainter &) = delete;
    PagedReportPainter &operator=(const PagedReportPainter &) = delete;

    // False when the device cannot be painted on.
    bool begin(QPagedPaintDevice &device);
    // The page on a device page of its own. False when that page cannot be started.
    bool paint(const PreparedPage &page);
    bool end();
    int pagesPainted() const { return m_pages; }

private:
    QPagedPaintDevice *m_device = nullptr;
    std::unique_ptr<QPainter> m_painter;
    double m_dotsPerMm = 1;
    QSizeF m_deviceMm;
    int m_pages = 0;
};
