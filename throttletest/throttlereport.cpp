/*
 * Lays out and writes the PDF report of a throttle test. drawReport runs layOut twice: first into
 * a PDF that is thrown away, to count the pages, then onto the real device with that count, so
 * footers read "Page n of N". Layout keeps a y cursor in millimetres and draws the header and
 * footer as each page starts; ensure moves to a new page, and row builds tables on top of it.
 * writeReport draws the whole PDF into memory and hands it to writeNewFile, which turns down a
 * name that is taken. saveReport names the PDF and CSV pair from the ETM serial and the start
 * time.
 */
#include "throttlereport.h"

#include "safefile.h"
#include "throttleplots.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <memory>

// The report's texts, translated as one context of their own.
struct ThrottleReport {
    // Gives the struct a static tr, so ThrottleReport::tr translates in the "ThrottleReport"
    // context.
    Q_DECLARE_TR_FUNCTIONS(ThrottleReport)
};

namespace valvora
{

namespace
{

// This is only the written PDF's resolution; Layout converts millimetres with the device's own
// logical DPI.
constexpr int dotsPerInch = 300;
constexpr double marginMm = 15;
constexpr double headerMm = 22; // the band at the top of every page
constexpr double footerMm = 8;
constexpr double cellPadMm = 0.8;

// Lays the report out top to bottom, in millimetres, starting a new page
// with its header whenever the next block does not fit; every page gets its
// header and "Page n of N" (N known from a first pass).
class Layout
{
  public:
    // An empty path or a logo that fails to load leaves logo_ null, and the header is then drawn
    // without it. The first page's header and footer are drawn here.
    Layout(QPainter &painter, QPagedPaintDevice &device, const ReportHeader &header, int pages)
        : p_(painter), device_(device), header_(header), pages_(pages),
          dotsPerMm_(device.logicalDpiX() / 25.4)
    {
        QImage logo;
        if (!header.job.workshopLogo.isEmpty() && logo.load(header.job.workshopLogo))
            logo_ = logo;
        startPage();
    }

    double mm(double v) const { return v * dotsPerMm_; }
    // Measured inside the page margins, since the viewport covers the printable area.
    double width() const { return p_.viewport().width() / mm(1); }
    double height() const { return p_.viewport().height() / mm(1); }
    // Blocks must end above this line, leaving the footer band free.
    double bottom() const { return height() - footerMm; }
    int page() const { return page_; }
    // The cursor in millimetres from the top; text() and the other draw calls do not move it, so
    // callers advance it.
    double y = 0;

    void font(double points, bool bold = false)
    {
        QFont f = p_.font();
        // One point is 0.3528 mm, so 9 pt is 3.18 mm, which is 37 px at 300 dpi.
        f.setPixelSize(int(mm(points * 0.3528)));
        f.setBold(bold);
        p_.setFont(f);
    }
    // The height `s` takes wrapped into `w` millimetres.
    double measure(double w, const QString &s) const
    {
        // The 1000 mm box leaves the height unbounded, so the result is the text's true wrapped
        // height.
        const QRectF r = p_.boundingRect(QRectF(0, 0, mm(w), mm(1000)),
                                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, s);
        return r.height() / mm(1);
    }
    void text(double x, double w, double h, const QString &s, const QColor &color = Qt::black,
              int flags = Qt::AlignLeft | Qt::AlignTop)
    {
        p_.setPen(color);
        p_.drawText(QRectF(mm(x), mm(y), mm(w), mm(h)), flags | Qt::TextWordWrap, s);
    }
    void rule(double shade = 160)
    {
        p_.setPen(QPen(QColor(int(shade), int(shade), int(shade)), mm(0.2)));
        p_.drawLine(QPointF(0, mm(y)), QPointF(mm(width()), mm(y)));
    }
    // Room for `h` millimetres more on this page, or a new page.
    void ensure(double h)
    {
        // Only moves to a new page; a block taller than a whole page still runs past the bottom.
        if (y + h > bottom())
            newPage();
    }
    void newPage()
    {
        device_.newPage();
        ++page_;
        startPage();
    }
    QPainter &painter() { return p_; }

