// Printer channels: names, the raw socket against a real printer-sink in each
// of its fault modes, label files, and raw jobs through a private CUPS.

#include "LabelsFixture.h"
#include "PrinterSink.h"
#include "devices/PortMap.h"
#include "labels/Impressora.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One row of the name table. porta goes into resolverCanal and the last three fields are what the
// resulting channel must hold. nome becomes the suffix of the test name, so it has to be unique
// and made of letters, digits and underscores.
struct NomeCanal {
    const char *nome;
    const char *porta;
    Impressora::Canal::Tipo tipo;
    const char *destino;
    // True in the COM and LPT rows, where a port name was turned into a device. A path given
    // directly is also C::Arquivo, but with false here.
    bool dispositivo;
};

class CanalImpressora : public ::testing::TestWithParam<NomeCanal> {};

TEST_P(CanalImpressora, NameLeadsToItsChannel)
{
    const auto &c = GetParam();
    const auto canal = Impressora::resolverCanal(c.porta);
    EXPECT_EQ(canal.tipo, c.tipo);
    EXPECT_EQ(canal.destino, QString::fromUtf8(c.destino));
    EXPECT_EQ(canal.dispositivo, c.dispositivo);
}

using C = Impressora::Canal;
// Port names count from one and devices from zero, so COM2 gives /dev/ttyS1 and LPT1 gives
// /dev/lp0. Letter case is ignored for GENERIC but not for TSPRN. A name that leads nowhere keeps
// its own text in destino, and a tcp address keeps only the host there, without the :9100.
INSTANTIATE_TEST_SUITE_P(
    Casos, CanalImpressora,
    ::testing::Values(NomeCanal{"generic_upper", "GENERIC", C::Spool, "Generic", false},
                      NomeCanal{"generic_lower", "generic", C::Spool, "Generic", false},
                      NomeCanal{"tsprn_page", "TSPRN", C::Pagina, "", false},
                      NomeCanal{"tsprn_lower_is_no_printer", "tsprn", C::Nenhum, "tsprn", false},
                      NomeCanal{"raw_socket", "tcp://10.0.0.5:9100", C::Tcp, "10.0.0.5", false},
                      NomeCanal{"cups_queue", "cups:ZEBRA_DESOSSA", C::Cups, "ZEBRA_DESOSSA", false},
                      NomeCanal{"device_path", "/dev/usb/lp0", C::Arquivo, "/dev/usb/lp0", false},
                      NomeCanal{"com_port_is_its_device", "COM2", C::Arquivo, "/dev/ttyS1", true},
                      NomeCanal{"lpt_port_is_its_device", "LPT1", C::Arquivo, "/dev/lp0", true},
                      NomeCanal{"relative_path_is_no_printer", "etiquetas/lp0", C::Nenhum, "etiquetas/lp0", false},
                      NomeCanal{"unknown_name_is_no_printer", "IMPRESSORA_QUE_NAO_HA", C::Nenhum, "IMPRESSORA_QUE_NAO_HA", false}),
    [](const auto &info) { return std::string(info.param.nome); });

class ImpressoraCanais : public LabelsFixture {
protected:
    void SetUp() override
    {
        LabelsFixture::SetUp();
        // The station folder (port map) is this test's own.
        qputenv("TMPDIR", pasta.path().toLocal8Bit());
        // The stalled and unread-device tests end when a wait runs out, so these values bound how
        // long they take.
        Impressora::setTempos({2000, 1000, 1000});
    }
    void TearDown() override
    {
        // Dropped while pasta still exists; the folder is deleted with the fixture object, and no
        // later test should inherit a path to it.
        qunsetenv("TMPDIR");
        LabelsFixture::TearDown();
    }
    // Created with the fixture object, before SetUp runs, so its path is ready when TMPDIR is set.
    QTemporaryDir pasta;
};

