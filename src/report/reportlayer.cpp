#include "report/reportlayer.h"

#include <algorithm>
#include <unordered_map>

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTransform>

#include "data/inputfile.h"
#include "report/svgtext.h"

namespace {

// Text is measured at one fixed resolution so that positions do not depend on the output device.
constexpr double MeasureDpi = 1200.0;
constexpr double MmPerInch = 25.4;
constexpr double TextPadMm = ReportTextPadMm;
constexpr double TextTopPadMm = ReportTextTopPadMm;
const QColor BoxColor(192, 192, 192); // silver

const QImage &measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(MeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

QFontMetricsF measureMetrics(const ReportFont &font) { return QFontMetricsF(font.font(), &measureDevice()); }

double lineHeightMm(const ReportFont &font) { return measureMetrics(font).lineSpacing() * MmPerInch / MeasureDpi; }

bool isTextKind(ReportObjectKind kind)
{
    return kind == ReportObjectKind::Text || kind == ReportObjectKind::MultiLineText
           || kind == ReportObjectKind::PageNumber;
}

QStringList splitParagraphs(const QString &text)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    // A closing line break does not open another line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Breaks a word wider than `widthMm` into pieces that fit, so that no word runs past its frame.
QStringList breakWord(const QString &word, const ReportFont &font, double widthMm)
{
    QStringList pieces;
    QString current;
    for (const QChar c : word) {
        if (!current.isEmpty() && TextWidthMm(current + c, font) > widthMm) {
            pieces << current;
            current.clear();
        }
        current += c;
    }
    pieces << current;
    return pieces;
}

// Breaks one paragraph into lines no wider than `widthMm`, at blanks where possible.
QStringList wrapParagraph(const QString &paragraph, const ReportFont &font, double widthMm)
{
    QStringList lines;
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QString current;
    for (const QString &word : words) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (TextWidthMm(candidate, font) <= widthMm) {
            current = candidate;
            continue;
        }
        if (!current.isEmpty())
            lines << current;
        QStringList pieces = breakWord(word, font, widthMm);
        current = pieces.takeLast();
        lines << pieces;
    }
    lines << current;
    return lines;
}

QStringList wrapText(const QString &text, const ReportFont &font, double widthMm)
{
    QStringList lines;
    for (const QString &paragraph : splitParagraphs(text))
        lines << wrapParagraph(paragraph, font, widthMm);
    return lines;
}

// `line` shortened until it fits `widthMm` with an ellipsis, which marks the cut.
QString withEllipsis(QString line, const ReportFont &font, double widthMm)
{
    const QChar ellipsis(0x2026);
    while (!line.isEmpty() && TextWidthMm(line + ellipsis, font) > widthMm)
        line.chop(1);
    return line + ellipsis;
}

double widestLineMm(const QStringList &lines, const ReportFont &font)
{
    double widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, TextWidthMm(line, font));
    return widest;
}

// Room a text that fits its content may take: from the edge it is aligned to, to the edge of the
// printable area.
double fitsRoomMm(const ReportPage &page, const ReportObject &object)
{
    const double printable = page.paperMm.width() - page.marginsMm.left() - page.marginsMm.right();
    if (object.alignment & Qt::AlignRight)
        return object.rect.right();
    if (object.alignment & Qt::AlignHCenter)
        return 2 * std::min(object.rect.center().x(), printable - object.rect.center().x());
    return printable - object.rect.left();
}

// One line of text in its width: shrunk towards the smallest readable size, then cut with an
// ellipsis.
void fitLine(ReportObject &object, double widthMm)
{
    QStringList lines = splitParagraphs(object.text);
    while (widestLineMm(lines, object.font) > widthMm && object.font.pointSize > ReportMinPointSize)
        object.font.pointSize = std::max(ReportMinPointSize, object.font.pointSize - 0.5);
    if (widestLineMm(lines, object.font) <= widthMm)
        return;
    for (QString &line : lines)
        if (TextWidthMm(line, object.font) > widthMm)
            line = withEllipsis(line, object.font, widthMm);
    object.text = lines.join(QLatin1Char('\n'));
}

