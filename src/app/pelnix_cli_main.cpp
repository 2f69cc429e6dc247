#include <QCoreApplication>

#include "cli_command.h"
#include "cli_main.h"

// pelnix-cli stands on Qt Core alone, so that reading, estimating and analysing start at once; the
// commands that draw run in its drawing part, loaded for them only.
int main(int argc, char **argv)
{
    if (argc > 1 && cliCommandDraws(argv[1]))
        return runCliDrawingPart(argc, argv);
    const QCoreApplication app(argc, argv);
    return runCliApplication(app, {});
}