TEST_F(ImpressoraCanais, MappedPortReachesTheNetworkPrinter)
{
    PrinterSink sink;
    PortMap::definir("LPT3", sink.canal());
    enviarTextoImpressora("^XA^FDmapa^FS^XZ", "LPT3");
    // The mapping is emptied before the ASSERT below, which would leave the test early and keep
    // LPT3 pointing at this sink.
    PortMap::definir("LPT3", {});
    const auto jobs = sink.esperarJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    // The text was passed without a line break; enviarTextoImpressora adds the CR LF.
    EXPECT_EQ(jobs[0], "^XA^FDmapa^FS^XZ\r\n");
}

// One fault of the sink: modo is the mode it is started in, tamanho the number of filler
// characters in the job, and causa the words the error's second line must contain.
struct Falha {
    const char *nome;
    const char *modo;
    int tamanho;
    const char *causa;
};

// ImpressoraCanais is already a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ImpressoraComFalha : public ImpressoraCanais, public ::testing::WithParamInterface<Falha> {};

TEST_P(ImpressoraComFalha, JobFailsNamingThePrinterAndNothingIsTaken)
{
    const auto &c = GetParam();
    PrinterSink sink(c.modo);
    const QString texto = QStringLiteral("^XA^FD") + QString(c.tamanho, u'x') + QStringLiteral("^FS^XZ");
    try {
        enviarTextoImpressora(texto, sink.canal());
        ADD_FAILURE() << "the job did not fail";
    } catch (const EImpressao &e) {
        // The message has two lines: a fixed sentence naming the port, then the channel followed
        // by the cause. The size is asserted first because linhas[1] is read below.
        const QStringList linhas = e.mensagem().split(u'\n');
        ASSERT_EQ(linhas.size(), 2) << e.mensagem().toStdString();
        EXPECT_EQ(linhas[0], "Problemas ao abrir conexão com a porta " + sink.canal() + " da impressora !");
        EXPECT_TRUE(linhas[1].startsWith(sink.canal())) << linhas[1].toStdString();
        EXPECT_TRUE(linhas[1].contains(QString::fromUtf8(c.causa))) << linhas[1].toStdString();
    }
    // Holds for closed_mid_job too: the bytes taken before the sink hung up must not turn into a
    // job file.
    EXPECT_TRUE(sink.arquivos().isEmpty());
}

// The sizes matter. 8 << 20 is 8,388,608 characters, far more than the connection is expected to
// buffer, so the sender really blocks on a sink that stops reading. 5000 is well past the 100
// bytes after which the closing sink hangs up. A refused connection fails at any size, so 10 is
// enough.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImpressoraComFalha,
    ::testing::Values(Falha{"refused", "refuse", 10, "não aceitou a conexão"},
                      Falha{"stalled", "stall", 8 << 20, "parou de receber"},
                      Falha{"closed_mid_job", "close-after=100", 5000, "fechou a conexão no meio do trabalho"}),
    [](const auto &info) { return std::string(info.param.nome); });