// The wrapped lines of each entered line cut down to `room` lines in all: every entered line keeps
// at least its first line (as far as the room goes), the lines left over go to the earliest ones,
// and each entered line that lost a part ends in an ellipsis.
QStringList keepEveryStart(const std::vector<QStringList> &paragraphs, qsizetype room, const ReportFont &font,
                           double widthMm)
{
    std::vector<qsizetype> shares(paragraphs.size(), 0);
    qsizetype left = room;
    for (std::size_t i = 0; i < paragraphs.size() && left > 0; ++i, --left)
        shares[i] = 1;
    for (std::size_t i = 0; i < paragraphs.size() && left > 0; ++i) {
        const qsizetype more = std::min(left, paragraphs[i].size() - shares[i]);
        shares[i] += more;
        left -= more;
    }
    QStringList lines;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (shares[i] == 0) {
            // No room for the entered lines from here on: the last one shown says so.
            if (!lines.isEmpty() && !lines.last().endsWith(QChar(0x2026)))
                lines.last() = withEllipsis(lines.last(), font, widthMm);
            break;
        }
        QStringList kept = paragraphs[i].mid(0, shares[i]);
        if (shares[i] < paragraphs[i].size())
            kept.last() = withEllipsis(kept.last(), font, widthMm);
        lines << kept;
    }
    return lines;
}

// A block of lines in its frame: shrunk until every line fits; at the smallest readable size what
// still does not fit is cut so that each entered line keeps its start, a cut marked by an ellipsis.
void fitBlock(ReportObject &object, double widthMm)
{
    const double heightMm = object.rect.height() - TextTopPadMm;
    for (;;) {
        const QStringList lines = wrapText(object.text, object.font, widthMm);
        if (lines.size() * lineHeightMm(object.font) <= heightMm + 0.01)
            return;
        if (object.font.pointSize <= ReportMinPointSize)
            break;
        object.font.pointSize = std::max(ReportMinPointSize, object.font.pointSize - 0.5);
    }
    const auto room = std::max<qsizetype>(1, static_cast<qsizetype>((heightMm + 0.01) / lineHeightMm(object.font)));
    std::vector<QStringList> paragraphs;
    for (const QString &paragraph : splitParagraphs(object.text))
        paragraphs.push_back(wrapParagraph(paragraph, object.font, widthMm));
    object.text = keepEveryStart(paragraphs, room, object.font, widthMm).join(QLatin1Char('\n'));
}

void drawText(QPainter &painter, const ReportObject &object, const QRectF &paperMm, double dotsPerMm)
{
    QFont font = object.font.font();
    // Point sizes are meant on paper; the painter's device may have another resolution.
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    font.setPointSizeF(object.font.pointSize * dotsPerMm * MmPerInch / deviceDpi);
    painter.setFont(font);
    painter.setPen(Qt::black);

    const QFontMetricsF metrics = measureMetrics(object.font);
    const double ascentMm = metrics.ascent() * MmPerInch / MeasureDpi;
    const double lineMm = lineHeightMm(object.font);
    const QStringList lines = ObjectLines(object);
    double baseline = paperMm.top() + TextTopPadMm + ascentMm;
    const bool clip = object.kind == ReportObjectKind::MultiLineText;
    for (const QString &line : lines) {
        if (clip && baseline - ascentMm + lineMm > paperMm.bottom() + 0.01)
            break;
        const double width = TextWidthMm(line, object.font);
        double x = paperMm.left() + TextPadMm;
        if (object.alignment & Qt::AlignRight)
            x = paperMm.right() - TextPadMm - width;
        else if (object.alignment & Qt::AlignHCenter)
            x = paperMm.center().x() - width / 2;
        painter.drawText(QPointF(x * dotsPerMm, baseline * dotsPerMm), line);
        baseline += lineMm;
    }
}

void drawPicture(QPainter &painter, const ReportObject &object, const QRectF &paperMm, double dotsPerMm)
{
    if (object.picture.isNull())
        return;
    const QRectF target = PictureRectMm(object, paperMm);
    const QRectF device(target.left() * dotsPerMm, target.top() * dotsPerMm, target.width() * dotsPerMm,
                        target.height() * dotsPerMm);
    painter.save();
    painter.setClipRect(QRectF(paperMm.left() * dotsPerMm, paperMm.top() * dotsPerMm, paperMm.width() * dotsPerMm,
                               paperMm.height() * dotsPerMm));
    object.picture.draw(painter, device);
    painter.restore();
}

