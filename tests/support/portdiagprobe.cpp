// Diagnoses one port as the user running it sees it, for tests that need a
// user other than the test's own (root bypasses file modes): prints the
// cause's number on the first line and the text for the user on the second.
#include "portdiagnosis.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace valvora;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2)
        return 2;
    const PortDiagnosis d = diagnosePort(app.arguments().at(1));
    QTextStream(stdout) << int(d.cause) << '\n' << d.text() << '\n';
    return 0;
}