// Names that lead to no printer fail as a dead printer does, and nothing is
// ever written in their place: not in the working folder, not as a device.
TEST_F(ImpressoraCanais, NameThatIsNoPrinterFailsAndWritesNoFile)
{
    QTemporaryDir trabalho;
    const QString antes = QDir::currentPath();
    // The working folder becomes an empty one, so a relative name wrongly opened as a file would
    // show up in the listing at the end.
    ASSERT_TRUE(QDir::setCurrent(trabalho.path()));
    // LPT9 leads to /dev/lp8, by the same count that makes LPT1 /dev/lp0. If the path existed
    // beforehand, the closing check could not tell who created it.
    ASSERT_FALSE(QFileInfo::exists("/dev/lp8")) << "left by an earlier run; remove it";
    for (const char *nome : {"tsprn", "etiqueta.prn", "sub/lp0", "./PRN", "LPT9", "IMPRESSORA_QUE_NAO_HA"}) {
        SCOPED_TRACE(nome);
        const QString porta = QString::fromUtf8(nome);
        // The check alone and a real send must fail in the same way, so each name goes through
        // both.
        for (const bool soVerifica : {true, false}) {
            try {
                if (soVerifica)
                    verificarImpressora(porta);
                else
                    enviarTextoImpressora("^XA^FDx^FS^XZ", porta);
                ADD_FAILURE() << "no error";
            } catch (const EImpressao &e) {
                EXPECT_EQ(e.mensagem().section(u'\n', 0, 0), "Problemas ao abrir conexão com a porta " + porta + " da impressora !");
                EXPECT_FALSE(e.mensagem().section(u'\n', 1).isEmpty());
            }
        }
    }
    EXPECT_EQ(QDir(trabalho.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    EXPECT_FALSE(QFileInfo::exists("/dev/lp8"));
    // The two checks above are EXPECTs, so a failure there still gets here and the process leaves
    // the folder before trabalho deletes it.
    QDir::setCurrent(antes);
}

TEST_F(ImpressoraCanais, ANewSinkRunKeepsTheEarlierJobFiles)
{
    QTemporaryDir jobs;
    {
        // The inner block ends the first sink before the second starts on the same folder.
        PrinterSink primeira("ok", jobs.path());
        enviarTextoImpressora("primeira", primeira.canal());
        ASSERT_EQ(primeira.esperarJobs(1).size(), 1);
    }
    PrinterSink segunda("ok", jobs.path());
    enviarTextoImpressora("segunda", segunda.canal());
    // Only one job goes to this sink, yet two are awaited: the wait also counts the file the first
    // run left in the folder.
    const auto todos = segunda.esperarJobs(2);
    // Numbering goes on from the existing files. Starting again at 0001 would overwrite the first
    // job.
    EXPECT_EQ(segunda.arquivos(), (QStringList{"job-0001.prn", "job-0002.prn"}));
    ASSERT_EQ(todos.size(), 2);
    EXPECT_EQ(todos[0], "primeira\r\n");
    EXPECT_EQ(todos[1], "segunda\r\n");
}

TEST_F(ImpressoraCanais, BlankTextSendsNothingEvenToADeadPrinter)
{
    // The same mode makes a job with text throw in ImpressoraComFalha, so the absence of an error
    // here shows that no connection was tried.
    PrinterSink sink("refuse");
    EXPECT_NO_THROW(enviarTextoImpressora(" \r\n\t", sink.canal()));
}

TEST_F(ImpressoraCanais, DevicePathGetsTheTextAndAFailedOpenNamesThePort)
{
    QTemporaryDir dir;
    // An ordinary file in place of a device. It does not exist yet, so the send also has to create
    // it; being an absolute path, it counts as a file channel.
    const QString arquivo = dir.filePath("lp0");
    enviarTextoImpressora(QString::fromUtf8("^XA^FDé^FS^XZ"), arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QString::fromUtf8("^XA^FDé^FS^XZ\r\n").toUtf8());
    // The parent folders are missing, so the open fails even though a missing file could be
    // created.
    const QString ruim = dir.filePath("nao/existe/lp0");
    try {
        enviarTextoImpressora("x", ruim);
        ADD_FAILURE() << "no error";
    } catch (const EImpressao &e) {
        EXPECT_TRUE(e.mensagem().startsWith("Problemas ao abrir conexão com a porta " + ruim + " da impressora !"));
    }
}

TEST_F(ImpressoraCanais, DeviceWithoutReaderOrThatStopsReadingFailsInTime)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("lp0"));
    // A FIFO behaves like a device with someone at the other end: a non-blocking open for writing
    // fails without a reader, while a blocking one would wait for ever.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // Nobody on the other end: the device cannot be opened.
    EXPECT_THROW(enviarTextoImpressora("^XA^XZ", dir.filePath("lp0")), EImpressao);
    // A reader that never reads: the job stops at the pipe's capacity and fails.
    const int leitor = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets this open return although no writer is there yet. From here on the FIFO has
    // a reader, so the next send gets past the open.
    ASSERT_GE(leitor, 0);
    try {
        // 1 << 20 is 1,048,576 characters, against a default Linux pipe capacity of 65,536 bytes,
        // so the pipe fills long before the job ends.
        enviarTextoImpressora(QString(1 << 20, u'x'), dir.filePath("lp0"));
        ADD_FAILURE() << "no error";
    } catch (const EImpressao &e) {
        EXPECT_TRUE(e.mensagem().contains("parou de receber dados")) << e.mensagem().toStdString();
    }
    ::close(leitor);
}