void drawFrame(QPainter &painter, const ReportObject &object, const QRectF &paperMm, double dotsPerMm)
{
    const bool panel = object.kind == ReportObjectKind::Panel;
    QPen pen(panel ? QColor(Qt::black) : BoxColor);
    pen.setWidthF(0.26 * dotsPerMm); // one screen pixel at 96 per inch
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(panel ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
    painter.drawRect(QRectF(paperMm.left() * dotsPerMm, paperMm.top() * dotsPerMm, paperMm.width() * dotsPerMm,
                            paperMm.height() * dotsPerMm));
    painter.setBrush(Qt::NoBrush);
}

} // namespace

QFont ReportFont::font() const
{
    QFont f(family());
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

ReportPicture ReportPicture::fromImage(const QImage &image)
{
    ReportPicture picture;
    picture.m_image = image;
    return picture;
}

ReportPicture ReportPicture::fromFile(const QString &fileName)
{
    // Only a regular file of picture size: a pipe or a device named as a logo never holds the report.
    QByteArray data;
    if (fileName.isEmpty() || !ReadInputFile(fileName, PictureFileLimit, data).isEmpty())
        return {};
    ReportPicture picture;
    if (data.left(1024).contains("<svg")) {
        QSvgRenderer renderer(data);
        if (!renderer.isValid())
            return {};
        picture.m_svg = data;
        picture.m_svgParts = std::make_shared<const SvgTextSplit>(SplitSvgText(data));
        picture.m_svgSize = renderer.defaultSize();
        if (picture.m_svgSize.isEmpty())
            picture.m_svgSize = renderer.viewBoxF().size();
        return picture;
    }
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    // A photograph stored lossy may be stored lossy again; anything else keeps every pixel.
    picture.m_lossless = reader.format() != "jpeg";
    picture.m_image = reader.read();
    return picture;
}

ReportPicture ReportPicture::fromDrawing(const QSize &pixels, const QSizeF &natural, PictureDrawing drawing,
                                         const QString &title)
{
    ReportPicture picture;
    if (pixels.isEmpty() || natural.isEmpty() || !drawing)
        return picture;
    picture.m_svgSize = natural;
    picture.m_drawingSize = pixels;
    picture.m_drawing = std::move(drawing);
    picture.m_title = title;
    return picture;
}

QByteArray ReportPicture::svg() const { return m_drawing ? DrawingToSvg(m_drawingSize, m_drawing, m_title) : m_svg; }

QByteArray DrawingToSvg(const QSize &pixels, const PictureDrawing &drawing, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(pixels);
    svg.setViewBox(QRect(QPoint(0, 0), pixels));
    svg.setResolution(96);
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg))
        return {};
    drawing(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return buffer.data();
}

QSizeF ReportPicture::naturalSizeMm() const
{
    const QSizeF pixels = isSvg() ? m_svgSize : QSizeF(m_image.size());
    return pixels * (MmPerInch / 96.0);
}

void ReportPicture::draw(QPainter &painter, const QRectF &target) const
{
    if (m_drawing) {
        painter.save();
        m_drawing(painter, target);
        painter.restore();
    } else if (isSvg()) {
        QSvgRenderer renderer(m_svgParts ? m_svgParts->shapes : m_svg);
        renderer.render(&painter, target);
        if (m_svgParts && !m_svgParts->texts.empty()) {
            const QRectF box = renderer.viewBoxF();
            painter.save();
            painter.translate(target.topLeft());
            if (!box.isEmpty())
                painter.scale(target.width() / box.width(), target.height() / box.height());
            painter.translate(-box.topLeft());
            DrawSvgTexts(painter, m_svgParts->texts);
            painter.restore();
        }
    } else if (!m_image.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::LosslessImageRendering, m_lossless);
        painter.drawImage(target, m_image);
        painter.restore();
    }
}

QImage ReportPicture::toImage(const QSize &pixels) const
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return image;
}

ReportObject &ReportPage::add(ReportObjectKind kind, const QString &name, QRectF rect, const ReportFont &font,
                              const QString &text, Qt::Alignment alignment)
{
    ReportObject object;
    object.kind = kind;
    object.name = name;
    object.rect = rect;
    object.font = font;
    object.text = text;
    object.alignment = alignment;
    objects.push_back(std::move(object));
    return objects.back();
}

ReportObject *ReportPage::find(const QString &name)
{
    for (ReportObject &object : objects)
        if (object.name == name)
            return &object;
    return nullptr;
}

