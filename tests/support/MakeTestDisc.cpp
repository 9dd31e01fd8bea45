// quor-make-test-disc DIR [FIRST_SECONDS SECOND_SECONDS]: the menu disc of
// the VLC tests (TestDisc.h) for the demonstration and the benchmark. Prints
// the VIDEO_TS folder's parent and the ISO image, a line each.
#include "TestDisc.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    bool firstOk = true;
    bool secondOk = true;
    const int first = arguments.size() > 2 ? arguments[2].toInt(&firstOk) : 1;
    const int second = arguments.size() > 3 ? arguments[3].toInt(&secondOk) : 2;
    if (arguments.size() < 2 || arguments.size() == 3 || arguments.size() > 4 || !firstOk || !secondOk || first < 1 ||
        second < 1) {
        err << "usage: quor-make-test-disc DIR [FIRST_SECONDS SECOND_SECONDS]\n";
        return 2;
    }
    QString errors;
    const quor::test::MenuDisc disc = quor::test::makeMenuDisc(arguments[1], &errors, first, second);
    if (disc.image.isEmpty()) {
        err << errors << '\n';
        return 1;
    }
    out << disc.folder << '\n' << disc.image << '\n';
    return 0;
}
