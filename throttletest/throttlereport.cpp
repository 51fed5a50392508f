#include "throttlereport.h"

#include "safefile.h"
#include "throttleplots.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <memory>

namespace valvora
{

namespace
{

constexpr int dotsPerInch = 300;
constexpr double marginMm = 15;

// Lays text out top to bottom on the page, in millimetres.
class Page
{
  public:
    Page(QPainter &painter) : p_(painter) {}

    double mm(double v) const { return v * dotsPerInch / 25.4; }
    double width() const { return p_.viewport().width() / mm(1); }
    double y = 0;

    void font(double points, bool bold = false)
    {
        QFont f = p_.font();
        f.setPixelSize(int(mm(points * 0.3528)));
        f.setBold(bold);
        p_.setFont(f);
    }
    void text(double x, double w, double h, const QString &s, const QColor &color = Qt::black,
              int flags = Qt::AlignLeft | Qt::AlignVCenter)
    {
        p_.setPen(color);
        p_.drawText(QRectF(mm(x), mm(y), mm(w), mm(h)), flags | Qt::TextWordWrap, s);
    }
    void rule()
    {
        p_.setPen(QPen(QColor(160, 160, 160), mm(0.2)));
        p_.drawLine(QPointF(0, mm(y)), QPointF(mm(width()), mm(y)));
    }
    QPainter &painter() { return p_; }

  private:
    QPainter &p_;
};

} // namespace

ReportFiles reportFiles(const QString &folder, const QString &etmSerial, const QDateTime &started)
{
    QString serial = etmSerial;
    serial.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    return freeReportFiles(QStringLiteral("%1/valvora_%2_%3.pdf")
                               .arg(folder, serial.isEmpty() ? QStringLiteral("unknown") : serial,
                                    started.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"))));
}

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
    if (!QDir().mkpath(folder)) {
        saved.error = QStringLiteral("%1: cannot create the folder").arg(folder);
        return saved;
    }
    saved.files = reportFiles(folder, header.origin.etmSerial, header.origin.start);
    saved.error = writeReport(saved.files.pdf, header, run, limits, checks, verdict);
    return saved;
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
        QPdfWriter pdf(&file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm),
                           QPageLayout::Millimeter);
        pdf.setResolution(dotsPerInch);
        pdf.setTitle(QStringLiteral("Throttle test %1").arg(header.origin.etmSerial));
        pdf.setCreator(QStringLiteral("Valvora %1").arg(header.origin.programVersion));
        QPainter painter;
        if (!painter.begin(&pdf))
            return QStringLiteral("%1: cannot draw the report").arg(path);
        Page page(painter);
        const double w = page.width();

        page.font(18, true);
        page.text(0, w * 0.6, 10, QStringLiteral("Throttle test report"));
        page.text(w * 0.6, w * 0.4, 10, verdictText(verdict), verdictColor(verdict),
                  Qt::AlignRight | Qt::AlignVCenter);
        page.y += 12;
        page.font(10);
        QList<QPair<QString, QString>> facts = {
            {QStringLiteral("ETM"), header.origin.etmParts},
            {QStringLiteral("ETM serial"), header.origin.etmSerial},
            {QStringLiteral("Cable serial"), header.origin.cableSerial},
            {QStringLiteral("Date and time"),
             header.origin.start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
            {QStringLiteral("Program"),
             QStringLiteral("Valvora %1").arg(header.origin.programVersion)},
            {QStringLiteral("Samples"), QString::number(run.samples.size())},
        };
        if (!header.stopReason.isEmpty())
            facts.append({QStringLiteral("Ended early"), header.stopReason});
        for (const auto &fact : facts) {
            page.text(0, 35, 5, fact.first, QColor(90, 90, 90));
            page.text(35, w - 35, 5, fact.second);
            page.y += 5.5;
        }

        page.y += 4;
        page.font(12, true);
        page.text(0, w, 7, QStringLiteral("Checks"));
        page.y += 8;
        const double cols[] = {0, 38, 62, 62 + (w - 62) * 0.55, w};
        page.font(9, true);
        const QString heads[] = {QStringLiteral("Check"), QStringLiteral("Result"),
                                 QStringLiteral("Measured"), QStringLiteral("Limit")};
        for (int c = 0; c < 4; ++c)
            page.text(cols[c], cols[c + 1] - cols[c] - 2, 5, heads[c]);
        page.y += 5.5;
        page.rule();
        page.font(9);
        for (const CheckResult &c : checks) {
            const double h = 10;
            page.text(cols[0], cols[1] - 2, h, c.name);
            page.font(9, true);
            page.text(cols[1], cols[2] - cols[1] - 2, h, verdictText(c.verdict),
                      verdictColor(c.verdict));
            page.font(9);
            page.text(cols[2], cols[3] - cols[2] - 2, h, c.measured);
            page.text(cols[3], cols[4] - cols[3], h, c.limit);
            page.y += h + 0.5;
            page.rule();
        }

        page.y += 5;
        page.font(12, true);
        page.text(0, w, 7, QStringLiteral("Limits used"));
        page.y += 8;
        page.font(8);
        const QVector<LimitEntry> &entries = limitEntries();
        const int perColumn = (entries.size() + 1) / 2;
        const double top = page.y;
        for (int i = 0; i < entries.size(); ++i) {
            const double x = i < perColumn ? 0 : w / 2;
            page.y = top + (i % perColumn) * 4.2;
            page.text(x, 45, 4, QLatin1String(entries[i].key), QColor(90, 90, 90));
            page.text(x + 45, w / 2 - 45, 4,
                      QStringLiteral("%1 %2").arg(limitText(limits.*(entries[i].value)),
                                                  QLatin1String(entries[i].unit)));
        }

        pdf.newPage();
        const QVector<Plot> plots = throttlePlots(run);
        const double plotHeight = (painter.viewport().height() - page.mm(10)) / plots.size();
        for (int i = 0; i < plots.size(); ++i)
            drawPlot(painter, QRectF(0, i * (plotHeight + page.mm(5)), page.mm(w), plotHeight),
                     plots[i]);
        painter.end();
    }
    QString error;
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