const ReportObject *ReportPage::find(const QString &name) const { return const_cast<ReportPage *>(this)->find(name); }

QRectF ReportPage::paperRect(const ReportObject &object) const
{
    const QPointF origin(marginsMm.left(), marginsMm.top() + (object.onBand ? bandTopMm : 0.0));
    QRectF rect = object.rect.translated(origin);
    if (object.fitsText && isTextKind(object.kind)) {
        const double width = std::min(widestLineMm(splitParagraphs(object.text), object.font) + 2 * TextPadMm,
                                      fitsRoomMm(*this, object));
        rect = NarrowedToText(rect, width, object.alignment);
    }
    return rect;
}

QRectF NarrowedToText(const QRectF &rect, double widthMm, Qt::Alignment alignment)
{
    QRectF narrowed = rect;
    if (alignment & Qt::AlignRight)
        narrowed.setLeft(rect.right() - widthMm);
    else if (alignment & Qt::AlignHCenter)
        narrowed = QRectF(rect.center().x() - widthMm / 2, rect.top(), widthMm, rect.height());
    else
        narrowed.setWidth(widthMm);
    return narrowed;
}

const ReportObject *PreparedReport::find(const QString &name) const
{
    for (int i = 0; i < pageCount(); ++i)
        if (const ReportObject *object = find(i, name))
            return object;
    return nullptr;
}

const ReportObject *PreparedReport::find(int pageIndex, const QString &name) const
{
    if (pageIndex < 0 || pageIndex >= pageCount())
        return nullptr;
    return pages[static_cast<std::size_t>(pageIndex)].page.find(name);
}

PreparedReport PrepareReport(const ReportTemplate &reportTemplate, const BeforePrintCallback &beforePrint)
{
    PreparedReport report;
    int number = 0;
    for (const ReportPage &designed : reportTemplate.pages) {
        PreparedPage page{designed, ++number};
        for (ReportObject &object : page.page.objects) {
            if (object.kind == ReportObjectKind::PageNumber)
                object.text = QString::number(page.number);
            if (beforePrint)
                beforePrint(object);
        }
        FitTexts(page.page);
        report.pages.push_back(std::move(page));
    }
    return report;
}

QRectF PictureRectMm(const ReportObject &object, const QRectF &frameMm)
{
    QRectF target = frameMm;
    const QSizeF natural = object.picture.naturalSizeMm();
    if (object.pictureFit == PictureFit::OwnSize) {
        target.setSize(natural);
    } else if (natural.width() > 0 && natural.height() > 0) {
        const QSizeF scaled = natural.scaled(frameMm.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(frameMm.left() + (frameMm.width() - scaled.width()) / 2,
                                frameMm.top() + (frameMm.height() - scaled.height()) / 2),
                        scaled);
    }
    return target;
}

double LineHeightMm(const ReportFont &font) { return lineHeightMm(font); }

double AscentMm(const ReportFont &font) { return measureMetrics(font).ascent() * MmPerInch / MeasureDpi; }

double TextWidthMm(const QString &text, const ReportFont &font)
{
    // A page measures the same texts several times over: fitting tries each line at every size it
    // shrinks through, then drawing and framing measure the fitted lines again. Each measure lays
    // the text out anew, so the widths are kept (per thread: reports are prepared on every core).
    struct Measured
    {
        QString text;
        double pointSize;
        bool bold;
        bool underline;
        bool operator==(const Measured &) const = default;
    };
    struct MeasuredHash
    {
        size_t operator()(const Measured &m) const noexcept
        {
            return qHashMulti(0, m.text, m.pointSize, m.bold, m.underline);
        }
    };
    thread_local std::unordered_map<Measured, double, MeasuredHash> widths;
    const Measured key{text, font.pointSize, font.bold, font.underline};
    if (const auto known = widths.find(key); known != widths.end())
        return known->second;
    // A few pages' worth: a long run of reports (summary -o) measures ever new texts, and its
    // memory stays flat.
    if (widths.size() >= 1024)
        widths.clear();
    const double width = measureMetrics(font).horizontalAdvance(text) * MmPerInch / MeasureDpi;
    widths.emplace(key, width);
    return width;
}

QStringList ObjectLines(const ReportObject &object)
{
    if (!isTextKind(object.kind) || object.text.isEmpty())
        return {};
    if (object.kind != ReportObjectKind::MultiLineText)
        return splitParagraphs(object.text);
    return wrapText(object.text, object.font, object.rect.width() - 2 * TextPadMm);
}