  private:
    void startPage()
    {
        // The left 60 % of the header holds the workshop, beside the logo, and the right 40 %
        // holds the title, serial and time.
        const double w = width();
        y = 0;
        double logoWidth = 0;
        if (!logo_.isNull()) {
            const QSizeF size = QSizeF(logo_.size()).scaled(mm(40), mm(16), Qt::KeepAspectRatio);
            logoWidth = size.width() / mm(1) + 3;
            p_.drawImage(QRectF(QPointF(0, 0), size), logo_);
        }
        font(11, true);
        text(logoWidth, w * 0.6 - logoWidth, 6, header_.job.workshopName);
        font(8);
        y = 5.5;
        text(logoWidth, w * 0.6 - logoWidth, 12, header_.job.workshopAddress, QColor(70, 70, 70));
        y = 0;
        font(11, true);
        text(w * 0.6, w * 0.4, 6, ThrottleReport::tr("Throttle test report"), Qt::black,
             Qt::AlignRight);
        font(8);
        y = 5.5;
        text(w * 0.6, w * 0.4, 12,
             QStringLiteral("%1 %2\n%3")
                 .arg(ThrottleReport::tr("ETM serial"), header_.origin.etmSerial,
                      header_.origin.start.toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
             QColor(70, 70, 70), Qt::AlignRight);
        // The header rule sits at 19 mm; the cursor ends 3 mm below it, at the header band's 22
        // mm.
        y = headerMm - 3;
        rule(90);
        // The footer now, while this page is the one drawn on.
        const double top = y;
        // The footer is drawn now because only the current page can be painted. The cursor is
        // restored afterwards.
        y = height() - footerMm + 3;
        rule();
        y += 1;
        font(8);
        text(0, w / 2, 4, QStringLiteral("Valvora %1").arg(header_.origin.programVersion),
             QColor(90, 90, 90));
        // In the counting pass pages_ is 0, so this reads "n of n". The footer never moves the
        // flow, so both passes break pages in the same places.
        text(w / 2, w / 2, 4,
             ThrottleReport::tr("Page %1 of %2").arg(page_).arg(std::max(pages_, page_)),
             QColor(90, 90, 90), Qt::AlignRight);
        y = top + 3;
    }

    QPainter &p_;
    QPagedPaintDevice &device_;
    const ReportHeader &header_;
    int pages_;
    double dotsPerMm_;
    int page_ = 1;
    QImage logo_;
};

// A table row whose height follows its tallest cell; the line below it.
void row(Layout &page, const QVector<double> &columns, const QStringList &cells,
         const QVector<QColor> &colors, const QVector<bool> &bold, double points)
{
    // A row's height comes from its tallest cell, measured in that cell's own font; 2 mm of each
    // column is left as a gap. columns needs one more entry than there are cells, and missing
    // colours and bold flags default to black and plain.
    double h = 0;
    for (int c = 0; c < cells.size(); ++c) {
        page.font(points, bold.value(c));
        h = std::max(h, page.measure(columns[c + 1] - columns[c] - 2, cells[c]));
    }
    h += 2 * cellPadMm;
    // The check comes after measuring and before drawing, so a row is never split across pages.
    page.ensure(h);
    page.y += cellPadMm;
    for (int c = 0; c < cells.size(); ++c) {
        page.font(points, bold.value(c));
        page.text(columns[c], columns[c + 1] - columns[c] - 2, h, cells[c],
                  colors.value(c, Qt::black));
    }
    // Ends the row at its full height, so the rule runs under the tallest cell.
    page.y += h - cellPadMm;
    page.rule();
}

// The whole report on `device`; the number of pages it took.
int layOut(QPagedPaintDevice &device, QPainter &painter, const ReportHeader &header,
           const ThrottleRecord &run, const ThrottleLimits &limits,
           const QVector<CheckResult> &checks, Verdict verdict, int pages)
{
    Layout page(painter, device, header, pages);
    const double w = page.width();

    // The verdict first, large, with what to do about it.
    page.font(22, true);
    // Every font and position below is in millimetres on Layout's cursor; pages is 0 in the
    // counting pass.
    page.text(0, w, 11, shownCheckText(verdictText(verdict)), verdictColor(verdict));
    page.y += 11;
    QStringList causes = shownDiagnoses(checks);
    // How the run ended comes before the diagnoses of the checks.
    if (!header.stopReason.isEmpty())
        causes.prepend(ThrottleReport::tr("Ended early: %1").arg(header.stopReason));
    page.font(11, true);
    for (const QString &cause : causes) {
        // Measured in the 11 pt bold font just set, with 1 mm added between causes.
        const double h = page.measure(w, cause) + 1;
        page.ensure(h);
        page.text(0, w, h, cause);
        page.y += h;
    }
    page.y += 3;

    page.font(9);
    const QList<QPair<QString, QString>> facts = {
        {ThrottleReport::tr("Job number"), header.job.jobNumber},
        {ThrottleReport::tr("Customer"), header.job.customer},
        {ThrottleReport::tr("Vehicle (VIN)"), header.job.vin},
        {ThrottleReport::tr("Technician"), header.job.technician},
        {ThrottleReport::tr("ETM"), header.origin.etmParts},
        {ThrottleReport::tr("ETM serial"), header.origin.etmSerial},
        {ThrottleReport::tr("Cable serial"), header.origin.cableSerial},
        {ThrottleReport::tr("Date and time"),
         header.origin.start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {ThrottleReport::tr("Samples"), QString::number(run.samples.size())},
    };
    // Two facts a row, the empty ones left out.
    // What the module or the user gave is cut short where it would run on
    // for lines no customer reads (and no page holds).
    constexpr int longestFact = 240;
    // Flat label and value pairs; four entries make a row of two facts. A value longer than 240
    // characters keeps 239 and gains an ellipsis.
    QStringList given;
    for (const auto &fact : facts)
        if (!fact.second.isEmpty())
            given << fact.first
                  << (fact.second.size() > longestFact
                          ? fact.second.left(longestFact - 1) + QChar(0x2026)
                          : fact.second);
    // Each half of the page holds a 28 mm label column and a value column.
    const QVector<double> factColumns = {0, 28, w / 2, w / 2 + 28, w};
    const QColor label(90, 90, 90);
    for (int i = 0; i < given.size(); i += 4)
        row(page, factColumns, given.mid(i, 4), {label, Qt::black, label}, {}, 9);

    page.y += 5;
    // Moves to a new page unless at least 20 mm remain, so the heading is not left alone at the
    // bottom.
    page.ensure(20);
    page.font(12, true);
    page.text(0, w, 7, ThrottleReport::tr("Checks"));
    page.y += 8;
    // Check 34 mm, result 22 mm, then 58 % of the rest for the measured value and the remainder
    // for the limit.
    const QVector<double> columns = {0, 34, 56, 56 + (w - 56) * 0.58, w};
    row(page, columns,
        {ThrottleReport::tr("Check"), ThrottleReport::tr("Result"), ThrottleReport::tr("Measured"),
         ThrottleReport::tr("Limit")},
        {}, {true, true, true, true}, 9);
    for (const CheckResult &c : checks) {
        // The diagnosis goes under the measured value, on its own line, only for a failed check
        // that has one.
        const QString measured =
            c.diagnosis.isEmpty() || c.verdict != Verdict::Fail
                ? c.measured.shown()
                : c.measured.shown() + QStringLiteral("\n") + c.diagnosis.shown();
        row(page, columns,
            {shownCheckText(c.name), shownCheckText(verdictText(c.verdict)), measured,
             c.limit.shown()},
            {Qt::black, verdictColor(c.verdict)}, {false, true}, 9);
    }

    page.y += 5;
    page.ensure(20);
    page.font(12, true);
    page.text(0, w, 7, ThrottleReport::tr("Limits used"));
    page.y += 8;
    const QVector<LimitEntry> &entries = limitEntries();
    const QVector<double> limitColumns = {0, w * 0.3, w * 0.5, w * 0.8, w};
    // Two limits a row, each as its words and its value with its unit; an odd count leaves the
    // last row with one limit.
    for (int i = 0; i < entries.size(); i += 2) {
        QStringList cells;
        for (int k = i; k < std::min(i + 2, int(entries.size())); ++k)
            cells << QCoreApplication::translate("ThrottleLimits", entries[k].words)
                  << QStringLiteral("%1 %2").arg(limitText(limits.*(entries[k].value)),
                                                 QLatin1String(entries[k].unit));
        row(page, limitColumns, cells, {QColor(90, 90, 90), Qt::black, QColor(90, 90, 90)}, {}, 8);
    }

    // The plots on a page of their own, and below them room to sign: who
    // tested, and that they stand by it.
    constexpr double signatureMm = 14;
    // The plots always start a page of their own.
    page.newPage();
    const QVector<Plot> plots = throttlePlots(run);
    const double top = page.mm(page.y);
    // The height between the cursor and 14 mm above the bottom, less 5 mm between plots, is split
    // evenly. On A4 with 15 mm margins, that is 259 − 14 − 22 − 10 = 213 mm, or 71 mm for each of
    // three plots.
    const double plotHeight =
        (page.mm(page.bottom() - signatureMm) - top - page.mm(5) * (plots.size() - 1)) /
        plots.size();
    // drawPlot works in device units, hence the conversions through mm().
    for (int i = 0; i < plots.size(); ++i)
        drawPlot(painter, QRectF(0, top + i * (plotHeight + page.mm(5)), page.mm(w), plotHeight),
                 plots[i]);
    // The signature line sits 6 mm above the bottom, in the 14 mm left free below the plots.
    page.y = page.bottom() - 6;
    page.rule(0);
    page.y += 1;
    page.font(8);
    page.text(0, w / 2, 5, ThrottleReport::tr("Technician: signature"), QColor(90, 90, 90));
    page.text(w / 2, w / 2, 5, ThrottleReport::tr("Date"), QColor(90, 90, 90), Qt::AlignRight);
    // drawReport uses this count from the first pass for the footers of the second.
    return page.page();
}

} // namespace

ReportFiles reportFiles(const QString &folder, const QString &etmSerial, const QDateTime &started)
{
    // Only letters and digits are kept, so no separator or dot from the module reaches the file
    // name; an empty result becomes "unknown".
    QString serial = etmSerial;
    serial.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    return freeReportFiles(QStringLiteral("%1/valvora_%2_%3.pdf")
                               .arg(folder, serial.isEmpty() ? QStringLiteral("unknown") : serial,
                                    started.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"))));
}

// Tries the name as given, then stem_2, stem_3 and so on, until neither the PDF nor the CSV of
// that stem is taken, so both files always share a stem. The loop runs until it finds one.
ReportFiles freeReportFiles(const QString &reportPath)
{
    const QFileInfo wanted(reportPath);
    const QString stem = wanted.dir().filePath(wanted.completeBaseName());
    const QString suffix =
        wanted.suffix().isEmpty() ? QString() : QLatin1Char('.') + wanted.suffix();
    // A dangling link counts as taken: writing through it would put the
    // file somewhere else.
    for (int n = 1;; ++n) {
        const QString base = n == 1 ? stem : QStringLiteral("%1_%2").arg(stem).arg(n);
        const ReportFiles files{n == 1 ? reportPath : base + suffix, base + QStringLiteral(".csv")};
        if (!nameTaken(files.pdf) && !nameTaken(files.csv))
            return files;
    }
}

// Returns an empty string when a report can go there. The probe file is removed when the
// QTemporaryFile is destroyed.
QString reportPathProblem(const QString &reportPath)
{
    const QFileInfo report(reportPath);
    if (report.isDir())
        return QStringLiteral("%1: is a folder, not a file name").arg(reportPath);
    const QString folder = report.absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("%1: no such folder").arg(folder);
    // Permissions alone do not tell (root, read-only mounts, ACLs): try it.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".valvora-probe-XXXXXX")));
    if (!probe.open())
        return QStringLiteral("%1: cannot write in this folder: %2")
            .arg(folder, probe.errorString());
    return QString();
}

SavedReport saveReport(const QString &folder, const ReportHeader &header, const ThrottleRecord &run,
                       const ThrottleLimits &limits, const QVector<CheckResult> &checks,
                       Verdict verdict)
{
    SavedReport saved;
    // mkpath also succeeds when the folder exists already.
    if (!QDir().mkpath(folder)) {
        saved.error = QStringLiteral("%1: cannot create the folder").arg(folder);
        return saved;
    }
    // The free name is chosen before writing, and writeReport still refuses it if something takes
    // it in the meantime.
    saved.files = reportFiles(folder, header.origin.etmSerial, header.origin.start);
    saved.error = writeReport(saved.files.pdf, header, run, limits, checks, verdict);
    return saved;
}

QString drawReport(QPagedPaintDevice &device, const ReportHeader &header, const ThrottleRecord &run,
                   const ThrottleLimits &limits, const QVector<CheckResult> &checks,
                   Verdict verdict)
{
    // The counting writer below gets the same page, margins and resolution, so both passes wrap
    // text and break pages in the same places.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm),
                          QPageLayout::Millimeter);
    // How many pages there are is known once it is laid out: a first pass
    // into nothing counts them.
    int pages = 0;
    {
        // The counting pass writes into this buffer and nothing reads it.
        QBuffer nowhere;
        nowhere.open(QIODevice::WriteOnly);
        QPdfWriter counter(&nowhere);
        counter.setPageSize(QPageSize(QPageSize::A4));
        counter.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm),
                               QPageLayout::Millimeter);
        counter.setResolution(device.logicalDpiX());
        QPainter painter;
        if (!painter.begin(&counter))
            return ThrottleReport::tr("cannot draw the report");
        // The painter and writer end with this block, so the count is complete before the real
        // pass begins.
        pages = layOut(counter, painter, header, run, limits, checks, verdict, 0);
    }
    QPainter painter;
    if (!painter.begin(&device))
        return ThrottleReport::tr("cannot draw the report");
    // The second pass's page count is not needed.
    layOut(device, painter, header, run, limits, checks, verdict, pages);
    return QString();
}

QString writeReport(const QString &path, const ReportHeader &header, const ThrottleRecord &run,
                    const ThrottleLimits &limits, const QVector<CheckResult> &checks,
                    Verdict verdict)
{
    // Drawn in memory and written in one go under a new name: a report is
    // never written through a link nor over another file, and a failed write
    // leaves no half report behind.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        // The writer and drawReport's painter are both gone by the end of this block, so the
        // buffer then holds the finished PDF.
        QPdfWriter pdf(&file);
        pdf.setResolution(dotsPerInch);
        pdf.setTitle(QStringLiteral("Throttle test %1").arg(header.origin.etmSerial));
        pdf.setCreator(QStringLiteral("Valvora %1").arg(header.origin.programVersion));
        const QString drawn = drawReport(pdf, header, run, limits, checks, verdict);
        if (!drawn.isEmpty())
            return QStringLiteral("%1: %2").arg(path, drawn);
    }
    QString error;
    // Written means the file now exists with the full data. Taken means the name was there
    // already. Failed carries the reason in error.
    switch (writeNewFile(path, file.data(), &error)) {
    case NewFile::Written:
        return {};
    case NewFile::Taken:
        return QStringLiteral("%1: a file of that name exists").arg(path);
    case NewFile::Failed:
        break;
    }
    return QStringLiteral("%1: %2").arg(path, error);
}

} // namespace valvora