TEST_F(ImpressoraCanais, LabelFileLinesAreJoinedAndEndWithALineBreak)
{
    PrinterSink sink;
    QTemporaryDir dir;
    QFile f(dir.filePath("etiqueta_1"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Mixed line ends on purpose: both CR LF and LF are removed, which gives "ABC", and a single
    // CR LF closes the job.
    f.write("A\r\nB\nC\n");
    f.close();
    // The result is true on failure, so false means the file was printed.
    EXPECT_FALSE(imprimirArquivoPorta(f.fileName(), sink.canal()));
    const auto jobs = sink.esperarJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], "ABC\r\n");
    EXPECT_TRUE(textos().empty());
    EXPECT_TRUE(imprimirArquivoPorta(dir.filePath("nenhum"), sink.canal())); // missing: failed, silently
    EXPECT_TRUE(textos().empty());
}

TEST_F(ImpressoraCanais, LabelFileToADeadPrinterShowsTheOpenFailure)
{
    PrinterSink sink("refuse");
    QTemporaryDir dir;
    QFile f(dir.filePath("etiqueta_2"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("^XA^XZ\n");
    f.close();
    EXPECT_TRUE(imprimirArquivoPorta(f.fileName(), sink.canal()));
    // Unlike enviarTextoImpressora, this call does not throw on a dead printer: it returns true
    // and shows one message, worded slightly differently from the exception's.
    ASSERT_EQ(textos().size(), 1u);
    EXPECT_TRUE(textos()[0].startsWith("Problemas ao abrir a porta " + sink.canal() + " da impressora !"));
}

// A private scheduler (scripts/cups.sh) with a raw queue whose backend hands
// each job to a printer-sink.
class ImpressoraCups : public ImpressoraCanais {
protected:
    void SetUp() override
    {
        ImpressoraCanais::SetUp();
        QProcess p;
        p.start(QStringLiteral(ENTRADA_SOURCE_DIR "/scripts/cups.sh"), {"start"});
        // Waits for the script to end, since both its output and its exit code are read below.
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString saida = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        ASSERT_TRUE(saida.startsWith("CUPS_SERVER=")) << saida.toStdString();
        // "CUPS_SERVER=" is 12 characters long, so mid(12) leaves the address. The variable serves
        // the lpadmin processes started later; cupsSetServer points this process's own libcups
        // calls at the same scheduler.
        qputenv("CUPS_SERVER", saida.mid(12).toLocal8Bit());
        cupsSetServer(saida.mid(12).toLocal8Bit().constData());
    }
    void TearDown() override
    {
        for (const QString &f : filas_)
            QProcess::execute("lpadmin", {"-x", f});
        // The selected printer is held outside the fixture. Left alone, it could still name a
        // queue that was just deleted when the next test starts.
        Impressora::setImpressoraSelecionada({});
        ImpressoraCanais::TearDown();
    }
    void criarFila(const QString &nome, const PrinterSink &sink)
    {
        // Noted before lpadmin runs, so TearDown tries to remove the queue even if creating it
        // fails halfway.
        filas_ << nome;
        // The -E after -p enables the queue and lets it accept jobs. The device address carries
        // the sink's port, which ties the queue to that sink.
        ASSERT_EQ(QProcess::execute("lpadmin", {"-p", nome, "-v", QStringLiteral("labelsink://127.0.0.1:%1").arg(sink.porta()), "-E"}), 0);
    }
    QStringList filas_;
};

TEST_F(ImpressoraCups, RawQueueDeliversTheLabelByteForByte)
{
    PrinterSink sink;
    // The process id in the name keeps queues of parallel runs apart.
    const QString fila = QStringLiteral("ETIQ_%1").arg(QCoreApplication::applicationPid());
    criarFila(fila, sink);
    // A two-byte UTF-8 letter and an _5E escape: neither may be converted on the way, as the
    // escape is for the printer to decode.
    const QString zpl = QString::fromUtf8("^XA^CI28^FO10,10^FH^FDCaixa Ж_5E^FS^XZ");
    enviarTextoImpressora(zpl, "cups:" + fila);
    // The job passes through the scheduler and its backend before it reaches the sink, so the wait
    // is given a wide limit.
    const auto jobs = sink.esperarJobs(1, 15000);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], zpl.toUtf8() + "\r\n");
}

