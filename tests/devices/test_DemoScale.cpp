// The demo plant's scales, as its SQL configures them and as scripts/demo.sh
// starts their simulators, deliver weights through the device layer.

#include "DeviceTestSupport.h"

#include "PgTestFixture.h"
#include "database/Database.h"
#include "devices/Rotinas.h"
#include "devices/SerialPort.h"
#include "devices/TcpPort.h"
#include "devices/U_RotinaBalanca.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <csignal>
#include <memory>

namespace {

// Reads a file by its path below the source tree. A file that cannot be opened records a test
// failure and yields an empty string, so the callers run on with nothing to find.
QString lerArquivo(const QString &relativo)
{
    QFile f(QStringLiteral(ENTRADA_SOURCE_DIR "/") + relativo);
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << relativo.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The demo plant's statements that fill one table.
QString insercoes(const QString &sql, const QString &tabela)
{
    QString out;
    // The lazy match may span several lines and ends at the first ");" with nothing but blanks up
    // to a line end; one followed by more text on its line stays inside the statement. The " ("
    // after the name keeps out tables whose longer names merely start the same.
    const QRegularExpression re(QStringLiteral("INSERT INTO %1 \\(.*?\\);\\s*$").arg(QRegularExpression::escape(tabela)),
                                QRegularExpression::DotMatchesEverythingOption | QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(sql); it.hasNext();)
        out += it.next().captured(0) + u'\n';
    return out;
}

// The arguments scripts/demo.sh gives each scale simulator, by the option
// that tells it apart ("--pty" or "--tcp-server").
QStringList argumentosDemo(const QString &transporte)
{
    // Joins lines continued with a backslash, so that a command spread over several lines is
    // searched and split as one.
    const QString demo = lerArquivo(QStringLiteral("scripts/demo.sh")).replace(QStringLiteral("\\\n"), QStringLiteral(" "));
    for (const QString &linha : demo.split(u'\n')) {
        const QString l = linha.trimmed();
        if (!l.startsWith(QStringLiteral("\"$B/tools/scale-sim\"")) || !l.contains(transporte))
            continue;
        QStringList args;
        // mid(1) drops the program itself, and the first redirection or "&" ends the list: "--pty
        // >log &" leaves just --pty. The split is at plain spaces; shell quotes and variables are
        // not resolved.
        for (const QString &a : l.split(u' ', Qt::SkipEmptyParts).mid(1)) {
            if (a.startsWith(u'<') || a.startsWith(u'>') || a.startsWith(QStringLiteral("2>")) || a == u"&")
                break;
            args << a;
        }
        return args;
    }
    ADD_FAILURE() << "scripts/demo.sh starts no scale simulator with " << transporte.toStdString();
    return {};
}

// Runs scale-sim as a child process for as long as the object lives. The constructor waits for the
// first line of output, which tells the tests where to connect.
class Simulador {
public:
    explicit Simulador(const QStringList &args)
    {
        p.start(QStringLiteral(SCALE_SIM_PATH), args);
        if (!p.waitForStarted(5000) || !p.waitForReadyRead(5000))
            ADD_FAILURE() << "scale-sim did not start";
        primeira = QString::fromLocal8Bit(p.readLine()).trimmed();
    }
    ~Simulador()
    {
        ::kill(pid_t(p.processId()), SIGTERM);
        if (!p.waitForFinished(5000))
            p.kill();
    }
    // Sends one command line and returns when a chunk of output holds "ack " and the command's
    // first word: "weight 31.250 unstable" waits for "ack weight". Other output read on the way is
    // dropped.
    void comando(const QByteArray &c)
    {
        p.write(c + "\n");
        while (p.waitForReadyRead(5000))
            if (p.readAll().contains("ack " + c.split(' ').first()))
                return;
        ADD_FAILURE() << "no acknowledgement for " << c.constData();
    }
    QProcess p;
    QString primeira;
};

class DemoScale : public PgTestFixture {
protected:
    // The base fixture comes first, as the inserts and the Database need its connection. A failed
    // ASSERT ends SetUp early, but TearDown still runs.
    void SetUp() override
    {
        PgTestFixture::SetUp();
        const QString demo = lerArquivo(QStringLiteral("sql/demo/010_demo_plant.sql"));
        for (const char *t : {"zelta_pcp.balanca", "zelta_pcp.parametro_balanca", "zelta_pcp.parametro_balanca_item"}) {
            const QString sql = insercoes(demo, QString::fromLatin1(t));
            ASSERT_FALSE(sql.isEmpty()) << t;
            exec(sql.toStdString());
        }
        db_ = std::make_unique<Database>("Data_Base");
        db_->AttachHandle(conn());
        ambiente_ = std::make_unique<AmbienteDispositivos>();
    }
    // Undoes SetUp in reverse, detaching the connection before the Database goes and before the
    // base fixture ends. db_ is still null when SetUp stopped at a table without inserts.
    void TearDown() override
    {
        ambiente_.reset();
        if (db_)
            db_->DetachHandle();
        db_.reset();
        PgTestFixture::TearDown();
    }
    /// Items of the demo station ESTACAO01 by description.
    TParametrizacaoPeriferico item(const char *descricao)
    {
        const std::string id = scalar(std::string("SELECT id_parametro_balanca_item FROM zelta_pcp.parametro_balanca_item "
                                                  "WHERE descricao LIKE '")
                                      + descricao + "%'");
        EXPECT_FALSE(id.empty()) << descricao;
        // The "0" keeps stoll from throwing when no item was found; the failure is already
        // recorded by then.
        return carregarParametrizacaoPeriferico(1, "ESTACAO01", std::stoll(id.empty() ? "0" : id));
    }
    std::unique_ptr<AmbienteDispositivos> ambiente_;

private:
    std::unique_ptr<Database> db_;
};

} // namespace

// The serial TOLEDO floor scale: framed by the record's start and end
// characters, read by the TOLEDO layout (status B two after the start, the
// weight four after it) against the record's stability characters.
TEST_F(DemoScale, SerialToledo_DeliversStableAndMovingWeights)
{
    TParametrizacaoPeriferico r = item("Balança de piso TOLEDO");
    ASSERT_TRUE(r.Parametrizado);
    EXPECT_EQ(r.Balanca, "TOLEDO");
    EXPECT_EQ(r.balancaComunicacao, "S");
    EXPECT_EQ(r.PortaComunicacao, "/tmp/entrada-demo-tty0"); // a device path keeps its case

    QTemporaryDir dir;
    const QString link = dir.filePath("tty");
    QStringList args = argumentosDemo(QStringLiteral("--pty"));
    const qsizetype l = args.indexOf(QStringLiteral("--link"));
    ASSERT_GE(l, 0);
    args[l + 1] = link; // the demo's own link may be in use by a running demo
    Simulador sim(args);
    ASSERT_TRUE(sim.primeira.startsWith("pty ")) << sim.primeira.toStdString();
    r.PortaComunicacao = link;

    SerialPort porta;
    DataPacket pacote;
    configurarPacoteBalanca(&pacote, &porta, r);
    // The spy is attached before the port is opened, so that no early packet is missed.
    QSignalSpy pacotes(&pacote, &DataPacket::OnPacket);
    QString erro;
    ASSERT_TRUE(configurarPortaBalanca(&porta, r, &erro)) << erro.toStdString();

    // Waits for a packet newer than the call and returns its weight, scaled by the record's
    // decimals: with two, the digits 002550 would give 25.5. Silence for 5 s returns -1, which
    // fails the weight checks below, and leaves estab as it was.
    auto ler = [&](QString &estab) {
        pacotes.clear();
        if (!pacotes.wait(5000))
            return -1.0;
        const QString p = pacotes.last()[0].toString();
        const qsizetype s = p.indexOf(QChar(r.CaracterInicio));
        EXPECT_EQ(s, 0) << p.toStdString();
        EXPECT_TRUE(p.endsWith(QChar(r.CaracterFim))) << p.toStdString();
        estab = p.mid(s + 2, 1);
        bool ok = false;
        const double w = p.mid(s + 4, 6).toDouble(&ok);
        EXPECT_TRUE(ok) << p.toStdString();
        return w / std::pow(10.0, r.NumeroDecimais);
    };
    QString c;
    EXPECT_DOUBLE_EQ(ler(c), 25.5);
    EXPECT_EQ(c, r.CaracterEstab);

    sim.comando("weight 31.250 unstable");
    // Packets with the old 25.5 may still arrive after the acknowledgement, so reading goes on
    // until one fits. The bound of 31 lets the weight vary while unstable; once stable it must be
    // exactly 31.25.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ler(c) > 31 && c == r.CaracterOsc; }, 5000)) << c.toStdString();
    sim.comando("stable");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ler(c) == 31.25 && c == r.CaracterEstab; }, 5000));
    fecharDispositivo(&porta);
}

