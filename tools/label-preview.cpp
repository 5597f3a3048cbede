// label-preview: a captured label job (as printer-sink writes it) to a PNG.
//
//   label-preview [--dpi 203] job-0001.prn label.png
//
// Draws the first label of the job with the module's own preview renderer.

#include "labels/PreviewZPL.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // Fonts need a platform; none is needed on screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription("Draws a captured ZPL label job as a PNG picture.");
    cli.addHelpOption();
    cli.addOption({"dpi", "Printer resolution (203, 300 or 600).", "dpi", "203"});
    cli.addPositionalArgument("job", "Label job file.");
    cli.addPositionalArgument("png", "Picture to write.");
    cli.process(app);
    const QStringList args = cli.positionalArguments();
    if (args.size() != 2)
        cli.showHelp(2);
    QFile job(args[0]);
    if (!job.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "label-preview: %s: %s\n", qPrintable(args[0]), qPrintable(job.errorString()));
        return 1;
    }
    const QImage img = PreviewZPL::renderizar(job.readAll(), cli.value("dpi").toInt());
    if (!img.save(args[1], "PNG")) {
        std::fprintf(stderr, "label-preview: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    std::printf("%s: %dx%d\n", qPrintable(args[1]), img.width(), img.height());
    return 0;
}