TEST_F(ImpressoraCups, GenericSpoolsRawOnTheFirstMatchingQueueWithoutALineBreak)
{
    PrinterSink sink;
    const QString fila = QStringLiteral("Zebra_Generic_%1").arg(QCoreApplication::applicationPid());
    criarFila(fila, sink);
    // "generic" finds Zebra_Generic_<pid>: the match ignores case and accepts a part of the queue
    // name.
    enviarTextoImpressora("^XA^FDg^FS^XZ", "generic");
    EXPECT_TRUE(imprimirRaw("generic_" + QString::number(QCoreApplication::applicationPid()), "^XA^FDr^FS^XZ"));
    const auto jobs = sink.esperarJobs(2, 15000);
    ASSERT_EQ(jobs.size(), 2);
    // No CR LF at the end, unlike jobs sent to a socket, a device or a named queue.
    EXPECT_EQ(jobs[0], "^XA^FDg^FS^XZ");
    EXPECT_EQ(jobs[1], "^XA^FDr^FS^XZ");
    // Spooling by a partial name also leaves the full name of the matched queue as the selected
    // printer.
    EXPECT_EQ(Impressora::impressoraSelecionada(), fila);
}

TEST_F(ImpressoraCups, PrnIsTheDefaultQueueAndAQueueIsReachedByItsName)
{
    QTemporaryDir trabalho;
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(trabalho.path()));
    // No station printer and no default queue: PRN is no printer.
    EXPECT_THROW(verificarImpressora("PRN"), EImpressao);
    // Sending must fail like the check does; the empty folder verified at the end shows that no
    // file called PRN was written instead.
    EXPECT_THROW(enviarTextoImpressora("^XA^FDnada^FS^XZ", "PRN"), EImpressao);

    PrinterSink sink;
    const QString fila = QStringLiteral("ETIQ_PADRAO_%1").arg(QCoreApplication::applicationPid());
    criarFila(fila, sink);
    ASSERT_EQ(QProcess::execute("lpadmin", {"-d", fila}), 0);
    EXPECT_NO_THROW(verificarImpressora("PRN"));
    enviarTextoImpressora("^XA^FDpadrao^FS^XZ", "PRN");
    // The bare queue name works without the cups: prefix. Both jobs get the closing CR LF.
    enviarTextoImpressora("^XA^FDfila^FS^XZ", fila);
    const auto jobs = sink.esperarJobs(2, 15000);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0], "^XA^FDpadrao^FS^XZ\r\n");
    EXPECT_EQ(jobs[1], "^XA^FDfila^FS^XZ\r\n");
    EXPECT_EQ(QDir(trabalho.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    QDir::setCurrent(antes);
}

TEST_F(ImpressoraCups, UnknownQueueFailsWithTheSchedulersWord)
{
    // The scheduler is running here, so the failure comes from the missing queue and must still
    // arrive as EImpressao.
    EXPECT_THROW(enviarTextoImpressora("^XA^XZ", "cups:NAO_EXISTE"), EImpressao);
}

} // namespace
