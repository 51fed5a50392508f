// Writes job records to the history file it is given until it is killed:
// first a flash write that it never ends, then finished jobs one by one,
// saying after each transaction that it is committed.
#include "historydatabase.h"

#include <QCoreApplication>

#include <cstdio>

using namespace valvora::history;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    Database db(QStringLiteral("writer"));
    if (!db.openFile(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error()));
        return 1;
    }
    const Module module{
        QStringLiteral("C-1"), QStringLiteral("E-1"), QStringLiteral("H"), {}, {}, {}, {}, {}};
    const JobRecord write = newRecord(Kind::flashWrite, module);
    if (!db.write(write))
        return 1;
    std::printf("started %s\n", qPrintable(write.id));
    std::fflush(stdout);
    for (;;) {
        JobRecord r = newRecord(Kind::flashRead, module);
        r.details.insert(QStringLiteral("filler"), QString(2000, QLatin1Char('r')));
        if (!db.write(r))
            return 1;
        r.outcome = Outcome::done;
        r.ended = QDateTime::currentDateTimeUtc();
        if (!db.write(r))
            return 1;
        std::printf("committed %s\n", qPrintable(r.id));
        std::fflush(stdout);
    }
}