// The default table scale over the network, read by the generic parser set
// from the record as the station sets it.
TEST_F(DemoScale, NetworkTableScale_DeliversTheGenericWeight)
{
    const TParametrizacaoPeriferico r = item("Balança de mesa");
    ASSERT_TRUE(r.Parametrizado);
    ASSERT_EQ(r.TipoRotinaBalanca, "G");
    QStringList args = argumentosDemo(QStringLiteral("--tcp-server"));
    // Port 0 has the system pick a free port, so a running demo is not in the way. The simulator's
    // first line names the port it got.
    args[args.indexOf(QStringLiteral("--tcp-server")) + 1] = QStringLiteral("0");
    Simulador sim(args);
    ASSERT_TRUE(sim.primeira.startsWith("listening 127.0.0.1:")) << sim.primeira.toStdString();
    TParametrizacaoPeriferico naPorta = r;
    naPorta.balancaIpPorta = sim.primeira.section(u':', -1).toInt();

    TcpPort link;
    DataPacket pacote;
    configurarPacoteBalanca(&pacote, &link, naPorta);
    TBalanca b;
    b.setPosicaoCaracterEstabilizacao(qint16(r.PosicoesInicioEstab));
    b.setCaracterPesoEstavel(r.CaracterEstab);
    b.setPosicaoInicioPeso(qint16(r.PosicoesInicioPeso));
    b.setTamanhoPeso(qint16(r.TamanhoString));
    b.setCasasDecimaisPeso(qint16(r.NumeroDecimais));
    b.setUtilizaEstabilizacaoBalanca(qint16(r.UtilizaEstabilizacaoBalanca));
    b.setQuantidadeVerificacoesPeso(qint16(r.QuantidadeVerificacaoPeso));
    QObject::connect(&pacote, &DataPacket::OnPacket, [&](const QString &p) { b.processarString(p); });
    QString erro;
    configurarPortaBalanca(&link, naPorta, &erro);
    ASSERT_TRUE(link.waitForConnected(5000)) << erro.toStdString();
    // Packets reach the parser through the event loop, which qWaitFor keeps running. The weight is
    // read after a string has been processed and the parser calls it stable.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.StringProcessada() && b.PesoEstavel(); }, 5000));
    EXPECT_NEAR(double(b.Peso()), 23.450, 1e-9);
}