void RenderPage(QPainter &painter, const PreparedPage &page, double dotsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Panels lie behind everything placed on them.
    for (const ReportObject &object : page.page.objects)
        if (object.visible && object.kind == ReportObjectKind::Panel)
            drawFrame(painter, object, page.page.paperRect(object), dotsPerMm);
    for (const ReportObject &object : page.page.objects) {
        if (!object.visible || object.kind == ReportObjectKind::Panel)
            continue;
        const QRectF rect = page.page.paperRect(object);
        switch (object.kind) {
        case ReportObjectKind::Box: drawFrame(painter, object, rect, dotsPerMm); break;
        case ReportObjectKind::Picture: drawPicture(painter, object, rect, dotsPerMm); break;
        case ReportObjectKind::Text:
        case ReportObjectKind::MultiLineText:
        case ReportObjectKind::PageNumber: drawText(painter, object, rect, dotsPerMm); break;
        case ReportObjectKind::Panel: break;
        }
    }
    painter.restore();
}

QImage RenderPageImage(const PreparedPage &page, double dotsPerInch)
{
    const double dotsPerMm = dotsPerInch / MmPerInch;
    const QSize size(qRound(page.page.paperMm.width() * dotsPerMm), qRound(page.page.paperMm.height() * dotsPerMm));
    QImage image(size, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderPage(painter, page, dotsPerMm);
    painter.end();
    return image;
}

QTransform PageFitTransform(const QSizeF &paperMm, const QSizeF &deviceMm)
{
    QTransform transform;
    if (paperMm.isEmpty() || deviceMm.isEmpty())
        return transform;
    const double scale = std::min({1.0, deviceMm.width() / paperMm.width(), deviceMm.height() / paperMm.height()});
    // Rounding of the device's pixel size is no reason to shrink.
    if (scale < 0.995) {
        transform.translate((deviceMm.width() - paperMm.width() * scale) / 2, 0);
        transform.scale(scale, scale);
    }
    return transform;
}

PagedReportPainter::PagedReportPainter() = default;

PagedReportPainter::~PagedReportPainter()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool PagedReportPainter::begin(QPagedPaintDevice &device)
{
    m_device = &device;
    m_pages = 0;
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&device))
        return false;
    m_dotsPerMm = device.logicalDpiX() / MmPerInch;
    m_deviceMm = QSizeF(device.width() / m_dotsPerMm, device.height() / m_dotsPerMm);
    return true;
}

bool PagedReportPainter::paint(const PreparedPage &page)
{
    if (m_pages > 0 && !m_device->newPage())
        return false;
    ++m_pages;
    // A device whose page is smaller or turned (a landscape preview, other paper) gets the whole
    // page scaled down instead of a cut one.
    const QTransform fit = PageFitTransform(page.page.paperMm, m_deviceMm);
    m_painter->save();
    m_painter->setTransform(QTransform::fromScale(1 / m_dotsPerMm, 1 / m_dotsPerMm) * fit
                                * QTransform::fromScale(m_dotsPerMm, m_dotsPerMm),
                            true);
    RenderPage(*m_painter, page, m_dotsPerMm);
    m_painter->restore();
    return true;
}

bool PagedReportPainter::end() { return m_painter && m_painter->isActive() && m_painter->end(); }

bool PaintReport(QPagedPaintDevice &device, const PreparedReport &report,
                 const std::function<bool(int page, int pageCount)> &pageDone)
{
    PagedReportPainter painter;
    if (!painter.begin(device))
        return false;
    for (int i = 0; i < report.pageCount(); ++i) {
        if (!painter.paint(report.pages[static_cast<std::size_t>(i)])
            || (pageDone && !pageDone(i + 1, report.pageCount()))) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

void FitTexts(ReportPage &page)
{
    for (ReportObject &object : page.objects) {
        if (!isTextKind(object.kind) || object.kind == ReportObjectKind::PageNumber || object.text.isEmpty())
            continue;
        const double frameMm = object.fitsText ? fitsRoomMm(page, object) : object.rect.width();
        if (object.kind == ReportObjectKind::MultiLineText)
            fitBlock(object, frameMm - 2 * TextPadMm);
        else
            fitLine(object, frameMm - 2 * TextPadMm);
    }
}
