// shift-rehearsal: a headless shift on a copy of a plant database.
//
//   shift-rehearsal --script FILE [--boxes N] [--plant entrada_demo] [--station ESTACAO01]
//                   [--user operador] [--password PW] [--rate MS] [--jobs DIR] [--keep]
//
// Copies the plant database (the PG* variables reach the server with a user
// that may create databases), points the station's scales and label printer
// at simulators of its own (scale-sim over TCP and on a pseudo-terminal,
// printer-sink), gives the order room for the whole run, then runs the
// module as a host does (DBSync, then the order list modally): the order is
// started from the list with "I&niciar",
// the station weighs the script's boxes in the "Balança" mode (label reads in
// "Leitor e Balança", from scanner-sim on a pseudo-terminal; pallets and hook
// racks in "Leitor"), undoes with F10 and Alt+F10, returns raw material from
// its screen; every dialog is answered and kept. At the end every weighing
// recorded in the run must be an expected box with its weight, carry exactly
// one label with its number and weight (a pallet's boxes none), every fed box
// must have left the stock once and every undone one be back once, each
// returned lot must have its own label, and nothing else may have been printed. Prints a summary; the
// exit code is 0 only when every check held (1 a check failed, 2 usage,
// 3 the set-up failed).

#include "dialogs/C_Mensagem.h"
#include "dialogs/C_MensagemPadrao.h"
#include "dialogs/ModalHost.h"
#include "host/EntradaProducao.h"
#include "orders/U_MensagensPesagemDesossa.h"
#include "orders/U_PesagemDesossa.h"
#include "station/RegrasPesagem.h"
#include "station/U_PesagemDesossaDetalhe.h"
#include "dialogs/U_PesagemQuarteioImpressora.h"
#include "devices/NumEdit.h"
#include "devices/SerialPort.h"
#include "returns/U_PesagemDesossaDetalheEstorno.h"
#include "returns/U_PesagemDesossaRetorno.h"
#include "returns/U_PesagemDesossaRetornoEstorno.h"
#include "database/RoundTrips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <chrono>

#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

void dizer(const QString &linha)
{
    std::fprintf(stdout, "%s\n", linha.toUtf8().constData());
    std::fflush(stdout);
}

void avisar(const QString &linha)
{
    std::fprintf(stderr, "shift-rehearsal: %s\n", linha.toUtf8().constData());
    std::fflush(stderr);
}

/// Runs the event loop until the condition holds or ms pass; true when it held.
/// Tried every `passo` ms: boxes are timed by the events themselves, so a
/// coarser check costs fifty stations less without making a box look slower.
bool esperar(const std::function<bool()> &condicao, int ms, int passo = 10)
{
    if (condicao())
        return true;
    QElapsedTimer relogio;
    relogio.start();
    QEventLoop laco;
    QTimer vigia;
    vigia.setInterval(passo);
    bool ok = false;
    QObject::connect(&vigia, &QTimer::timeout, &laco, [&] {
        if (condicao()) {
            ok = true;
            laco.quit();
        } else if (relogio.elapsed() >= ms) {
            laco.quit();
        }
    });
    vigia.start();
    laco.exec();
    return ok;
}

/// Runs the event loop for ms: fifty stations waiting for their next box must not
/// wake five hundred times a second each.
void pausar(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(std::max(0, ms), &laco, &QEventLoop::quit);
    laco.exec();
}

qint64 agoraNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// A box's time runs from the frame that settled its weight (the last the station
/// took from its network scale before it began confirming: whatever the frame rate
/// and however many equal readings the station wants) to its row committed with its
/// label; the screen made ready for the next box comes after, as on a real floor.
class RelogioBalanca : public QObject {
public:
    quint16 porta = 0;                 ///< the scale simulator's port
    std::function<bool()> aguardando;  ///< a box is awaited and not yet being confirmed
    qint64 ultimoNs = 0, gravadaNs = 0;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A socket's read notifier is a child of its socket engine, a child of the socket.
        if (e->type() == QEvent::SockAct && aguardando && o->parent())
            if (auto *s = qobject_cast<QTcpSocket *>(o->parent()->parent()); s && s->peerPort() == porta && aguardando())
                ultimoNs = agoraNs();
        return false;
    }
};

// ---- The script ------------------------------------------------------------------

struct Passo {
    enum Tipo {
        Ordem, Produto, Balanca, Caixa, Instavel, Abaixo, Acima, Pedido, Leitura, LeituraRecusada, Grupo,
        Pallet, Gancheira, PalletTendal, Estorno, Retorno, EstornoRetorno
    } tipo;
    QString valor;   ///< order id, product code, scale number or the label read
    double peso = 0; ///< gross kg
    int linha = 0;
    /// One box on the scale or from one label.
    bool ehCaixa() const { return tipo >= Caixa && tipo <= Grupo; }
    bool ehLeitura() const { return tipo >= Leitura && tipo <= Grupo; }
    bool temPeso() const { return (ehCaixa() && tipo != LeituraRecusada) || tipo == PalletTendal || tipo == Retorno; }
    bool usaLeitor() const { return ehLeitura() || tipo == Pallet || tipo == Gancheira || tipo == PalletTendal || tipo == Retorno; }
    /// Labels are read once, and what was fed, undone or returned is done once: later rounds weigh only.
    bool umaVez() const { return ehLeitura() || tipo >= Pallet; }
};

QString nomePasso(Passo::Tipo t)
{
    static const char *nomes[] = {"order", "product", "scale", "box", "unstable", "low", "high", "request", "read",
                                  "badread", "group", "pallet", "rack", "railpallet", "undo", "return", "unreturn"};
    return QString::fromLatin1(nomes[t]);
}

/// The label as the weighing row keeps it: a traceability label's band letter becomes its digit.
QString etiquetaGravada(const QString &codigo)
{
    QString e = codigo;
    if (e.size() == 16 && e.startsWith(QLatin1Char('R')) && (e[14] == QLatin1Char('A') || e[14] == QLatin1Char('B')))
        e[14] = e[14] == QLatin1Char('A') ? QLatin1Char('1') : QLatin1Char('2');
    return e;
}

bool lerRoteiro(const QString &arquivo, std::vector<Passo> &passos, QString &erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        erro = QStringLiteral("cannot read the script %1").arg(arquivo);
        return false;
    }
    QMap<QString, Passo::Tipo> tipos;
    for (int t = Passo::Ordem; t <= Passo::EstornoRetorno; ++t)
        tipos[nomePasso(Passo::Tipo(t))] = Passo::Tipo(t);
    int n = 0;
    for (const QString &bruta : QString::fromUtf8(f.readAll()).split('\n')) {
        ++n;
        const QString linha = bruta.section('#', 0, 0).trimmed();
        if (linha.isEmpty())
            continue;
        const QStringList p = linha.split(' ', Qt::SkipEmptyParts);
        const auto tipo = tipos.constFind(p.value(0).toLower());
        const auto palavras = [](Passo::Tipo t, qsizetype n) {
            switch (t) {
            case Passo::Leitura: case Passo::Grupo: case Passo::PalletTendal: case Passo::Retorno:
                return n == 3;
            case Passo::Estorno:
                return n == 1 || n == 2;
            case Passo::EstornoRetorno:
                return n == 1;
            default:
                return n == 2;
            }
        };
        if (tipo == tipos.constEnd() || !palavras(*tipo, p.size())) {
            erro = QStringLiteral("%1:%2: not a step: %3").arg(arquivo).arg(n).arg(linha);
            return false;
        }
        Passo s{*tipo, p.value(1), 0, n};
        if (s.temPeso()) {
            bool ok = false;
            s.peso = QString(p.last()).replace(',', '.').toDouble(&ok);
            if (!ok || !std::isfinite(s.peso) || s.peso < 0 || s.peso >= 1000) {
                erro = QStringLiteral("%1:%2: not a weight: %3").arg(arquivo).arg(n).arg(p.last());
                return false;
            }
        }
        passos.push_back(s);
    }
    if (std::none_of(passos.begin(), passos.end(), [](const Passo &s) { return s.tipo == Passo::Ordem; })) {
        erro = arquivo + QStringLiteral(": no order step");
        return false;
    }
    return true;
}

// ---- The database ----------------------------------------------------------------

/// A lot group's weight ($1: its label): its boxes in stock plus those weighed, but for
/// the lots in $2 (ids joined by ","): a return to the group's plan joins the group.
QString sqlPesoGrupo()
{
    return QStringLiteral(
        "SELECT to_char(COALESCE(sum(l.peso), 0), 'FM999990.000') FROM zelta_pcp.lote_entrada l"
        " JOIN zelta_ven.produto p ON p.sequencial_produto = l.sequencial_produto"
        " LEFT JOIN zelta_ven.item_recepcao_produto i ON i.id_item_recepcao_produto = l.id_item_recepcao_produto"
        " WHERE CASE WHEN left($1, 2) = 'OP' THEN l.id_tabela_pcp ELSE i.id_recepcao_produto END = substr($1, 3, 9)::bigint"
        "   AND ltrim(p.codigo_produto, '0') = ltrim(substr($1, 12, 8), '0') AND l.expedido = 0"
        "   AND NOT l.id_lote_entrada = ANY (string_to_array($2, ',')::numeric[])"
        "   AND (l.cancelado = 0 OR EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d"
        "                                  WHERE d.id_lote_entrada = l.id_lote_entrada))");
}

class Conexao {
public:
    explicit Conexao(const QString &conninfo) : c_(PQconnectdb(conninfo.toUtf8().constData())) {}
    ~Conexao() { PQfinish(c_); }
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;

    bool ok() const { return PQstatus(c_) == CONNECTION_OK; }
    QString erro() const { return QString::fromUtf8(PQerrorMessage(c_)).trimmed(); }
    PGconn *handle() const { return c_; }
    PGconn *solta()
    {
        PGconn *h = c_;
        c_ = nullptr;
        return h;
    }

    /// Runs one statement with text parameters; the rows as text, or an error.
    bool exec(const QString &sql, const QStringList &valores, std::vector<QStringList> *linhas, QString &erro)
    {
        std::vector<QByteArray> guarda;
        std::vector<const char *> p;
        for (const QString &v : valores) {
            guarda.push_back(v.toUtf8());
            p.push_back(guarda.back().constData());
        }
        PGresult *r = PQexecParams(c_, sql.toUtf8().constData(), int(p.size()), nullptr, p.data(), nullptr, nullptr, 0);
        const auto st = PQresultStatus(r);
        const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
        if (!ok)
            erro = QString::fromUtf8(PQresultErrorMessage(r)).trimmed() + QStringLiteral(" [") + sql.left(80) + ']';
        else if (linhas)
            for (int i = 0; i < PQntuples(r); ++i) {
                QStringList l;
                for (int j = 0; j < PQnfields(r); ++j)
                    l << QString::fromUtf8(PQgetvalue(r, i, j));
                linhas->push_back(l);
            }
        PQclear(r);
        return ok;
    }

private:
    PGconn *c_;
};

QString aspasConninfo(const QString &v)
{
    QString s = v;
    s.replace('\\', QStringLiteral("\\\\")).replace('\'', QStringLiteral("\\'"));
    return '\'' + s + '\'';
}

// ---- Simulators ------------------------------------------------------------------

/// A simulator process; its first line says where it listens.
class Simulador {
public:
    bool iniciar(const QString &programa, const QStringList &args, QString &erro)
    {
        p.setProgram(programa);
        p.setArguments(args);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start();
        if (!p.waitForStarted(5000)) {
            erro = programa + QStringLiteral(" did not start: ") + p.errorString();
            return false;
        }
        // Fifty stations starting on two cores: a simulator may take its time to say where it listens.
        if (!esperar([&] { return p.canReadLine() || p.state() == QProcess::NotRunning; }, 30000) || !p.canReadLine()) {
            erro = programa + QStringLiteral(" said nothing");
            return false;
        }
        primeira = QString::fromLocal8Bit(p.readLine()).trimmed();
        if (primeira.startsWith(QLatin1String("error"))) {
            erro = programa + QStringLiteral(": ") + primeira;
            return false;
        }
        return true;
    }
    ~Simulador()
    {
        if (p.state() != QProcess::NotRunning) {
            p.terminate();
            if (!p.waitForFinished(3000)) {
                p.kill();
                p.waitForFinished(2000);
            }
        }
    }
    void comando(const QString &linha) { p.write(linha.toUtf8() + '\n'); }
    int porta() const { return primeira.section(':', -1).toInt(); }
    QString tty() const { return primeira.section(' ', 1, 1); }

    QProcess p;
    QString primeira;
};

// ---- The run ---------------------------------------------------------------------

struct Janela {
    QString nome, texto;
    bool pergunta = false; ///< a question the operator answered "Sim"
    bool aviso = false;    ///< a notice the step expects (a reversal done)
};

struct Resultado {
    enum Tipo { Gravada, Recusada, Nada } tipo = Nada;
    double ms = 0;
};

struct CaixaEsperada {
    int linhaRoteiro = 0;
    double liquido = 0;
    QString etiqueta; ///< the label read for the box, as its weighing row keeps it
    bool impressa = true;  ///< the station prints its label (a pallet's boxes keep the labels they have)
    QString idLote;        ///< a stock box fed by a batch: consumed once
};

/// A box undone in the run: its rows are gone, its label (if one was printed) is set aside.
struct CaixaEstornada {
    int linhaRoteiro = 0;
    QString numero, peso, idLote;
    bool impressa = true;
};

/// A return weighed in the run: its new lot and the label it must have.
struct RetornoFeito {
    int linhaRoteiro = 0;
    QString numero, peso, idLote;
};

class Ensaio {
public:
    std::vector<Passo> passos;
    int caixasPedidas = 0;
    int intervalo = 30;
    QString estacao, ordem;
    Simulador *balancaRede = nullptr, *balancaSerial = nullptr, *leitor = nullptr;

    std::vector<Janela> janelas;      ///< every dialog shown, in order
    std::vector<QString> falhas;       ///< what did not go as the script says
    std::vector<CaixaEsperada> esperadas;
    std::vector<double> tempos;        ///< ms from a settled weight to its recorded box
    int caixasJogadas = 0, recusas = 0, instaveis = 0, leituras = 0;
    bool estacaoAberta = false, listaAberta = false;
    Simulador *balancaAtual = nullptr;
    RelogioBalanca relogioBalanca;

    // A station of a soak: it plays boxes at its pace until its time is up, and
    // plays again a box the station did not record because its session was lost.
    bool soak = false;
    qint64 duracaoMs = 0, intervaloCaixas = 0;
    QElapsedTimer relogioTurno;
    qint64 proximaCaixa = 0;
    qint64 faseMs = 0;                 ///< when this station's first box comes in its shift
    QString barreira;                  ///< the soak's folder: "NAME.ready" written, then "go" awaited
    std::function<void()> aoComecar;   ///< run when the shift starts
    int perdidas = 0;                            ///< good boxes never recorded
    std::vector<std::pair<QString, QString>> anuladas; ///< labels the station said to throw away: number, kg
    std::vector<qint64> gravadasEm;              ///< wall clock (ms) of each box seen recorded
    std::vector<double> temposQueda;             ///< ms of the boxes caught by a lost session
    std::function<int()> gravadasNoBanco;        ///< this station's weighings on the server, -1 unknown
    Conexao *banco = nullptr;                    ///< the rehearsal's own session on the copy
    QString ultimoAntes = QStringLiteral("0");   ///< the last weighing before the run
    const Passo *passoAtual = nullptr;           ///< the step a screen opened for
    bool responderSim = false;                   ///< the operator answers the next questions "Sim"
    std::vector<CaixaEstornada> estornadas;
    std::vector<RetornoFeito> retornos, retornosEstornados;
    QStringList lotes;                           ///< what each batch fed, for the summary
    int estornosF10 = 0, estornosEtiqueta = 0;
    int esperaDesfechoMs = 5000;                 ///< how long a box may take to be recorded or refused
    quint64 idasEVoltas = 0;                     ///< database round trips of the shift

    static bool avisoConexao(const QString &texto)
    {
        static const QRegularExpression re(
            QStringLiteral("conex[aã]o com o servidor|terminating connection|server closed the connection|"
                           "connection to server|no connection to the server|was lost"),
            QRegularExpression::CaseInsensitiveOption);
        return re.match(texto).hasMatch();
    }
    int avisosConexao() const
    {
        return int(std::count_if(janelas.begin(), janelas.end(), [](const Janela &j) { return avisoConexao(j.texto); }));
    }

    int responder(QDialog *d)
    {
        if (auto *lista = qobject_cast<TF_PesagemDesossa *>(d))
            return abrirEstacao(*lista);
        if (auto *t = qobject_cast<TF_PesagemDesossaDetalhe *>(d))
            return turno(*t);
        Janela j{d->objectName(), d->windowTitle()};
        if (auto *e = qobject_cast<TF_PesagemDesossaDetalheEstorno *>(d))
            return dialogoEstorno(*e);
        if (auto *r = qobject_cast<TF_PesagemDesossaRetorno *>(d))
            return telaRetorno(*r);
        if (auto *e = qobject_cast<TF_PesagemDesossaRetornoEstorno *>(d))
            return dialogoEstornoRetorno(*e);
        int resposta = QDialog::Rejected;
        if (auto *box = qobject_cast<QMessageBox *>(d)) {
            j.texto = box->text();
            j.pergunta = responderSim && (box->standardButtons() & QMessageBox::Yes);
            resposta = (box->standardButtons() & QMessageBox::Yes) ? (j.pergunta ? QMessageBox::Yes : QMessageBox::No)
                                                                   : QMessageBox::Ok;
        } else if (auto *m = qobject_cast<TCF_Mensagem *>(d)) {
            j.texto = m->pnlMsgLinhas->isVisible() ? m->lblPnlMsg->text() : m->Panel1->caption();
            resposta = mrOk;
        } else if (auto *m = qobject_cast<TCF_MensagemPadrao *>(d)) {
            j.texto = m->lblMsg->text();
            j.pergunta = responderSim && m->btnSim->isVisible();
            resposta = m->btnSim->isVisible() ? (j.pergunta ? mrYes : mrNo) : mrOk;
        } else if (auto *a = qobject_cast<TF_MensagensPesagemDesossa *>(d)) {
            // The weight alert: closed as the operator closes it (always a refusal).
            j.texto = a->Label1->text();
            a->B_Cancelar->click();
            resposta = QDialog::Rejected;
        } else if (auto *memo = d->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))) {
            j.texto = memo->toPlainText();
            resposta = mrOk;
        }
        janelas.push_back(j);
        return resposta;
    }

private:
    void falha(const QString &texto)
    {
        falhas.push_back(texto);
        avisar(texto);
    }

    int abrirEstacao(TF_PesagemDesossa &lista)
    {
        listaAberta = true;
        if (!lista.LocalizaOrdem(ordem.toLongLong())) {
            falha(QStringLiteral("order %1 is not in the list of the day").arg(ordem));
            return QDialog::Rejected;
        }
        if (!lista.btnIniciar->isEnabled()) {
            falha(QStringLiteral("\"I&niciar\" is disabled on order %1").arg(ordem));
            return QDialog::Rejected;
        }
        lista.btnIniciar->click();
        return QDialog::Accepted;
    }

    void abrirPesagem(TF_PesagemDesossaDetalhe &t)
    {
        if (t.pesagemFechada())
            t.SpeedButton10->click();
    }

    /// The weighing open and the last box gone from the scale: the next settled weight is a new box.
    bool rearmar(TF_PesagemDesossaDetalhe &t)
    {
        if (balancaAtual == balancaRede && t.pesagemFechada()) {
            // The last piece leaves the scale before the weighing opens again: opened on
            // it, the station would take it for a new box.
            balancaAtual->comando(QStringLiteral("weight 0 unstable"));
            pausar(intervalo * 5);
        }
        abrirPesagem(t);
        if (balancaAtual != balancaRede)
            return true;
        balancaAtual->comando(QStringLiteral("weight 0 unstable"));
        // The station has read the empty scale (a reading shows three decimals, a
        // cleared screen does not): no frame of the last box is still on its way.
        const QString vazia = RegrasPesagem::textoPeso(0);
        return esperar([&] { return t.Label8->text() == vazia && t.Nova_Pesagem && !t.confirmandoCaixa; },
                       std::max(10000, esperaDesfechoMs));
    }

    /// A box confirmed by itself is timed from the frame that settled its weight,
    /// not from the command that put the weight on the scale.
    void aguardarQuadro(TF_PesagemDesossaDetalhe &t, double numero)
    {
        relogioBalanca.ultimoNs = relogioBalanca.gravadaNs = 0;
        relogioBalanca.aguardando = [&t, numero] { return !t.confirmandoCaixa && t.numero_carcaca == numero; };
    }
    void desdeAssentado(Resultado &r)
    {
        relogioBalanca.aguardando = nullptr;
        const qint64 de = relogioBalanca.ultimoNs, ate = relogioBalanca.gravadaNs;
        if (r.tipo == Resultado::Gravada && de > 0 && ate >= de)
            r.ms = double(ate - de) / 1e6;
    }

    Resultado aguardarDesfecho(TF_PesagemDesossaDetalhe &t, double numero, size_t janelasAntes, int ms)
    {
        QElapsedTimer relogio;
        relogio.start();
        Resultado r;
        const bool veio = esperar([&] { return t.numero_carcaca != numero || janelas.size() > janelasAntes; }, ms);
        r.ms = double(relogio.nsecsElapsed()) / 1e6;
        if (veio)
            r.tipo = t.numero_carcaca != numero ? Resultado::Gravada : Resultado::Recusada;
        // Let the confirmation end (a request-protocol pause, the clean-up) before the next step.
        esperar([&] { return !t.confirmandoCaixa; }, 10000);
        if (r.tipo == Resultado::Recusada && t.numero_carcaca != numero)
            r.tipo = Resultado::Gravada;
        // Other stations number boxes of the same order, so after a refusal this
        // one shows a new number too: a dialog is what tells a refusal apart.
        if (soak && veio)
            r.tipo = janelas.size() > janelasAntes ? Resultado::Recusada : Resultado::Gravada;
        return r;
    }

    QString descreverJanelas(size_t desde) const
    {
        QStringList l;
        for (size_t i = desde; i < janelas.size(); ++i)
            l << janelas[i].texto.simplified();
        return l.isEmpty() ? QStringLiteral("no dialog") : l.join(QStringLiteral(" | "));
    }

    /// The operator changes the entry mode with the weighing closed.
    bool mudarModo(TF_PesagemDesossaDetalhe &t, int modo, const QString &onde)
    {
        if (t.formaEntrada() == modo)
            return true;
        static const char *nomes[] = {"Balança", "Manual", "Leitor", "Leitor e Balança"};
        const size_t antes = janelas.size();
        if (!t.pesagemFechada())
            t.SpeedButton10->click();
        // "Balança" closed the serial scanner and "Leitor e Balança" does not open it
        // again: the operator passes through "Leitor", which does.
        if (modo == 3 && !t.ComPortLeitor->Connected())
            t.rbFormaEntrada[2]->click();
        t.rbFormaEntrada[modo]->click();
        if (t.formaEntrada() != modo) {
            falha(onde + QStringLiteral(": the station did not take the \"%1\" mode (%2)")
                             .arg(QString::fromUtf8(nomes[modo]), descreverJanelas(antes)));
            return false;
        }
        balancaAtual = t.balancaSerial ? balancaSerial : t.ssClientBalanca ? balancaRede : nullptr;
        return true;
    }

    /// The scanner reads the label with the scale empty and the weighing closed, as a
    /// piece arrives: the label opens the weighing, or the station refuses it.
    bool lerEtiqueta(TF_PesagemDesossaDetalhe &t, const Passo &s, size_t armado)
    {
        ++leituras;
        if (balancaAtual == balancaRede)
            balancaAtual->comando(QStringLiteral("weight 0 unstable"));
        if (!t.pesagemFechada())
            t.SpeedButton10->click();
        leitor->comando(QStringLiteral("scan ") + s.valor);
        esperar([&] { return !t.pesagemFechada() || janelas.size() > armado; }, 5000);
        return janelas.size() == armado && !t.pesagemFechada();
    }

    /// Plays one box; true when the soak must play it again (the station said it was not recorded).
    bool caixa(TF_PesagemDesossaDetalhe &t, const Passo &s)
    {
        ++caixasJogadas;
        const size_t antes = janelas.size();
        const double numero = t.numero_carcaca;
        double liquido = std::round((s.peso - t.taraTotal()) * 1000) / 1000;
        const QString onde = QStringLiteral("line %1 (%2 %3)").arg(s.linha).arg(nomePasso(s.tipo), s.valor);
        // Labels are read in "Leitor e Balança", every other box is weighed in "Balança".
        if (!mudarModo(t, s.ehLeitura() ? 3 : 0, onde))
            return false;
        if (!balancaAtual) {
            falha(onde + QStringLiteral(": no scale selected"));
            return false;
        }
        if (!s.ehLeitura() && !rearmar(t)) {
            falha(onde + QStringLiteral(": the station never took the empty scale (") + descreverJanelas(antes) + ')');
            return false;
        }
        const size_t armado = janelas.size();
        QElapsedTimer relogio;
        relogio.start();
        Resultado r;
        if (s.ehLeitura()) {
            if (!lerEtiqueta(t, s, armado)) {
                r.tipo = janelas.size() > armado ? Resultado::Recusada : Resultado::Nada;
            } else {
                // The piece goes on the scale: its tares are those the label's product set.
                liquido = std::round((s.peso - t.taraTotal()) * 1000) / 1000;
                relogio.restart();
                aguardarQuadro(t, numero);
                balancaAtual->comando(QStringLiteral("weight %1 stable").arg(s.peso, 0, 'f', 3));
                if (!t.CheckBox1->isChecked() && esperar([&] { return t.B_Confirma->isEnabled(); }, 5000))
                    t.B_Confirma->click();
                r = aguardarDesfecho(t, numero, armado, esperaDesfechoMs);
                desdeAssentado(r);
            }
        } else if (s.tipo == Passo::Instavel) {
            balancaAtual->comando(QStringLiteral("weight %1 unstable").arg(s.peso, 0, 'f', 3));
            // Ten frames of a weight that never settles.
            pausar(intervalo * 10);
            r.tipo = t.numero_carcaca != numero ? Resultado::Gravada
                     : janelas.size() > armado  ? Resultado::Recusada
                                                : Resultado::Nada;
        } else if (s.tipo == Passo::Pedido) {
            balancaAtual->comando(QStringLiteral("weight %1 stable").arg(s.peso, 0, 'f', 3));
            pausar(50); // the simulator has the weight before it is asked
            balancaAtual->p.readAllStandardOutput();
            relogio.restart();
            t.B_Confirma->click();
            r = aguardarDesfecho(t, numero, armado, 10000);
            if (r.tipo == Resultado::Nada)
                falha(onde + (QString::fromLocal8Bit(balancaAtual->p.readAllStandardOutput()).contains(
                                  QLatin1String("request answered"))
                                  ? QStringLiteral(": the scale answered the request; the station recorded nothing")
                                  : QStringLiteral(": the scale was never asked for a reading")));
        } else if (t.CheckBox1->isChecked()) {
            aguardarQuadro(t, numero);
            balancaAtual->comando(QStringLiteral("weight %1 stable").arg(s.peso, 0, 'f', 3));
            r = aguardarDesfecho(t, numero, armado, esperaDesfechoMs);
            desdeAssentado(r);
        } else {
            // No automatic confirmation: F5 once the station says the box is ready.
            balancaAtual->comando(QStringLiteral("weight %1 stable").arg(s.peso, 0, 'f', 3));
            if (esperar([&] { return t.B_Confirma->isEnabled(); }, 5000))
                t.B_Confirma->click();
            r = aguardarDesfecho(t, numero, armado, esperaDesfechoMs);
        }
        const double ms = double(relogio.nsecsElapsed()) / 1e6;
        const Resultado::Tipo esperado =
            (s.tipo == Passo::Caixa || s.tipo == Passo::Pedido || s.tipo == Passo::Leitura || s.tipo == Passo::Grupo)
                ? Resultado::Gravada
            : s.tipo == Passo::Instavel                                                     ? Resultado::Nada
                                                                                            : Resultado::Recusada;
        if (soak) {
            bool queda = false, anular = false;
            bool gravada = false;
            // The station names the label to throw away: another station of the
            // order may have taken the number this one showed.
            static const QRegularExpression reDescarte(QStringLiteral("Descarte a etiqueta impressa da caixa (\\d+)"));
            double numeroAnulado = numero;
            for (size_t i = armado; i < janelas.size(); ++i)
                if (avisoConexao(janelas[i].texto)) {
                    queda = true;
                    anular = anular || janelas[i].texto.contains(QLatin1String("Descarte a etiqueta"));
                    if (const auto m = reDescarte.match(janelas[i].texto); m.hasMatch())
                        numeroAnulado = m.captured(1).toDouble();
                    gravada = gravada || janelas[i].texto.contains(QLatin1String("a caixa foi gravada"));
                }
            if (queda && !gravada && !anular && gravadasNoBanco
                && std::none_of(janelas.begin() + long(armado), janelas.end(),
                                [](const Janela &j) { return j.texto.contains(QLatin1String("NÃO foi gravada")); }))
                // Told by another screen than the recording: the server says whether the box stands.
                gravada = gravadasNoBanco() == int(esperadas.size()) + 1;
            if (anular)
                anuladas.push_back({QString::number(numeroAnulado, 'f', 0), QString::number(liquido, 'f', 3)});
            if (queda) {
                temposQueda.push_back(ms);
                if (gravada) {
                    gravadasEm.push_back(QDateTime::currentMSecsSinceEpoch());
                    esperadas.push_back({s.linha, liquido, QString(), true, QString()});
                    return false;
                }
                ++recusas;
                return esperado == Resultado::Gravada;
            }
        }
        if (r.tipo == Resultado::Gravada) {
            tempos.push_back(r.ms > 0 ? std::min(r.ms, ms) : ms);
            // What is taken from a lot group is recorded under a box the booking makes.
            esperadas.push_back({s.linha, liquido,
                                 s.tipo == Passo::Grupo ? QStringLiteral("@") + s.valor
                                 : s.ehLeitura()        ? etiquetaGravada(s.valor)
                                                        : QString(),
                                 true, QString()});
            gravadasEm.push_back(QDateTime::currentMSecsSinceEpoch());
        }
        if (r.tipo == Resultado::Recusada)
            ++recusas;
        if (s.tipo == Passo::Instavel && r.tipo == Resultado::Nada)
            ++instaveis;
        if (r.tipo != esperado) {
            static const char *nomes[] = {"a recorded box", "a refusal", "nothing"};
            falha(onde + QStringLiteral(": expected %1, got %2 (%3)")
                             .arg(nomes[esperado], nomes[r.tipo], descreverJanelas(armado)));
        }
        // A refused label brings its own message; otherwise a refusal of the weight
        // window is the only dialog a box may bring.
        if (s.tipo != Passo::LeituraRecusada)
            for (size_t i = armado; i < janelas.size(); ++i)
                if (!(esperado == Resultado::Recusada && janelas[i].texto.startsWith(QStringLiteral("Peso Inválido"))))
                    falha(onde + QStringLiteral(": dialog \"%1\"").arg(janelas[i].texto.simplified()));
        return false;
    }

    /// A box at the soak's pace, played again while the station says it was not recorded.
    void jogar(TF_PesagemDesossaDetalhe &t, const Passo &s)
    {
        if (!soak) {
            caixa(t, s);
            return;
        }
        const qint64 agora = relogioTurno.elapsed();
        if (proximaCaixa > agora)
            pausar(int(proximaCaixa - agora));
        proximaCaixa = std::max(proximaCaixa, agora) + intervaloCaixas;
        for (int vez = 0; caixa(t, s); ++vez) {
            if (vez == 20 || relogioTurno.elapsed() >= duracaoMs + 60000) {
                ++perdidas;
                falha(QStringLiteral("line %1: the station never recorded the box again after a lost session").arg(s.linha));
                return;
            }
            pausar(500);
        }
    }

    // ---- Batches, reversals and returns: the station as an operator drives it ----------

    std::vector<QStringList> consultar(const QString &sql, const QStringList &valores)
    {
        std::vector<QStringList> l;
        QString e;
        if (!banco || !banco->exec(sql, valores, &l, e)) {
            falha(QStringLiteral("reading the copy: ") + (banco ? e : QStringLiteral("no session")));
            l.clear();
        }
        return l;
    }

    /// The first value of the first row, empty when there is none.
    QString valor(const QString &sql, const QStringList &valores)
    {
        const auto l = consultar(sql, valores);
        return l.empty() || l[0].isEmpty() ? QString() : l[0][0];
    }

    /// This run's weighings, oldest first: id, number, kg, consumed box, label on the row.
    std::vector<QStringList> pesagensDoEnsaio(const QString &depoisDe)
    {
        return consultar(QStringLiteral("SELECT id_pesagem_desossa::text, numero::text, to_char(peso, 'FM99990.000'),"
                                        " COALESCE(id_lote_entrada::text, ''), COALESCE(etiqueta_rastreabilidade, '')"
                                        " FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa > $1::bigint"
                                        " ORDER BY id_pesagem_desossa"),
                         {depoisDe});
    }

    QString ultimaPesagem()
    {
        const auto l = consultar(QStringLiteral("SELECT COALESCE(max(id_pesagem_desossa), 0)::text FROM zelta_pec.pesagem_desossa"), {});
        return l.empty() ? QStringLiteral("0") : l[0][0];
    }

    /// The boxes in stock on a pallet ("P...") or hook rack ("G..."), not weighed: id, number, kg.
    std::vector<QStringList> caixasDaEtiqueta(const QString &etiqueta)
    {
        return consultar(QStringLiteral("SELECT id_lote_entrada::text, numero_caixa, to_char(peso, 'FM99990.000')"
                                        " FROM zelta_pcp.lote_entrada l WHERE l.cancelado = 0 AND l.expedido = 0"
                                        " AND CASE WHEN left($1, 1) = 'P' THEN l.id_pallet ELSE l.id_gancheira END"
                                        "     = NULLIF(btrim(substr($1, 2)), '')::numeric"
                                        " AND NOT EXISTS (SELECT 1 FROM zelta_pec.pesagem_desossa d"
                                        "                 WHERE d.id_lote_entrada = l.id_lote_entrada)"
                                        " ORDER BY l.id_lote_entrada"),
                         {etiqueta});
    }

    /// A key on the station, as the operator presses it.
    static void tecla(QWidget &janela, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QApplication::setActiveWindow(&janela);
        QWidget *alvo = QApplication::focusWidget();
        if (!alvo || alvo->window() != &janela) {
            janela.setFocus();
            alvo = QApplication::focusWidget();
        }
        if (!alvo || alvo->window() != &janela)
            alvo = &janela;
        QKeyEvent aperta(QEvent::KeyPress, tecla, mods), solta(QEvent::KeyRelease, tecla, mods);
        QCoreApplication::sendEvent(alvo, &aperta);
        QCoreApplication::sendEvent(alvo, &solta);
    }

    /// The dialogs since `desde` that are no answered question.
    QStringList recusasDesde(size_t desde) const
    {
        QStringList l;
        for (size_t i = desde; i < janelas.size(); ++i)
            if (!janelas[i].pergunta && !janelas[i].aviso)
                l << janelas[i].texto.simplified();
        return l;
    }

    /// The rows a batch made (after `antes`) are its boxes, each once with its weight and label;
    /// they join the expected boxes in the order they were recorded.
    void conferirLote(const Passo &s, const QString &onde, const std::vector<QStringList> &caixas, const QString &antes,
                      const std::vector<double> &pesos, bool impressa)
    {
        const std::vector<QStringList> novas = pesagensDoEnsaio(antes);
        QMap<QString, int> vistas;
        for (const QStringList &n : novas)
            vistas[n[3]] += 1;
        for (size_t i = 0; i < caixas.size(); ++i)
            if (vistas.value(caixas[i][0]) != 1)
                falha(onde + QStringLiteral(": box %1 recorded %2 times").arg(caixas[i][1]).arg(vistas.value(caixas[i][0])));
        if (novas.size() != caixas.size())
            falha(onde + QStringLiteral(": %1 weighings recorded for %2 boxes").arg(novas.size()).arg(caixas.size()));
        for (const QStringList &n : novas) {
            const auto c = std::find_if(caixas.begin(), caixas.end(), [&](const QStringList &x) { return x[0] == n[3]; });
            if (c == caixas.end()) {
                falha(onde + QStringLiteral(": weighing %1 is of no box of it").arg(n[1]));
                continue;
            }
            const double peso = pesos[size_t(c - caixas.begin())];
            if (n[4] != (*c)[1])
                falha(onde + QStringLiteral(": box %1 recorded with the label \"%2\"").arg((*c)[1], n[4]));
            esperadas.push_back({s.linha, peso, (*c)[1], impressa, (*c)[0]});
            gravadasEm.push_back(QDateTime::currentMSecsSinceEpoch());
        }
    }

    /// The boxes of a pallet or hook rack in stock, the station in `modo`; none when the step cannot be played.
    std::vector<QStringList> prepararLote(TF_PesagemDesossaDetalhe &t, const Passo &s, int modo, const QString &onde)
    {
        std::vector<QStringList> caixas = caixasDaEtiqueta(s.valor);
        if (caixas.empty())
            falha(onde + QStringLiteral(": no box of it is in stock"));
        else if (!mudarModo(t, modo, onde))
            caixas.clear();
        return caixas;
    }

    /// Every dialog since `desde` that is no answered question fails the step.
    void falharDialogos(const QString &onde, size_t desde)
    {
        for (const QString &r : recusasDesde(desde)) {
            ++recusas;
            falha(onde + QStringLiteral(": dialog \"%1\"").arg(r));
        }
    }

    /// "Leitor": a pallet or hook-rack label read by the scanner feeds every box of it.
    void lerLoteDeCaixas(TF_PesagemDesossaDetalhe &t, const Passo &s)
    {
        const bool pallet = s.tipo == Passo::Pallet;
        const QString onde = QStringLiteral("line %1 (%2 %3)").arg(s.linha).arg(nomePasso(s.tipo), s.valor);
        const std::vector<QStringList> caixas = prepararLote(t, s, 2, onde);
        if (caixas.empty())
            return;
        ++leituras;
        const QString antes = ultimaPesagem();
        const size_t armado = janelas.size();
        leitor->comando(QStringLiteral("scan ") + s.valor);
        const auto gravadas = [&] { return pesagensDoEnsaio(antes).size(); };
        esperar([&] { return janelas.size() > armado || gravadas() >= caixas.size(); }, std::max(20000, esperaDesfechoMs), 50);
        esperar([&] { return !t.processandoLeitura && !t.confirmandoCaixa && !t.batelada; }, 10000);
        falharDialogos(onde, armado);
        // A pallet's and a hook rack's boxes are recorded with the weight their labels carry.
        std::vector<double> pesos;
        for (const QStringList &c : caixas)
            pesos.push_back(c[2].toDouble());
        // A hook rack's boxes are confirmed one by one and labelled as boxes are; a
        // pallet's are recorded by the server in one go, with no label of their own.
        conferirLote(s, onde, caixas, antes, pesos, !pallet);
        if (pallet && valor(QStringLiteral("SELECT count(*) FROM zelta_pcp.pallet WHERE id_pallet = $1::numeric"
                                               " AND data_desmontagem IS NOT NULL"),
                                {s.valor.mid(1)})
                          != QLatin1String("1"))
            falha(onde + QStringLiteral(": the pallet was not dismounted"));
        lotes << QStringLiteral("%1 %2: %3 boxes").arg(pallet ? QStringLiteral("pallet") : QStringLiteral("hook rack"), s.valor)
                     .arg(caixas.size());
    }

    /// "Leitor e Balança": a rail pallet's label loads it, it goes on the scale once and
    /// its weight is shared over its boxes, each share proportional to the box, to the gram.
    void pesarPalletTendal(TF_PesagemDesossaDetalhe &t, const Passo &s)
    {
        const QString onde = QStringLiteral("line %1 (%2 %3)").arg(s.linha).arg(nomePasso(s.tipo), s.valor);
        const std::vector<QStringList> caixas = prepararLote(t, s, 3, onde);
        if (caixas.empty())
            return;
        const QString antes = ultimaPesagem();
        const size_t armado = janelas.size();
        if (!lerEtiqueta(t, s, armado) || !t.vLendoPalletTendal()) {
            ++recusas;
            falha(onde + QStringLiteral(": the rail pallet was not loaded (%1)").arg(descreverJanelas(armado)));
            return;
        }
        const double liquido = std::round((s.peso - t.taraTotal()) * 1000) / 1000;
        balancaAtual->comando(QStringLiteral("weight %1 stable").arg(s.peso, 0, 'f', 3));
        if (!t.CheckBox1->isChecked() && esperar([&] { return t.B_Confirma->isEnabled(); }, 5000))
            t.B_Confirma->click();
        esperar([&] { return janelas.size() > armado || pesagensDoEnsaio(antes).size() >= caixas.size(); },
                std::max(20000, esperaDesfechoMs), 50);
        esperar([&] { return !t.confirmandoCaixa && !t.batelada; }, 10000);
        falharDialogos(onde, armado);
        // Each box's share of the net weight: its part of the pallet, the last one taking the rounding.
        double total = 0;
        for (const QStringList &c : caixas)
            total += c[2].toDouble();
        std::vector<double> pesos;
        qint64 gramas = 0;
        const std::vector<QStringList> novas = pesagensDoEnsaio(antes);
        for (const QStringList &c : caixas) {
            const auto n = std::find_if(novas.begin(), novas.end(), [&](const QStringList &x) { return x[3] == c[0]; });
            const double parte = c[2].toDouble() / total * liquido;
            const double gravado = n == novas.end() ? 0 : (*n)[2].toDouble();
            if (n != novas.end() && std::fabs(gravado - parte) > 0.0005 * double(caixas.size()))
                falha(onde + QStringLiteral(": box %1 took %2 kg, its share is %3 kg").arg(c[1], (*n)[2]).arg(parte, 0, 'f', 3));
            pesos.push_back(gravado);
            gramas += std::llround(gravado * 1000);
        }
        if (gramas != std::llround(liquido * 1000))
            falha(onde + QStringLiteral(": the shares add up to %1 kg, the scale showed %2 kg net")
                             .arg(double(gramas) / 1000, 0, 'f', 3)
                             .arg(liquido, 0, 'f', 3));
        conferirLote(s, onde, caixas, antes, pesos, false);
        lotes << QStringLiteral("rail pallet %1: %2 boxes sharing %3 kg").arg(s.valor).arg(caixas.size()).arg(liquido, 0, 'f', 3);
    }

    /// F10 (the last weighing, answered "Sim") or Alt+F10 with a typed label: the box's
    /// rows go, its raw material is back in stock once; its label is set aside.
    void estornar(TF_PesagemDesossaDetalhe &t, const Passo &s)
    {
        const QString onde = QStringLiteral("line %1 (undo%2)").arg(s.linha).arg(s.valor.isEmpty() ? QString() : ' ' + s.valor);
        // The piece leaves the scale first: once its weighing is undone, a piece
        // still on the scale would be a new box.
        if (balancaAtual && !rearmar(t)) {
            falha(onde + QStringLiteral(": the station never took the empty scale"));
            return;
        }
        // What the operator means to undo: the order's last weighing, or those of the
        // label (a hook rack's label, every box of the rack).
        const QString rack = QStringLiteral(
            " OR EXISTS (SELECT 1 FROM zelta_pcp.lote_entrada a JOIN zelta_pcp.lote_entrada b ON b.id_gancheira = a.id_gancheira"
            "            WHERE a.id_lote_entrada = x.id_lote_entrada AND b.id_lote_entrada = p.id_lote_entrada)");
        const auto alvo = s.valor.isEmpty()
            ? consultar(QStringLiteral("WITH x AS (SELECT id_pesagem_desossa, id_lote_entrada FROM zelta_pec.pesagem_desossa"
                                       " WHERE id_ordem_producao = $1::bigint ORDER BY id_pesagem_desossa DESC LIMIT 1)"
                                       " SELECT p.id_pesagem_desossa::text FROM zelta_pec.pesagem_desossa p, x"
                                       " WHERE p.id_ordem_producao = $1::bigint AND (p.id_pesagem_desossa = x.id_pesagem_desossa")
                            + rack + QStringLiteral(") ORDER BY 1"),
                        {ordem})
            : consultar(QStringLiteral("SELECT p.id_pesagem_desossa::text FROM zelta_pec.pesagem_desossa p"
                                       " LEFT JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada"
                                       " WHERE p.id_ordem_producao = $1::bigint AND (p.etiqueta_rastreabilidade = $2"
                                       "   OR l.numero_caixa = $2 OR (left($3, 1) = 'G' AND l.id_gancheira ="
                                       "   NULLIF(btrim(substr($3, 2)), '')::numeric)) ORDER BY 1"),
                        {ordem, etiquetaGravada(s.valor), s.valor});
        if (alvo.empty()) {
            falha(onde + QStringLiteral(": nothing of the order to undo"));
            return;
        }
        const std::vector<QStringList> antes = pesagensDoEnsaio(ultimoAntes);
        // Each undone box's stock entries before, to see it come back once.
        const QString entradas = QStringLiteral(
            "SELECT count(*) FILTER (WHERE operacao = 'E')::text || '/' || count(*) FILTER (WHERE operacao = 'S')::text"
            " FROM zelta_ven.conta_corrente_produto WHERE id_lote_entrada = $1::numeric");
        QMap<QString, QString> entradasAntes;
        for (const QStringList &a : alvo)
            for (const QStringList &p : antes)
                if (p[0] == a[0] && !p[3].isEmpty())
                    entradasAntes[p[3]] = valor(entradas, {p[3]}).section('/', 0, 0);
        const size_t armado = janelas.size();
        responderSim = true;
        if (s.valor.isEmpty())
            tecla(t, Qt::Key_F10);
        else
            tecla(t, Qt::Key_F10, Qt::AltModifier);
        responderSim = false;
        const std::vector<QStringList> depois = pesagensDoEnsaio(ultimoAntes);
        falharDialogos(onde, armado);
        QStringList foram, esperado;
        for (const QStringList &a : alvo)
            esperado << a[0];
        for (const QStringList &p : antes)
            if (std::none_of(depois.begin(), depois.end(), [&](const QStringList &d) { return d[0] == p[0]; }))
                foram << p[0];
        if (foram != esperado) {
            falha(onde + QStringLiteral(": weighings %1 undone, %2 meant").arg(foram.join(','), esperado.join(',')));
            return;
        }
        if (antes.size() != esperadas.size()) {
            falha(onde + QStringLiteral(": %1 weighings before the undo, %2 boxes seen recorded").arg(antes.size()).arg(esperadas.size()));
            return;
        }
        for (size_t i = antes.size(); i-- > 0;) {
            if (!foram.contains(antes[i][0]))
                continue;
            if (std::fabs(antes[i][2].toDouble() - esperadas[i].liquido) > 0.0005)
                falha(onde + QStringLiteral(": box %1 of script line %2 undone: it was recorded with %3 kg, the scale showed %4 kg net")
                                 .arg(antes[i][1])
                                 .arg(esperadas[i].linhaRoteiro)
                                 .arg(antes[i][2])
                                 .arg(esperadas[i].liquido, 0, 'f', 3));
            estornadas.push_back({s.linha, antes[i][1], antes[i][2], antes[i][3], esperadas[i].impressa});
            esperadas.erase(esperadas.begin() + long(i));
            const QString &lote = antes[i][3];
            if (lote.isEmpty())
                continue;
            const QString agora = valor(entradas, {lote});
            const QString cancelado = valor(QStringLiteral("SELECT cancelado::text FROM zelta_pcp.lote_entrada"
                                                               " WHERE id_lote_entrada = $1::numeric"),
                                                {lote});
            if (cancelado != QLatin1String("0") || agora != entradasAntes.value(lote) + QStringLiteral("/0"))
                falha(onde + QStringLiteral(": box %1's raw material is not back in stock once (cancelled %2, entries/exits %3,"
                                            " %4 entries before)")
                                 .arg(antes[i][1], cancelado, agora, entradasAntes.value(lote)));
        }
        ++(s.valor.isEmpty() ? estornosF10 : estornosEtiqueta);
    }

    /// Alt+F10's dialog: the label typed by hand, then "<F5> &OK".
    int dialogoEstorno(TF_PesagemDesossaDetalheEstorno &e)
    {
        if (!passoAtual || passoAtual->tipo != Passo::Estorno || passoAtual->valor.isEmpty()) {
            falha(QStringLiteral("the label reversal opened outside an undo step"));
            return QDialog::Rejected;
        }
        QApplication::setActiveWindow(&e);
        e.chkManual->click();
        e.edtEtiqueta->setFocus();
        e.edtEtiqueta->setText(passoAtual->valor);
        // Leaving the field reads the label.
        e.edtEtiqueta->clearFocus();
        if (!e.SpeedButton2->isEnabled())
            e.edtEtiquetaExit();
        if (!e.SpeedButton2->isEnabled()) {
            falha(QStringLiteral("line %1: the label reversal did not take %2").arg(passoAtual->linha).arg(passoAtual->valor));
            e.SpeedButton1Click();
            return QDialog::Rejected;
        }
        e.SpeedButton2->click();
        return e.result();
    }

    /// "&Retornar Matéria-Prima": the label read by the scanner, the scale gives the weight,
    /// F5 confirms; a new lot with its own number and label.
    void retornar(TF_PesagemDesossaDetalhe &t, const Passo &s)
    {
        if (s.tipo == Passo::EstornoRetorno) {
            estornarRetorno(t, s);
            return;
        }
        const QString onde = QStringLiteral("line %1 (return %2)").arg(s.linha).arg(s.valor);
        if (!t.btnRetornarMateriaPrima->isVisible() || !t.btnRetornarMateriaPrima->isEnabled()) {
            falha(onde + QStringLiteral(": the station offers no return"));
            return;
        }
        if (!t.pesagemFechada())
            t.SpeedButton10->click();
        if (balancaAtual)
            balancaAtual->comando(QStringLiteral("weight 0 unstable"));
        const QString antes = valor(QStringLiteral("SELECT COALESCE(max(id_entrada_desossa_retorno), 0)::text"
                                                       " FROM zelta_pec.entrada_desossa_retorno"),
                                        {});
        const size_t armado = janelas.size();
        t.btnRetornarMateriaPrima->click();
        falharDialogos(onde, armado);
        const auto feitos = consultar(QStringLiteral("SELECT l.numero_caixa, to_char(l.peso, 'FM99990.000'), l.id_lote_entrada::text,"
                                                     " lido.numero_caixa FROM zelta_pec.entrada_desossa_retorno e"
                                                     " JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = e.id_lote_entrada_retorno"
                                                     " JOIN zelta_pcp.lote_entrada lido ON lido.id_lote_entrada = e.id_lote_entrada_lido"
                                                     " WHERE e.id_entrada_desossa_retorno > $1::bigint ORDER BY e.id_entrada_desossa_retorno"),
                                      {antes});
        if (feitos.size() != 1) {
            falha(onde + QStringLiteral(": %1 returns recorded").arg(feitos.size()));
            return;
        }
        const QStringList &f = feitos.front();
        if (std::fabs(f[1].toDouble() - retornoLiquido) > 0.0005)
            falha(onde + QStringLiteral(": new lot %1 of %2 kg, the scale showed %3 kg net").arg(f[0], f[1]).arg(retornoLiquido, 0, 'f', 3));
        if (etiquetaGravada(f[3]) != etiquetaGravada(s.valor))
            falha(onde + QStringLiteral(": returned from box %1").arg(f[3]));
        retornos.push_back({s.linha, f[0], f[1], f[2]});
    }

    double retornoLiquido = 0;

    /// The return screen's "Ctrl+F2-&E&storno": its dialog offers the last return, "<F5> &OK" takes
    /// it back; the lot it made is gone, its label set aside.
    void estornarRetorno(TF_PesagemDesossaDetalhe &t, const Passo &s)
    {
        const QString onde = QStringLiteral("line %1 (unreturn)").arg(s.linha);
        if (retornos.empty()) {
            falha(onde + QStringLiteral(": no return of the run to undo"));
            return;
        }
        if (!t.pesagemFechada())
            t.SpeedButton10->click();
        const size_t armado = janelas.size();
        t.btnRetornarMateriaPrima->click();
        bool avisado = false;
        for (size_t i = armado; i < janelas.size(); ++i)
            if (janelas[i].texto == QStringLiteral("Estorno realizado com sucesso!") && !avisado)
                janelas[i].aviso = avisado = true;
        falharDialogos(onde, armado);
        if (!avisado)
            falha(onde + QStringLiteral(": the station never said the return was undone"));
        const RetornoFeito r = retornos.back();
        if (valor(QStringLiteral("SELECT (SELECT count(*) FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = $1::numeric)"
                                 " + (SELECT count(*) FROM zelta_pec.entrada_desossa_retorno"
                                 "    WHERE id_lote_entrada_retorno = $1::numeric)"),
                  {r.idLote})
            != QLatin1String("0"))
            falha(onde + QStringLiteral(": returned lot %1 is still there").arg(r.numero));
        retornos.pop_back();
        retornosEstornados.push_back(r);
    }

    int dialogoEstornoRetorno(TF_PesagemDesossaRetornoEstorno &e)
    {
        if (!passoAtual || passoAtual->tipo != Passo::EstornoRetorno || retornos.empty()) {
            falha(QStringLiteral("the return reversal opened outside an unreturn step"));
            return mrCancel;
        }
        // The dialog offers the last return of the order, by its lot's number.
        if (e.edtEtiqueta->text().trimmed() != retornos.back().numero) {
            falha(QStringLiteral("line %1 (unreturn): the reversal offers %2, the last return made lot %3")
                      .arg(passoAtual->linha)
                      .arg(e.edtEtiqueta->text(), retornos.back().numero));
            return mrCancel;
        }
        e.SpeedButton2->click();
        return e.result();
    }

    int telaRetorno(TF_PesagemDesossaRetorno &r)
    {
        const Passo *s = passoAtual;
        if (s && s->tipo == Passo::EstornoRetorno) {
            QApplication::setActiveWindow(&r);
            tecla(r, Qt::Key_F2, Qt::ControlModifier);
            return mrOk;
        }
        if (!s || s->tipo != Passo::Retorno) {
            falha(QStringLiteral("the return screen opened outside a return step"));
            return mrCancel;
        }
        const QString onde = QStringLiteral("line %1 (return %2)").arg(s->linha).arg(s->valor);
        QApplication::setActiveWindow(&r);
        const size_t armado = janelas.size();
        r.btnAbrirPesagem->click();
        // The screen has the station's reader: the label is scanned.
        if (!r.chkManual->isChecked() && leitor)
            leitor->comando(QStringLiteral("scan ") + s->valor);
        else {
            r.edtManualID->setText(s->valor);
            r.edtManualIDExit();
        }
        if (!esperar([&] { return r.loteLido.has_value() || janelas.size() > armado; }, 5000) || !r.loteLido) {
            falha(onde + QStringLiteral(": the label was not taken (%1)").arg(descreverJanelas(armado)));
            return mrCancel;
        }
        retornoLiquido = std::round((s->peso - r.edtTara->Value()) * 1000) / 1000;
        balancaAtual->comando(QStringLiteral("weight %1 stable").arg(s->peso, 0, 'f', 3));
        if (!esperar([&] { return r.btnConfirma->isEnabled() || janelas.size() > armado; }, 5000)) {
            falha(onde + QStringLiteral(": the weight never settled on the return screen"));
            return mrCancel;
        }
        if (!r.lblMensagem->text().contains(QLatin1String("Gravada com Sucesso")) && r.btnConfirma->isEnabled())
            tecla(r, Qt::Key_F5);
        if (!esperar([&] { return r.lblMensagem->text().contains(QLatin1String("Gravada com Sucesso")) || janelas.size() > armado; }, 5000))
            falha(onde + QStringLiteral(": the return was not recorded (%1)").arg(descreverJanelas(armado)));
        // The scale empties before the station takes it back.
        balancaAtual->comando(QStringLiteral("weight 0 unstable"));
        return mrOk;
    }

    bool escolherBalanca(TF_PesagemDesossaDetalhe &t, const Passo &s)
    {
        const int i = s.valor.toInt() - 1;
        if (i < 0 || i >= t.cmbBalanca->count()) {
            falha(QStringLiteral("line %1: the station has no scale %2").arg(s.linha).arg(s.valor));
            return false;
        }
        t.cmbBalanca->setCurrentIndex(i);
        t.cmbBalancaClick();
        // The weighing is closed and opened again on the new scale (F1, F1).
        if (!t.pesagemFechada())
            t.SpeedButton10->click();
        t.SpeedButton10->click();
        balancaAtual = t.balancaSerial ? balancaSerial : t.ssClientBalanca ? balancaRede : nullptr;
        return true;
    }

    bool escolherProduto(TF_PesagemDesossaDetalhe &t, const Passo &s)
    {
        // An operator whose product entry met a server going away types it
        // again; the station reopens its session on the next statement.
        for (int tentativa = 0;; ++tentativa) {
            const size_t antes = janelas.size();
            if (tentativa > 0)
                t.v_erro = false;
            t.Edit3->setFocus();
            t.Edit3->setText(s.valor);
            t.Edit3Exit();
            if (janelas.size() == antes && !t.v_erro)
                return true;
            if (tentativa < 3 && sessaoCaiu(antes))
                continue;
            falha(QStringLiteral("line %1: product %2 refused (%3)").arg(s.linha).arg(s.valor, descreverJanelas(antes)));
            return false;
        }
    }

    bool sessaoCaiu(size_t desde) const
    {
        const QString texto = descreverJanelas(desde);
        return texto.contains(QLatin1String("connection"), Qt::CaseInsensitive)
            || texto.contains(QStringLiteral("conexão"), Qt::CaseInsensitive);
    }

    int turno(TF_PesagemDesossaDetalhe &t)
    {
        estacaoAberta = true;
        const size_t antes = janelas.size();
        // The operator picks "Balança" (orders with a slaughter date open in "Leitor").
        t.rbFormaEntrada[0]->click();
        if (t.formaEntrada() != 0) {
            falha(QStringLiteral("the station did not take the \"Balança\" mode (%1)").arg(descreverJanelas(antes)));
            return QDialog::Rejected;
        }
        balancaAtual = t.ssClientBalanca ? balancaRede : t.balancaSerial ? balancaSerial : nullptr;
        // Automatic confirmation where the station offers it to the operator.
        if (t.CheckBox1->isVisible() && !t.CheckBox1->isChecked())
            t.CheckBox1->click();
        const size_t inicio = janelas.size();
        if (inicio > antes)
            falha(QStringLiteral("opening the station: ") + descreverJanelas(antes));

        bool parar = false;
        if (soak && !barreira.isEmpty()) {
            // Every station up before any shift starts: the run measures a floor at
            // work, not fifty log-ins at once.
            QFile(QDir(barreira).filePath(estacao + QStringLiteral(".ready"))).open(QIODevice::WriteOnly);
            if (!esperar([&] { return QFile::exists(QDir(barreira).filePath(QStringLiteral("go"))); }, 600000, 50))
                falha(QStringLiteral("the soak never started"));
        }
        if (soak) {
            if (aoComecar)
                aoComecar();
            relogioTurno.start();
            proximaCaixa = faseMs;
        }
        QObject::connect(&t, &TF_PesagemDesossaDetalhe::caixaGravada, &t,
                         [this] { relogioBalanca.gravadaNs = agoraNs(); });
        const quint64 idasAntes = RoundTrips::count();
        for (size_t volta = 0; !parar; ++volta) {
            const int jogadasAntes = caixasJogadas;
            for (const Passo &s : passos) {
                if ((caixasPedidas > 0 && caixasJogadas >= caixasPedidas) || (soak && relogioTurno.elapsed() >= duracaoMs)) {
                    parar = true;
                    break;
                }
                switch (s.tipo) {
                case Passo::Ordem:
                    break;
                case Passo::Produto:
                    parar = !escolherProduto(t, s);
                    break;
                case Passo::Balanca:
                    parar = !escolherBalanca(t, s);
                    break;
                default:
                    // A label is read once: later rounds of a long run weigh only.
                    if (s.umaVez() && volta > 0)
                        break;
                    passoAtual = &s;
                    if (s.tipo == Passo::Pallet || s.tipo == Passo::Gancheira)
                        lerLoteDeCaixas(t, s);
                    else if (s.tipo == Passo::PalletTendal)
                        pesarPalletTendal(t, s);
                    else if (s.tipo == Passo::Estorno)
                        estornar(t, s);
                    else if (s.tipo == Passo::Retorno || s.tipo == Passo::EstornoRetorno)
                        retornar(t, s);
                    else
                        jogar(t, s);
                    passoAtual = nullptr;
                }
                if (parar)
                    break;
                if (caixasJogadas > 0 && caixasJogadas % 100 == 0 && s.ehCaixa())
                    avisar(QStringLiteral("%1 boxes played").arg(caixasJogadas));
            }
            if ((caixasPedidas <= 0 && !soak) || caixasJogadas == jogadasAntes)
                parar = true;
        }
        if (soak && !barreira.isEmpty()) {
            // No station closes its screen (the order list read again, the checks)
            // while another still plays its last box.
            QFile(QDir(barreira).filePath(estacao + QStringLiteral(".done"))).open(QIODevice::WriteOnly);
            esperar([&] { return QFile::exists(QDir(barreira).filePath(QStringLiteral("end"))); }, 120000, 50);
        }
        if (!t.pesagemFechada())
            t.SpeedButton10->click();
        idasEVoltas = RoundTrips::count() - idasAntes;
        return QDialog::Accepted;
    }
};

double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = size_t(std::ceil(p * double(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

bool copiarPlanta(Conexao &manutencao, const QString &copia, const QString &planta, QString &erro)
{
    bool copiada = false;
    for (int tentativa = 0; tentativa < 10 && !copiada; ++tentativa) {
        erro.clear();
        copiada = manutencao.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(copia, planta), {}, nullptr, erro);
        if (!copiada && erro.contains(QLatin1String("being accessed")))
            pausar(1000); // someone is on the plant: try again shortly
        else if (!copiada)
            break;
    }
    if (!copiada)
        erro = "cannot copy the plant " + planta + ": " + erro;
    return copiada;
}

// A connection of its own: a soak may have restarted the server since the copy was made.
struct RemoveCopia {
    QString nome;
    bool manter;
    ~RemoveCopia()
    {
        QString e;
        if (manter)
            return;
        Conexao m(QStringLiteral("dbname=postgres"));
        m.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome), {}, nullptr, e);
    }
};

// A soak station's figures for the coordinator, one item a line.
bool escreverRelatorio(const Ensaio &e, const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        avisar("cannot write the report " + arquivo);
        return false;
    }
    QTextStream o(&f);
    o << "played " << e.caixasJogadas << "\nlost " << e.perdidas << "\nnotices " << e.avisosConexao() << "\nrt "
      << e.idasEVoltas << '\n';
    for (double t : e.tempos)
        o << "t " << QString::number(t, 'f', 3) << '\n';
    for (double t : e.temposQueda)
        o << "q " << QString::number(t, 'f', 3) << '\n';
    for (const CaixaEsperada &c : e.esperadas)
        o << "e " << QString::number(c.liquido, 'f', 3) << '\n';
    for (qint64 g : e.gravadasEm)
        o << "g " << g << '\n';
    for (const auto &[numero, peso] : e.anuladas)
        o << "v " << numero << ' ' << peso << '\n';
    for (const Janela &j : e.janelas)
        o << "r " << j.texto.simplified() << '\n';
    for (const QString &falha : e.falhas)
        o << "f " << falha.simplified() << '\n';
    return true;
}

int coordenar(const QCommandLineParser &cli);

} // namespace

namespace {
QtMessageHandler g_mensagensQt = nullptr;

/// The headless platform says for every window sized that it keeps no size
/// hints; it has no screen to keep them for, and the summary must stand alone.
void mensagemQt(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (texto == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (g_mensagensQt)
        g_mensagensQt(tipo, contexto, texto);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_mensagensQt = qInstallMessageHandler(mensagemQt);
    QApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription("A headless shift of the weighing station on a copy of a plant database.");
    cli.addHelpOption();
    cli.addOptions({
        {"script", "Script of boxes.", "file"},
        {"boxes", "Play the script's boxes over and over until N boxes (0: once).", "n", "0"},
        {"plant", "Plant database to copy.", "db", "entrada_demo"},
        {"station", "Station name (ClientName).", "name", "ESTACAO01"},
        {"user", "Plant user of the module's session.", "user", "operador"},
        {"password", "Its password (default: PLANT_PASSWORD, else the user name, as on the demo plant).", "pw"},
        {"rate", "Milliseconds between the table scale's frames.", "ms", "30"},
        {"scale-sim", "scale-sim program.", "path", QStringLiteral(SCALE_SIM_PATH)},
        {"printer-sink", "printer-sink program.", "path", QStringLiteral(PRINTER_SINK_PATH)},
        {"scanner-sim", "scanner-sim program (for scripts that read labels).", "path", QStringLiteral(SCANNER_SIM_PATH)},
        {"jobs", "Folder for the printed jobs (default: a temporary one).", "dir"},
        {"keep", "Keep the copied database and the jobs."},
        {"stations", "Soak: N stations, each its own process with its own session, scales and printer.", "n", "0"},
        {"orders", "Soak: the stations spread over K orders (copies of the script's order).", "k", "1"},
        {"minutes", "Soak: how long every station weighs.", "m", "10"},
        {"box-every", "Soak: one box per station every MS milliseconds.", "ms", "3000"},
        {"restart-at", "Soak: restart the server (pg_ctl restart -m fast) SECONDS into the run.", "seconds", "0"},
        {"pgdata", "Soak: data folder of the server to restart (default: PGDATA).", "dir"},
        {"p99-max", "Soak: fail when the per-box p99 exceeds MS (0: reported only).", "ms", "0"},
        {"failover-at", "Soak: stop the primary (--pgdata) SECONDS into the run and promote its standby (--promote).",
         "seconds", "0"},
        {"promote", "Soak: data folder of the standby promoted at --failover-at.", "dir"},
        {"stall-printer", "Soak: the first station's label printer stops taking jobs SECONDS into the run.", "seconds", "0"},
        {"stall-for", "Soak: for how long that printer takes no job.", "seconds", "30"},
        {"child-of", "Internal: a soak station on the given plant copy.", "db"},
        {"order", "Internal: the order this station weighs.", "id"},
        {"report", "Internal: where this station writes its figures.", "file"},
        {"barrier", "Internal: the folder where this station says it is ready and waits for the start.", "dir"},
        {"phase", "Internal: milliseconds into the shift of this station's first box.", "ms", "0"},
    });
    cli.process(app);
    if (!cli.isSet("script")) {
        avisar("--script is required");
        return 2;
    }
    if (cli.value("stations").toInt() > 0)
        return coordenar(cli);
    const bool filho = cli.isSet("child-of");

    Ensaio ensaio;
    QString erro;
    if (!lerRoteiro(cli.value("script"), ensaio.passos, erro)) {
        avisar(erro);
        return 2;
    }
    for (const Passo &s : ensaio.passos)
        if (s.tipo == Passo::Ordem)
            ensaio.ordem = s.valor;
    ensaio.caixasPedidas = cli.value("boxes").toInt();
    ensaio.intervalo = std::max(5, cli.value("rate").toInt());
    ensaio.estacao = cli.value("station").toUpper();
    if (filho) {
        ensaio.soak = true;
        ensaio.ordem = cli.value("order");
        ensaio.duracaoMs = qint64(cli.value("minutes").toDouble() * 60000);
        ensaio.intervaloCaixas = std::max(0, cli.value("box-every").toInt());
        ensaio.barreira = cli.value("barrier");
        ensaio.faseMs = std::max(0, cli.value("phase").toInt());
        // Many stations on a small machine: a box may take seconds, and a slow box is not a lost one.
        ensaio.esperaDesfechoMs = 20000;
    }
    const QString usuario = cli.value("user");
    QString senha = cli.isSet("password") ? cli.value("password") : qEnvironmentVariable("PLANT_PASSWORD");
    if (senha.isEmpty())
        senha = usuario;

    // ---- The plant copy -----------------------------------------------------------
    const QString copia = filho ? cli.value("child-of") : QStringLiteral("entrada_ensaio_%1").arg(::getpid());
    Conexao manutencao(QStringLiteral("dbname=postgres"));
    if (!manutencao.ok()) {
        avisar("cannot reach the server: " + manutencao.erro());
        return 3;
    }
    if (!filho && !copiarPlanta(manutencao, copia, cli.value("plant"), erro)) {
        avisar(erro);
        return 3;
    }
    RemoveCopia remove{copia, cli.isSet("keep") || filho};

    // ---- Simulators ---------------------------------------------------------------
    std::unique_ptr<QTemporaryDir> temp = std::make_unique<QTemporaryDir>();
    temp->setAutoRemove(!cli.isSet("keep"));
    const QString pastaJobs = cli.isSet("jobs") ? cli.value("jobs") : temp->filePath("jobs");
    QDir().mkpath(pastaJobs);
    if (!QDir(pastaJobs).entryList(QDir::Files).isEmpty()) {
        avisar("the jobs folder is not empty: " + pastaJobs);
        return 2;
    }
    Simulador impressora, rede, serial;
    if (!impressora.iniciar(cli.value("printer-sink"), {"--port", "0", "--dir", pastaJobs}, erro)
        || !rede.iniciar(cli.value("scale-sim"),
                         {"--tcp-server", "0", "--quiet", "--start", "2", "--end", "3", "--stab-pos", "2", "--weight-pos", "3",
                          "--weight-len", "6", "--decimals", "3", "--stable-char", "E", "--unstable-char", "I", "--rate",
                          QString::number(ensaio.intervalo), "--weight", "0"},
                         erro)
        || !serial.iniciar(cli.value("scale-sim"),
                           {"--pty", "--model", "TOLEDO", "--rate", "0", "--request", "5", "--weight", "0"}, erro)) {
        avisar(erro);
        return 3;
    }
    ensaio.balancaRede = &rede;
    ensaio.relogioBalanca.porta = quint16(rede.porta());
    app.installEventFilter(&ensaio.relogioBalanca);
    ensaio.balancaSerial = &serial;
    // A printer that stops taking jobs for a while (paper out, head open): the sink
    // is paused, so connections and bytes wait in the kernel until it goes on.
    const int pararImpressoraEm = cli.value("stall-printer").toInt(), pararPor = cli.value("stall-for").toInt();
    if (filho && pararImpressoraEm > 0 && pararPor > 0) {
        const qint64 pid = impressora.p.processId();
        ensaio.aoComecar = [=] {
            QTimer::singleShot(pararImpressoraEm * 1000, [pid] {
                avisar("the label printer stops taking jobs");
                ::kill(pid_t(pid), SIGSTOP);
            });
            QTimer::singleShot((pararImpressoraEm + pararPor) * 1000, [pid] {
                ::kill(pid_t(pid), SIGCONT);
                avisar("the label printer takes jobs again");
            });
        };
        // A box waits for the printer's limits before it is recorded or refused.
        ensaio.esperaDesfechoMs = 30000;
    }
    const bool leLabels = std::any_of(ensaio.passos.begin(), ensaio.passos.end(), [](const Passo &s) { return s.usaLeitor(); });
    Simulador scanner;
    if (leLabels) {
        if (!scanner.iniciar(cli.value("scanner-sim"), {}, erro)) {
            avisar(erro);
            return 3;
        }
        ensaio.leitor = &scanner;
    }

    // ---- The station on the copy: its scales, its printer, a label per box ----------
    // Room on the order for every box the run may weigh, at up to 1,000 kg each.
    int caixasRoteiro = 0;
    for (const Passo &s : ensaio.passos)
        caixasRoteiro += s.ehCaixa() ? 1 : s.tipo == Passo::Pallet || s.tipo == Passo::Gancheira || s.tipo == Passo::PalletTendal ? 10 : 0;
    const double quantidadeOrdem = 1000.0 * std::max(ensaio.caixasPedidas, caixasRoteiro);
    {
        Conexao adm(QStringLiteral("dbname=") + aspasConninfo(copia));
        if (!adm.ok()) {
            avisar("cannot reach the copy: " + adm.erro());
            return 3;
        }
        const QString itens = QStringLiteral("id_parametro_balanca IN (SELECT id_parametro_balanca FROM zelta_pcp.parametro_balanca"
                                             " WHERE upper(estacao) = $1)");
        const std::vector<std::pair<QString, QStringList>> preparo = {
            // The station's own label printer is our sink; the printer window stays at
            // the plant's default ("PRN"), as an operator leaves it.
            {"UPDATE zelta_pcp.parametro_balanca SET porta_impressora_1 = $2 WHERE upper(estacao) = $1",
             {ensaio.estacao, QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.porta())}},
            // The table scale (network) plays on our simulator's port.
            {"UPDATE zelta_pcp.parametro_balanca_item SET ip = '127.0.0.1', ip_porta = $2::int WHERE comunicacao = 'I' AND "
                 + itens,
             {ensaio.estacao, QString::number(rede.porta())}},
            // The floor scale (serial) on our pseudo-terminal, reading on request (character 5).
            {"UPDATE zelta_pcp.parametro_balanca_item SET porta = $2, protocolo_captura_peso = 1, comando_leitura_balanca = 5"
             " WHERE comunicacao = 'S' AND " + itens,
             {ensaio.estacao, serial.tty()}},
            {"UPDATE zelta_pcp.parametro_balanca SET porta = $2 WHERE upper(estacao) = $1", {ensaio.estacao, serial.tty()}},
            // Labels are read by a serial scanner on our pseudo-terminal, each code ended by CR.
            {"UPDATE zelta_pcp.parametro_balanca SET porta_leitor = $2, tipo_leitor = 'S', string_inicio_leitor = NULL,"
             " string_fim_leitor = E'\\r' WHERE upper(estacao) = $1 AND $2 <> ''",
             {ensaio.estacao, leLabels ? scanner.tty() : QString()}},
            // The plan holds the whole run.
            {"UPDATE zelta_pcp.ordem_producao SET quantidade = GREATEST(quantidade, $2::numeric) WHERE id_ordem_producao ="
             " $1::bigint AND NOT $3::boolean",
             {ensaio.ordem, QString::number(quantidadeOrdem, 'f', 0), filho ? "true" : "false"}},
        };
        for (const auto &[sql, valores] : preparo)
            if (!adm.exec(sql, valores, nullptr, erro)) {
                avisar("preparing the copy: " + erro);
                return 3;
            }
    }
    QDir().mkpath(temp->filePath("station"));
    qputenv("ENTRADA_STATION_DIR", temp->filePath("station").toLocal8Bit());
    qputenv("ClientName", ensaio.estacao.toLocal8Bit());

    // ---- The module, as a host runs it ----------------------------------------------
    Conexao plantaAdm(QStringLiteral("dbname=") + aspasConninfo(copia));
    std::vector<QStringList> linhas;
    if (!plantaAdm.ok()
        || !plantaAdm.exec(QStringLiteral("SELECT COALESCE(max(id_pesagem_desossa), 0) FROM zelta_pec.pesagem_desossa"), {},
                           &linhas, erro)) {
        avisar("cannot read the copy: " + (plantaAdm.ok() ? erro : plantaAdm.erro()));
        return 3;
    }
    const QString ultimoAntes = linhas.at(0).at(0);
    ensaio.ultimoAntes = ultimoAntes;
    ensaio.banco = &plantaAdm;
    // What each lot group read in the script holds: after the run, what is left
    // in stock plus what was weighed from it must be the same, to the gram.
    QMap<QString, QString> gruposAntes;
    for (const Passo &s : ensaio.passos)
        if (s.tipo == Passo::Grupo && !gruposAntes.contains(s.valor)) {
            std::vector<QStringList> peso;
            if (!plantaAdm.exec(sqlPesoGrupo(), {s.valor, QString()}, &peso, erro)) {
                avisar("reading a lot group: " + erro);
                return 3;
            }
            gruposAntes[s.valor] = peso.at(0).at(0);
        }
    if (filho)
        ensaio.gravadasNoBanco = [&plantaAdm, &ensaio, ultimoAntes] {
            // Our own session went with the server's restart as well: opened again
            // until the server is back (it may still be starting).
            for (int vez = 0; vez < 120; ++vez) {
                if (vez > 0)
                    pausar(250);
                std::vector<QStringList> l;
                QString e;
                if (plantaAdm.exec(QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE"
                                                  " id_pesagem_desossa > $1::bigint AND nome_terminal = $2"),
                                   {ultimoAntes, ensaio.estacao}, &l, e))
                    return l.at(0).at(0).toInt();
                PQreset(plantaAdm.handle());
            }
            return -1;
        };

    auto sessao = std::make_unique<Conexao>(QStringLiteral("dbname=%1 user=%2 password=%3")
                                                .arg(aspasConninfo(copia), aspasConninfo(usuario), aspasConninfo(senha)));
    if (!sessao->ok()) {
        avisar("the plant user cannot log in: " + sessao->erro());
        return 3;
    }
    {
        int ordem = 1;
        const std::vector<std::pair<QString, QString>> parametros = {
            {"LANGUAGE", "1"}, {"DEFAULT COMPANY", "1"}, {"dbname", copia}, {"user", usuario}};
        for (const auto &[nome, valor] : parametros)
            if (!sessao->exec(QStringLiteral("INSERT INTO zelta.zelta_session (name, c_value, n_value) VALUES ($1, $2, $3)"),
                              {"*BDE*" + nome, valor, QString::number(ordem++)}, nullptr, erro)) {
                avisar("session parameters: " + erro);
                return 3;
            }
        // The module's own connections (label workers) log in as the plant user too.
        qputenv("PGPASSWORD", senha.toUtf8());
    }

    setModalResponder([&](QDialog *d) { return ensaio.responder(d); });
    QElapsedTimer duracao;
    duracao.start();
    DBSync(nullptr, sessao->handle(), nullptr);
    if (*LastError()) {
        avisar(QStringLiteral("DBSync: ") + QString::fromUtf8(LastError()));
        return 3;
    }
    Ex_F_PesagemDesossa(nullptr, 1);
    const QString erroModulo = QString::fromUtf8(LastError());
    LibExit();
    setModalResponder({});
    const double segundos = double(duracao.elapsed()) / 1000;
    if (!erroModulo.isEmpty())
        ensaio.falhas.push_back("the module: " + erroModulo);
    if (!ensaio.listaAberta)
        ensaio.falhas.push_back(QStringLiteral("the order list never opened"));
    else if (!ensaio.estacaoAberta)
        ensaio.falhas.push_back(QStringLiteral("the station never opened"));
    if (filho) {
        // The sink writes a job when its connection ends: every label is on disk once it stops.
        impressora.p.terminate();
        impressora.p.waitForFinished(5000);
        return escreverRelatorio(ensaio, cli.value("report")) ? (ensaio.falhas.empty() ? 0 : 1) : 3;
    }

    // ---- The checks ----------------------------------------------------------------
    linhas.clear();
    if (!plantaAdm.exec(QStringLiteral("SELECT numero, to_char(peso, 'FM99990.000'), id_pesagem_desossa,"
                                       " COALESCE(etiqueta_rastreabilidade, ''), COALESCE(id_lote_entrada::text, '') FROM"
                                       " zelta_pec.pesagem_desossa WHERE id_pesagem_desossa > $1::bigint"
                                       " ORDER BY id_pesagem_desossa"),
                        {ultimoAntes}, &linhas, erro)) {
        avisar("reading the weighings: " + erro);
        return 3;
    }
    const std::vector<QStringList> gravadas = linhas;
    if (gravadas.size() != ensaio.esperadas.size())
        ensaio.falhas.push_back(QStringLiteral("%1 weighings recorded, %2 boxes seen recorded on the station")
                                    .arg(gravadas.size())
                                    .arg(ensaio.esperadas.size()));
    for (size_t i = 0; i < std::min(gravadas.size(), ensaio.esperadas.size()); ++i) {
        const double peso = gravadas[i][1].toDouble();
        if (std::fabs(peso - ensaio.esperadas[i].liquido) > 0.0005)
            ensaio.falhas.push_back(QStringLiteral("box of script line %1: recorded %2 kg, the scale showed %3 kg net")
                                        .arg(ensaio.esperadas[i].linhaRoteiro)
                                        .arg(gravadas[i][1])
                                        .arg(ensaio.esperadas[i].liquido, 0, 'f', 3));
        if (ensaio.esperadas[i].etiqueta.startsWith(QLatin1Char('@'))) {
            std::vector<QStringList> caixa;
            if (!plantaAdm.exec(QStringLiteral("SELECT count(*) FROM zelta_pec.pesagem_desossa p"
                                               " JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada"
                                               " WHERE p.id_pesagem_desossa = $1::bigint AND l.numero_caixa = p.etiqueta_rastreabilidade"
                                               " AND l.peso = p.peso AND l.id_tabela_pcp = substr($2, 3, 9)::bigint"),
                                {gravadas[i][2], ensaio.esperadas[i].etiqueta.mid(1)}, &caixa, erro)
                || caixa.at(0).at(0) != QLatin1String("1"))
                ensaio.falhas.push_back(QStringLiteral("box of script line %1: label \"%2\" on its row is no box of group %3 of its weight")
                                            .arg(ensaio.esperadas[i].linhaRoteiro)
                                            .arg(gravadas[i][3], ensaio.esperadas[i].etiqueta.mid(1)));
        } else if (gravadas[i][3] != ensaio.esperadas[i].etiqueta)
            ensaio.falhas.push_back(QStringLiteral("box of script line %1: label \"%2\" on its row, \"%3\" read")
                                        .arg(ensaio.esperadas[i].linhaRoteiro)
                                        .arg(gravadas[i][3], ensaio.esperadas[i].etiqueta));
    }

    for (auto g = gruposAntes.cbegin(); g != gruposAntes.cend(); ++g) {
        std::vector<QStringList> peso;
        QStringList retornados;
        for (const RetornoFeito &r : ensaio.retornos)
            retornados << r.idLote;
        if (!plantaAdm.exec(sqlPesoGrupo(), {g.key(), retornados.join(',')}, &peso, erro)) {
            avisar("reading a lot group: " + erro);
            return 3;
        }
        if (peso.at(0).at(0) != g.value())
            ensaio.falhas.push_back(QStringLiteral("lot group %1 held %2 kg before the run and %3 kg after it")
                                        .arg(g.key(), g.value(), peso.at(0).at(0)));
    }

    // Stock: every box a batch fed left the stock once; every box undone is back and
    // has not left again (unless a later step weighed it anew).
    const QString estoque = QStringLiteral(
        "SELECT cancelado::text || '/' || (SELECT count(*) FROM zelta_ven.conta_corrente_produto c"
        " WHERE c.id_lote_entrada = l.id_lote_entrada AND c.operacao = 'S')::text FROM zelta_pcp.lote_entrada l"
        " WHERE l.id_lote_entrada = $1::numeric");
    QStringList lotesGravados;
    for (size_t i = 0; i < std::min(gravadas.size(), ensaio.esperadas.size()); ++i) {
        const CaixaEsperada &e = ensaio.esperadas[i];
        lotesGravados << gravadas[i][4];
        if (e.idLote.isEmpty())
            continue;
        std::vector<QStringList> l;
        if (!plantaAdm.exec(estoque, {e.idLote}, &l, erro) || l.empty() || l[0][0] != QLatin1String("1/1"))
            ensaio.falhas.push_back(QStringLiteral("box %1 of script line %2: consumed/exits %3, expected once (1/1)")
                                        .arg(e.etiqueta).arg(e.linhaRoteiro).arg(l.empty() ? erro : l[0][0]));
    }
    for (const CaixaEstornada &e : ensaio.estornadas) {
        if (e.idLote.isEmpty() || lotesGravados.contains(e.idLote))
            continue;
        std::vector<QStringList> l;
        if (!plantaAdm.exec(estoque, {e.idLote}, &l, erro) || l.empty() || l[0][0] != QLatin1String("0/0"))
            ensaio.falhas.push_back(QStringLiteral("box %1 undone at script line %2: consumed/exits %3, expected back in stock (0/0)")
                                        .arg(e.numero).arg(e.linhaRoteiro).arg(l.empty() ? erro : l[0][0]));
    }

    // Labels: the sink writes a job when its connection ends.
    impressora.p.terminate();
    impressora.p.waitForFinished(5000);
    static const QRegularExpression reCaixa(QStringLiteral("\\^FDCaixa (\\d+)\\^FS")),
        rePeso(QStringLiteral("\\^FDPeso ([0-9.]*[0-9]+,[0-9]{3}) kg\\^FS")),
        // A returned lot's box label: its weight and its number in the barcode.
        rePesoLote(QStringLiteral("\\^FDPeso: ([0-9.,]+) kg\\^FS")), reCodigo(QStringLiteral("\\^BC[^\\^]*\\^FD([^\\^]+)\\^FS"));
    QMap<QString, int> etiquetas, etiquetasLote; // "numero peso" -> labels
    int trabalhos = 0;
    const auto kg = [](QString v) {
        if (v.contains(','))
            v.remove('.').replace(',', '.');
        return QString::number(v.toDouble(), 'f', 3);
    };
    for (const QString &n : QDir(pastaJobs).entryList(QDir::Files, QDir::Name)) {
        ++trabalhos;
        QFile f(QDir(pastaJobs).filePath(n));
        f.open(QIODevice::ReadOnly);
        const QString texto = QString::fromUtf8(f.readAll());
        const auto c = reCaixa.match(texto), p = rePeso.match(texto);
        const auto pl = rePesoLote.match(texto), cl = reCodigo.match(texto);
        if (n.endsWith(QLatin1String(".prn")) && texto.count(QStringLiteral("^XA")) == 1 && c.hasMatch() && p.hasMatch()) {
            etiquetas[c.captured(1) + ' ' + kg(p.captured(1))] += 1;
        } else if (texto.count(QStringLiteral("^XA")) == 1 && pl.hasMatch() && cl.hasMatch()) {
            etiquetasLote[cl.captured(1).trimmed() + ' ' + kg(pl.captured(1))] += 1;
        } else {
            ensaio.falhas.push_back(QStringLiteral("printed job %1 is not one box label: %2").arg(n, texto.left(120).simplified()));
        }
    }
    // What the sink must hold, by "number kg": one label per box the station labels, none for
    // a pallet's boxes (they keep the labels they came with), and the label of each undone box,
    // which the operator sets aside (a number freed by an undo may come back with a new box).
    QMap<QString, int> esperadasPorChave;
    QMap<QString, QString> descricao;
    int comEtiqueta = 0, semEtiqueta = 0, deEstornadas = 0;
    for (size_t i = 0; i < gravadas.size(); ++i) {
        const QString chave = gravadas[i][0] + ' ' + gravadas[i][1];
        const bool impressa = i >= ensaio.esperadas.size() || ensaio.esperadas[i].impressa;
        esperadasPorChave[chave] += impressa ? 1 : 0;
        ++(impressa ? comEtiqueta : semEtiqueta);
        descricao[chave] = QStringLiteral("box %1 (%2 kg)").arg(gravadas[i][0], gravadas[i][1]);
    }
    for (const CaixaEstornada &e : ensaio.estornadas) {
        if (!e.impressa)
            continue;
        const QString chave = e.numero + ' ' + kg(e.peso);
        esperadasPorChave[chave] += 1;
        ++deEstornadas;
        if (!descricao.contains(chave))
            descricao[chave] = QStringLiteral("box %1 (%2 kg) undone at script line %3").arg(e.numero, e.peso).arg(e.linhaRoteiro);
    }
    for (auto it = esperadasPorChave.cbegin(); it != esperadasPorChave.cend(); ++it) {
        const int n = etiquetas.value(it.key());
        if (n != it.value()) {
            ensaio.falhas.push_back(QStringLiteral("%1: %2 labels, %3 expected").arg(descricao.value(it.key())).arg(n).arg(it.value()));
            comEtiqueta -= std::min(comEtiqueta, it.value());
        }
        etiquetas.remove(it.key());
    }
    for (auto it = etiquetas.begin(); it != etiquetas.end(); ++it)
        ensaio.falhas.push_back(QStringLiteral("%1 label(s) of no recorded box: %2").arg(it.value()).arg(it.key()));
    int retornosConferidos = 0;
    std::vector<RetornoFeito> todosRetornos = ensaio.retornos;
    // An undone return's label was printed when it was made: set aside like an undone box's.
    todosRetornos.insert(todosRetornos.end(), ensaio.retornosEstornados.begin(), ensaio.retornosEstornados.end());
    for (const RetornoFeito &r : todosRetornos) {
        const QString chave = r.numero + ' ' + kg(r.peso);
        if (etiquetasLote.value(chave) == 1) {
            ++retornosConferidos;
            etiquetasLote.remove(chave);
        } else {
            ensaio.falhas.push_back(QStringLiteral("returned lot %1 (%2 kg) of script line %3: %4 labels of its number and weight")
                                        .arg(r.numero, r.peso).arg(r.linhaRoteiro).arg(etiquetasLote.value(chave)));
        }
    }
    for (auto it = etiquetasLote.begin(); it != etiquetasLote.end(); ++it)
        ensaio.falhas.push_back(QStringLiteral("%1 lot label(s) of no return: %2").arg(it.value()).arg(it.key()));
    QMap<QString, int> numeros;
    for (const QStringList &g : gravadas)
        if (++numeros[g[0]] == 2)
            ensaio.falhas.push_back(QStringLiteral("two weighings numbered %1").arg(g[0]));

    // ---- Summary -------------------------------------------------------------------
    QMap<QString, int> porTexto, perguntas, avisos;
    for (const Janela &j : ensaio.janelas)
        (j.pergunta ? perguntas : j.aviso ? avisos : porTexto)[j.texto.simplified()] += 1;
    dizer(QStringLiteral("shift rehearsal on a copy of %1, station %2, order %3, script %4")
              .arg(cli.value("plant"), ensaio.estacao, ensaio.ordem, QFileInfo(cli.value("script")).fileName()));
    dizer(QStringLiteral("  on the copy       scales%1 and label printer on simulators; order quantity at least %2 kg")
              .arg(leLabels ? QStringLiteral(", serial scanner") : QString())
              .arg(quantidadeOrdem, 0, 'f', 0));
    dizer(QStringLiteral("  boxes played      %1 (%2 left unstable)").arg(ensaio.caixasJogadas).arg(ensaio.instaveis));
    dizer(QStringLiteral("  boxes recorded    %1").arg(gravadas.size()));
    const auto comEtiquetaLida = std::count_if(gravadas.begin(), gravadas.end(), [](const QStringList &g) { return !g[3].isEmpty(); });
    dizer(QStringLiteral("  labels read       %1 (%2 boxes recorded with the label read)").arg(ensaio.leituras).arg(comEtiquetaLida));
    dizer(QStringLiteral("  refusals          %1").arg(ensaio.recusas));
    for (auto it = porTexto.begin(); it != porTexto.end(); ++it)
        dizer(QStringLiteral("    %1 x %2").arg(it.value(), 4).arg(it.key().left(100)));
    if (!ensaio.lotes.isEmpty())
        dizer(QStringLiteral("  batches fed       %1 (each box recorded once with its label, its stock consumed once)")
                  .arg(ensaio.lotes.join(QStringLiteral("; "))));
    if (ensaio.estornosF10 + ensaio.estornosEtiqueta > 0)
        dizer(QStringLiteral("  reversals         %1 (F10 %2, Alt+F10 %3): %4 boxes' rows gone, their raw material back in stock once")
                  .arg(ensaio.estornosF10 + ensaio.estornosEtiqueta)
                  .arg(ensaio.estornosF10)
                  .arg(ensaio.estornosEtiqueta)
                  .arg(ensaio.estornadas.size()));
    for (auto it = perguntas.begin(); it != perguntas.end(); ++it)
        dizer(QStringLiteral("    %1 x answered \"Sim\": %2").arg(it.value(), 4).arg(it.key().left(100)));
    if (!ensaio.retornos.empty() || !ensaio.retornosEstornados.empty()) {
        QStringList r;
        for (const RetornoFeito &x : ensaio.retornos)
            r << QStringLiteral("lot %1 of %2 kg").arg(x.numero, x.peso);
        for (const RetornoFeito &x : ensaio.retornosEstornados)
            r << QStringLiteral("lot %1 of %2 kg made and undone").arg(x.numero, x.peso);
        dizer(QStringLiteral("  returns           %1: %2").arg(ensaio.retornos.size() + ensaio.retornosEstornados.size())
                  .arg(r.join(QStringLiteral(", "))));
        for (auto it = avisos.begin(); it != avisos.end(); ++it)
            dizer(QStringLiteral("    %1 x told: %2").arg(it.value(), 4).arg(it.key().left(100)));
    }
    dizer(QStringLiteral("  labels printed    %1 (%2 boxes with exactly one label of their number and weight, %3 pallet boxes"
                         " with none; %4 labels of undone boxes set aside; %5 returned lots' labels decoded)")
              .arg(trabalhos)
              .arg(comEtiqueta)
              .arg(semEtiqueta)
              .arg(deEstornadas)
              .arg(retornosConferidos));
    dizer(QStringLiteral("  per box           p50 %1 ms, p99 %2 ms (settled weight to recorded box and label)")
              .arg(percentil(ensaio.tempos, 0.50), 0, 'f', 1)
              .arg(percentil(ensaio.tempos, 0.99), 0, 'f', 1));
    dizer(QStringLiteral("  round trips       %1 per recorded box (every statement of the shift)")
              .arg(gravadas.empty() ? 0.0 : double(ensaio.idasEVoltas) / double(gravadas.size()), 0, 'f', 1));
    dizer(QStringLiteral("  shift time        %1 s").arg(segundos, 0, 'f', 1));
    if (cli.isSet("keep"))
        dizer(QStringLiteral("  kept: database %1, jobs in %2").arg(copia, pastaJobs));
    if (ensaio.falhas.empty()) {
        dizer(QStringLiteral("PASS"));
        return 0;
    }
    for (const QString &f : ensaio.falhas)
        dizer(QStringLiteral("  FAIL %1").arg(f));
    dizer(QStringLiteral("FAIL (%1 checks failed)").arg(ensaio.falhas.size()));
    return 1;
}

namespace {

// ---- The soak: many stations, each a process of its own ------------------------------

// Runs a command as the server's owner (the server refuses root).
bool comoDonoDoServidor(const QStringList &comando, QString &saida)
{
    QStringList args = comando;
    QString programa = args.takeFirst();
    if (::geteuid() == 0) {
        args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), programa} + args;
        programa = QStringLiteral("runuser");
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    saida = QString::fromLocal8Bit(p.readAll()).trimmed() + p.errorString();
    return ok;
}

/// Copies the rows of a table whose `coluna` is `de` with `coluna` = `para` and, when the
/// table has a key of its own, new key values after the highest.
bool clonar(Conexao &c, const QString &tabela, const QString &coluna, const QString &de, const QString &para, QString &erro)
{
    std::vector<QStringList> chave;
    if (!c.exec(QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid"
                               " AND a.attnum = ANY(i.indkey) WHERE i.indrelid = $1::regclass AND i.indisprimary"),
                {tabela}, &chave, erro))
        return false;
    QString novaChave;
    if (chave.size() == 1 && chave[0][0] != coluna)
        novaChave = QStringLiteral(", '%1', (SELECT COALESCE(max(%1), 0) FROM %2) + row_number() OVER ()").arg(chave[0][0], tabela);
    return c.exec(QStringLiteral("INSERT INTO %1 SELECT r.* FROM (SELECT to_jsonb(x) || jsonb_build_object('%2', $2::text%3) AS j"
                                 " FROM %1 x WHERE x.%2::text = $1) s, LATERAL jsonb_populate_record(NULL::%1, s.j) r")
                      .arg(tabela, coluna, novaChave),
                  {de, para}, nullptr, erro);
}

struct EstacaoSoak {
    QString nome, usuario, ordem, relatorio, jobs, log;
    std::unique_ptr<QProcess> p;
    int codigo = -1, jogadas = 0, perdidas = 0, avisos = 0;
    quint64 idasEVoltas = 0;
    std::vector<double> tempos, queda, esperadas;
    std::vector<qint64> gravadasEm;
    std::vector<std::pair<QString, QString>> anuladas;
    QStringList janelas, falhas;
};

bool lerRelatorio(EstacaoSoak &e)
{
    QFile f(e.relatorio);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    for (const QString &linha : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const QString chave = linha.section(' ', 0, 0), valor = linha.section(' ', 1);
        if (chave == QLatin1String("played"))
            e.jogadas = valor.toInt();
        else if (chave == QLatin1String("lost"))
            e.perdidas = valor.toInt();
        else if (chave == QLatin1String("notices"))
            e.avisos = valor.toInt();
        else if (chave == QLatin1String("rt"))
            e.idasEVoltas = valor.toULongLong();
        else if (chave == QLatin1String("t"))
            e.tempos.push_back(valor.toDouble());
        else if (chave == QLatin1String("q"))
            e.queda.push_back(valor.toDouble());
        else if (chave == QLatin1String("e"))
            e.esperadas.push_back(valor.toDouble());
        else if (chave == QLatin1String("g"))
            e.gravadasEm.push_back(valor.toLongLong());
        else if (chave == QLatin1String("v"))
            e.anuladas.push_back({valor.section(' ', 0, 0), valor.section(' ', 1, 1)});
        else if (chave == QLatin1String("r"))
            e.janelas << valor;
        else if (chave == QLatin1String("f"))
            e.falhas << valor;
    }
    return true;
}

/// Labels in a sink's folder by "number kg"; jobs that are not one box label are told.
QMap<QString, int> lerEtiquetas(const QString &pasta, QStringList &estranhos)
{
    static const QRegularExpression reCaixa(QStringLiteral("\\^FDCaixa (\\d+)\\^FS")),
        rePeso(QStringLiteral("\\^FDPeso ([0-9.]*[0-9]+,[0-9]{3}) kg\\^FS"));
    QMap<QString, int> etiquetas;
    for (const QString &n : QDir(pasta).entryList(QDir::Files, QDir::Name)) {
        QFile f(QDir(pasta).filePath(n));
        f.open(QIODevice::ReadOnly);
        const QString texto = QString::fromUtf8(f.readAll());
        const auto c = reCaixa.match(texto), p = rePeso.match(texto);
        if (!c.hasMatch() || !p.hasMatch() || texto.count(QStringLiteral("^XA")) != 1) {
            estranhos << n + QStringLiteral(": ") + texto.left(80).simplified();
            continue;
        }
        QString peso = p.captured(1);
        peso.remove('.').replace(',', '.');
        etiquetas[c.captured(1) + ' ' + peso] += 1;
    }
    return etiquetas;
}

/// CPU seconds of a server on this machine: its postmaster and every process it
/// started, the ended ones included (they are in the postmaster's children's
/// times). A restart starts a new postmaster, counted from its start.
class CpuServidor {
public:
    void amostrar(int backend)
    {
        const qint64 postmaster = campoStat(backend, 3);
        if (backend <= 0 || postmaster <= 0)
            return;
        const double total = totalDe(postmaster);
        if (total < 0)
            return;
        if (postmaster == postmaster_)
            acumulado_ += std::max(0.0, total - ultimo_);
        else if (postmaster_ != 0)
            acumulado_ += total; // started during the run
        medido_ = true;
        postmaster_ = postmaster;
        ultimo_ = total;
    }
    /// Seconds since the first sample; negative when it could not be measured.
    double segundos() const { return medido_ ? acumulado_ : -1; }

private:
    // Field i (0 = pid) of /proc/PID/stat, after the command name; -1 when unreadable.
    static qint64 campoStat(qint64 pid, int i, QStringList *todos = nullptr)
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (pid <= 0 || !f.open(QIODevice::ReadOnly))
            return -1;
        const QString linha = QString::fromLatin1(f.readAll());
        const QStringList campos = linha.mid(linha.lastIndexOf(u')') + 2).split(u' ');
        if (todos)
            *todos = campos;
        return i >= 2 && i - 2 < campos.size() ? campos[i - 2].toLongLong() : -1;
    }
    static double totalDe(qint64 postmaster)
    {
        const double tique = double(::sysconf(_SC_CLK_TCK));
        QStringList c;
        if (campoStat(postmaster, 2, &c) < 0 || c.size() < 15)
            return -1;
        // utime, stime, cutime, cstime are fields 13-16 of stat.
        double t = c[11].toDouble() + c[12].toDouble() + c[13].toDouble() + c[14].toDouble();
        for (const QString &d : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool numero = false;
            const qint64 pid = d.toLongLong(&numero);
            QStringList f;
            if (numero && campoStat(pid, 3, &f) == postmaster && f.size() > 12)
                t += f[11].toDouble() + f[12].toDouble();
        }
        return t / tique;
    }
    qint64 postmaster_ = 0;
    double ultimo_ = 0, acumulado_ = 0;
    bool medido_ = false;
};

int coordenar(const QCommandLineParser &cli)
{
    const int n = cli.value("stations").toInt();
    const int k = std::clamp(cli.value("orders").toInt(), 1, n);
    const double minutos = cli.value("minutes").toDouble();
    const int cada = cli.value("box-every").toInt();
    const int falhaEm = cli.value("failover-at").toInt();
    const int reiniciarEm = falhaEm > 0 ? falhaEm : cli.value("restart-at").toInt();
    const QString promover = cli.value("promote");
    const QString pgdata = cli.isSet("pgdata") ? cli.value("pgdata") : qEnvironmentVariable("PGDATA");
    const double p99max = cli.value("p99-max").toDouble();
    const int pararImpressoraEm = cli.value("stall-printer").toInt();
    if (!(minutos > 0) || cada < 0 || reiniciarEm < 0 || (reiniciarEm > 0 && pgdata.isEmpty())
        || (falhaEm > 0 && promover.isEmpty())) {
        avisar("--minutes must be positive, --box-every and --restart-at not negative; --restart-at and --failover-at"
               " need --pgdata or PGDATA, --failover-at needs --promote");
        return 2;
    }
    std::vector<Passo> passos;
    QString erro;
    if (!lerRoteiro(cli.value("script"), passos, erro)) {
        avisar(erro);
        return 2;
    }
    QString ordemFonte;
    for (const Passo &s : passos)
        if (s.tipo == Passo::Ordem)
            ordemFonte = s.valor;
    const QString estacaoFonte = cli.value("station").toUpper();

    // ---- One copy of the plant: K orders, N stations ----------------------------------
    const QString copia = QStringLiteral("entrada_soak_%1").arg(::getpid());
    {
        Conexao manutencao(QStringLiteral("dbname=postgres"));
        if (!manutencao.ok() || !copiarPlanta(manutencao, copia, cli.value("plant"), erro)) {
            avisar(manutencao.ok() ? erro : "cannot reach the server: " + manutencao.erro());
            return 3;
        }
    }
    RemoveCopia remove{copia, cli.isSet("keep")};
    std::vector<EstacaoSoak> estacoes(static_cast<size_t>(n));
    QStringList ordens{ordemFonte};
    QString ultimoAntes;
    {
        Conexao adm(QStringLiteral("dbname=") + aspasConninfo(copia));
        std::vector<QStringList> linhas;
        auto ok = [&](bool feito) {
            if (!feito)
                avisar("preparing the soak: " + erro);
            return feito;
        };
        if (!ok(adm.ok() && adm.exec(QStringLiteral("SELECT id_tabela_pcp FROM zelta_pcp.ordem_producao WHERE"
                                                     " id_ordem_producao = $1::bigint"),
                                      {ordemFonte}, &linhas, erro) && !linhas.empty()))
            return 3;
        const QString tabelaFonte = linhas[0][0];
        for (int i = 1; i < k; ++i) {
            const QString nova = QString::number(900000 + i);
            for (const char *t : {"zelta_pcp.tabela_pcp", "zelta_pcp.historico_horas_tabela_pcp", "zelta_pcp.item_tabela_pcp"})
                if (!ok(clonar(adm, QString::fromLatin1(t), QStringLiteral("id_tabela_pcp"), tabelaFonte, nova, erro)))
                    return 3;
            for (const char *t : {"zelta_pcp.ordem_producao", "zelta_pcp.ordem_producao_procedencia", "zelta_pcp.ordem_producao_lote",
                                  "zelta_pcp.ordem_producao_terminal"})
                if (!ok(clonar(adm, QString::fromLatin1(t), QStringLiteral("id_ordem_producao"), ordemFonte, nova, erro)))
                    return 3;
            if (!ok(adm.exec(QStringLiteral("UPDATE zelta_pcp.ordem_producao SET id_tabela_pcp = $1::bigint WHERE"
                                            " id_ordem_producao = $1::bigint"),
                             {nova}, nullptr, erro)))
                return 3;
            ordens << nova;
        }
        linhas.clear();
        if (!ok(adm.exec(QStringLiteral("SELECT id_parametro_balanca FROM zelta_pcp.parametro_balanca WHERE upper(estacao) = $1"),
                         {estacaoFonte}, &linhas, erro) && !linhas.empty()))
            return 3;
        const QString estacaoFonteId = linhas[0][0];
        for (int i = 0; i < n; ++i) {
            EstacaoSoak &e = estacoes[size_t(i)];
            e.nome = QStringLiteral("SOAK%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            e.ordem = ordens[i % k];
            // An operator of its own, as on a floor: the plant's labels pick "the operator's newest box".
            e.usuario = e.nome.toLower();
            if (!ok(adm.exec(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN"
                                            " CREATE ROLE %1 LOGIN; END IF; END $$").arg(e.usuario), {}, nullptr, erro)
                    && adm.exec(QStringLiteral("ALTER ROLE %1 LOGIN PASSWORD '%1'").arg(e.usuario), {}, nullptr, erro)
                    && adm.exec(QStringLiteral("GRANT %1 TO %2").arg(QStringLiteral("zelta_user"), e.usuario), {}, nullptr, erro)))
                return 3;
            for (const auto &[tabela, coluna] : std::vector<std::pair<QString, QString>>{
                     {"zelta_rh.funcionario", "username"}, {"zelta_pcp.parametro_lote_usuario", "usuario"},
                     {"zelta_pcp.usuario_linha_producao", "usuario"}})
                if (!ok(clonar(adm, tabela, coluna, cli.value("user"), e.usuario, erro)))
                    return 3;
            linhas.clear();
            if (!ok(clonar(adm, QStringLiteral("zelta_pcp.parametro_balanca"), QStringLiteral("estacao"), estacaoFonte, e.nome, erro)
                    && adm.exec(QStringLiteral("SELECT id_parametro_balanca FROM zelta_pcp.parametro_balanca WHERE estacao = $1"),
                                {e.nome}, &linhas, erro)
                    && clonar(adm, QStringLiteral("zelta_pcp.parametro_balanca_item"), QStringLiteral("id_parametro_balanca"),
                              estacaoFonteId, linhas.at(0).at(0), erro)
                    && adm.exec(QStringLiteral("INSERT INTO zelta_pcp.ordem_producao_terminal (id_ordem_producao_terminal,"
                                               " id_ordem_producao, id_parametro_balanca) SELECT (SELECT max("
                                               "id_ordem_producao_terminal) FROM zelta_pcp.ordem_producao_terminal) + 1,"
                                               " $1::bigint, $2::bigint"),
                                {e.ordem, linhas.at(0).at(0)}, nullptr, erro)))
                return 3;
        }
        // Room on every order for the whole run.
        const double caixas = double(n) * (minutos * 60000.0 / std::max(cada, 100) + 50);
        linhas.clear();
        if (!ok(adm.exec(QStringLiteral("UPDATE zelta_pcp.ordem_producao SET quantidade = GREATEST(quantidade, $2::numeric)"
                                        " WHERE id_ordem_producao::text = ANY(string_to_array($1, ','))"),
                         {ordens.join(','), QString::number(1000.0 * caixas, 'f', 0)}, nullptr, erro)
                && adm.exec(QStringLiteral("SELECT COALESCE(max(id_pesagem_desossa), 0) FROM zelta_pec.pesagem_desossa"), {},
                            &linhas, erro)))
            return 3;
        ultimoAntes = linhas.at(0).at(0);
    }

    // ---- The stations, each a process of its own ---------------------------------------
    QTemporaryDir temp;
    temp.setAutoRemove(!cli.isSet("keep"));
    QStringList comuns{"--script", cli.value("script"), "--child-of", copia, "--minutes", cli.value("minutes"),
                       "--box-every", QString::number(cada), "--rate", cli.value("rate"),
                       "--scale-sim", cli.value("scale-sim"), "--printer-sink", cli.value("printer-sink"),
                       "--scanner-sim", cli.value("scanner-sim"), "--barrier", temp.path()};
    QElapsedTimer relogio;
    relogio.start();
    for (EstacaoSoak &e : estacoes) {
        e.relatorio = temp.filePath(e.nome + ".report");
        e.jobs = temp.filePath(e.nome + "-jobs");
        e.log = temp.filePath(e.nome + ".log");
        QDir().mkpath(e.jobs);
        e.p = std::make_unique<QProcess>();
        e.p->setProcessChannelMode(QProcess::MergedChannels);
        e.p->setStandardOutputFile(e.log);
        // The stations' boxes spread over the interval, as operators do not press together.
        const qint64 fase = qint64(&e - estacoes.data()) * cada / qint64(estacoes.size());
        QStringList args = comuns + QStringList{"--station", e.nome, "--user", e.usuario, "--password", e.usuario,
                                                "--order", e.ordem, "--report", e.relatorio, "--jobs", e.jobs,
                                                "--phase", QString::number(fase)};
        if (pararImpressoraEm > 0 && &e == &estacoes.front())
            args << "--stall-printer" << QString::number(pararImpressoraEm) << "--stall-for" << cli.value("stall-for");
        e.p->start(QCoreApplication::applicationFilePath(), args);
        // Started one after another, as a floor comes in: no start-up storm on a small machine.
        pausar(200);
    }
    // The shift starts when every station is up (or has given up).
    esperar([&] {
        return std::all_of(estacoes.begin(), estacoes.end(), [&](const EstacaoSoak &e) {
            return QFile::exists(temp.filePath(e.nome + ".ready")) || e.p->state() == QProcess::NotRunning;
        });
    }, 120000 + int(estacoes.size()) * 5000, 100);
    QFile(temp.filePath(QStringLiteral("go"))).open(QIODevice::WriteOnly);

    // Peak sessions on the copy and the server's CPU, sampled every second; the
    // server restarted on time.
    int pico = 0;
    Conexao amostra(QStringLiteral("dbname=postgres"));
    CpuServidor cpu;
    QTimer amostrador;
    QObject::connect(&amostrador, &QTimer::timeout, [&] {
        std::vector<QStringList> l;
        QString e;
        if (PQstatus(amostra.handle()) != CONNECTION_OK)
            PQreset(amostra.handle());
        if (amostra.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = $1"), {copia}, &l, e))
            pico = std::max(pico, l.at(0).at(0).toInt());
        cpu.amostrar(PQbackendPID(amostra.handle()));
    });
    cpu.amostrar(PQbackendPID(amostra.handle()));
    amostrador.start(1000);
    qint64 voltouEm = 0;
    double reinicioSegundos = 0;
    QString erroReinicio;
    if (reiniciarEm > 0)
        QTimer::singleShot(reiniciarEm * 1000, [&] {
            QElapsedTimer r;
            r.start();
            const QString pgCtl = QFileInfo::exists("/usr/lib/postgresql/15/bin/pg_ctl") ? "/usr/lib/postgresql/15/bin/pg_ctl"
                                                                                          : "pg_ctl";
            if (falhaEm > 0) {
                // The primary goes away; its standby, which holds every confirmed commit, takes over.
                avisar("stopping the primary and promoting the standby");
                if (!comoDonoDoServidor({pgCtl, "-D", pgdata, "-m", "fast", "-w", "-t", "120", "stop"}, erroReinicio))
                    erroReinicio = "the primary did not stop: " + erroReinicio;
                else if (!comoDonoDoServidor({pgCtl, "-D", promover, "-w", "-t", "120", "promote"}, erroReinicio))
                    erroReinicio = "the standby was not promoted: " + erroReinicio;
                else
                    erroReinicio.clear();
            } else {
                avisar("restarting the server");
                if (!comoDonoDoServidor({pgCtl, "-D", pgdata, "-m", "fast", "-w", "-t", "120", "-l",
                                         QDir(pgdata).filePath("soak-restart.log"), "restart"},
                                        erroReinicio))
                    erroReinicio = "the server did not restart: " + erroReinicio;
                else
                    erroReinicio.clear();
            }
            voltouEm = QDateTime::currentMSecsSinceEpoch();
            reinicioSegundos = double(r.elapsed()) / 1000;
            avisar(QStringLiteral("the server is back after %1 s").arg(reinicioSegundos, 0, 'f', 1));
        });
    const int limite = int(minutos * 60000) + 240000;
    bool fimDosTurnos = false;
    const bool terminaram = esperar([&] {
        if (!fimDosTurnos && std::all_of(estacoes.begin(), estacoes.end(), [&](const EstacaoSoak &e) {
                return QFile::exists(temp.filePath(e.nome + ".done")) || e.p->state() == QProcess::NotRunning;
            }))
            fimDosTurnos = QFile(temp.filePath(QStringLiteral("end"))).open(QIODevice::WriteOnly);
        return std::all_of(estacoes.begin(), estacoes.end(), [](const EstacaoSoak &e) { return e.p->state() == QProcess::NotRunning; });
    }, limite, 100);
    amostrador.stop();
    const double segundos = double(relogio.elapsed()) / 1000;

    // ---- The checks ----------------------------------------------------------------------
    QStringList falhas;
    if (!terminaram)
        falhas << QStringLiteral("stations still running after %1 s: stopped").arg(limite / 1000);
    if (reiniciarEm > 0 && !erroReinicio.isEmpty())
        falhas << erroReinicio;
    if (reiniciarEm > 0 && voltouEm == 0)
        falhas << QStringLiteral("the run ended before the server was restarted");
    Conexao fim(QStringLiteral("dbname=") + aspasConninfo(copia));
    std::vector<double> tempos, queda;
    QMap<QString, int> recusas;
    int jogadas = 0, gravadas = 0, perdidas = 0, naoConferem = 0, anuladas = 0, maisDeUmAviso = 0;
    quint64 idasEVoltas = 0;
    double voltaMaisLonga = 0;
    for (EstacaoSoak &e : estacoes) {
        if (e.p->state() != QProcess::NotRunning) {
            e.p->kill();
            e.p->waitForFinished(5000);
        }
        e.codigo = e.p->exitStatus() == QProcess::NormalExit ? e.p->exitCode() : -1;
        if (!lerRelatorio(e)) {
            QFile log(e.log);
            log.open(QIODevice::ReadOnly);
            falhas << QStringLiteral("%1: no report (exit %2): %3").arg(e.nome).arg(e.codigo).arg(
                QString::fromUtf8(log.readAll()).right(300).simplified());
            continue;
        }
        for (const QString &f : e.falhas)
            falhas << e.nome + QStringLiteral(": ") + f;
        jogadas += e.jogadas;
        perdidas += e.perdidas;
        idasEVoltas += e.idasEVoltas;
        tempos.insert(tempos.end(), e.tempos.begin(), e.tempos.end());
        queda.insert(queda.end(), e.queda.begin(), e.queda.end());
        for (const QString &j : e.janelas)
            recusas[j] += 1;
        if (e.avisos > 1)
            ++maisDeUmAviso;
        std::vector<QStringList> linhas;
        if (!fim.exec(QStringLiteral("SELECT numero, to_char(peso, 'FM99990.000') FROM zelta_pec.pesagem_desossa WHERE"
                                     " id_pesagem_desossa > $1::bigint AND nome_terminal = $2 ORDER BY id_pesagem_desossa"),
                      {ultimoAntes, e.nome}, &linhas, erro)) {
            falhas << "reading the weighings: " + erro;
            continue;
        }
        gravadas += int(linhas.size());
        if (linhas.size() < e.esperadas.size())
            perdidas += int(e.esperadas.size() - linhas.size());
        if (linhas.size() != e.esperadas.size())
            falhas << QStringLiteral("%1: %2 weighings recorded, %3 boxes seen recorded on the station")
                          .arg(e.nome).arg(linhas.size()).arg(e.esperadas.size());
        for (size_t i = 0; i < std::min(linhas.size(), e.esperadas.size()); ++i)
            if (std::fabs(linhas[i][1].toDouble() - e.esperadas[i]) > 0.0005)
                falhas << QStringLiteral("%1: box %2 recorded %3 kg, the scale showed %4 kg net")
                              .arg(e.nome, linhas[i][0], linhas[i][1]).arg(e.esperadas[i], 0, 'f', 3);
        QStringList estranhos;
        QMap<QString, int> etiquetas = lerEtiquetas(e.jobs, estranhos);
        for (const QString &x : estranhos) {
            ++naoConferem;
            falhas << e.nome + QStringLiteral(": printed job is not one box label: ") + x;
        }
        for (const auto &[numero, peso] : e.anuladas) {
            // The station told the operator to throw this one away: its box was not recorded.
            if (etiquetas.value(numero + ' ' + peso) > 0) {
                etiquetas[numero + ' ' + peso] -= 1;
                ++anuladas;
            }
        }
        for (const QStringList &g : linhas) {
            const QString chave = g[0] + ' ' + g[1];
            if (etiquetas.value(chave) != 1) {
                ++naoConferem;
                falhas << QStringLiteral("%1: box %2 (%3 kg) has %4 labels").arg(e.nome, g[0], g[1]).arg(etiquetas.value(chave));
            }
            etiquetas.remove(chave);
        }
        for (auto it = etiquetas.begin(); it != etiquetas.end(); ++it)
            if (it.value() > 0) {
                naoConferem += it.value();
                falhas << QStringLiteral("%1: %2 label(s) of no recorded box: %3").arg(e.nome).arg(it.value()).arg(it.key());
            }
        if (voltouEm > 0) {
            const auto depois = std::find_if(e.gravadasEm.begin(), e.gravadasEm.end(), [&](qint64 g) { return g >= voltouEm; });
            if (depois == e.gravadasEm.end())
                falhas << e.nome + QStringLiteral(": no box recorded after the server came back");
            else
                voltaMaisLonga = std::max(voltaMaisLonga, double(*depois - voltouEm) / 1000);
        }
    }
    std::vector<QStringList> duplicados;
    if (!fim.exec(QStringLiteral("SELECT id_ordem_producao, numero, count(*) FROM zelta_pec.pesagem_desossa WHERE"
                                 " id_pesagem_desossa > $1::bigint GROUP BY 1, 2 HAVING count(*) > 1"),
                  {ultimoAntes}, &duplicados, erro))
        falhas << "reading the numbers: " + erro;
    for (const QStringList &d : duplicados)
        falhas << QStringLiteral("order %1: %2 weighings numbered %3").arg(d[0], d[2], d[1]);
    if (perdidas > 0)
        falhas << QStringLiteral("%1 boxes lost").arg(perdidas);
    if (maisDeUmAviso > 0)
        falhas << QStringLiteral("%1 stations told of the lost connection more than once").arg(maisDeUmAviso);
    // The next box is played at most one interval after the server is back.
    if (voltouEm > 0 && voltaMaisLonga > (falhaEm > 0 ? 15.0 : 10.0) + cada / 1000.0)
        falhas << QStringLiteral("a station recorded its next box %1 s after the server was back").arg(voltaMaisLonga, 0, 'f', 1);
    const double p99 = percentil(tempos, 0.99);
    if (p99max > 0 && p99 > p99max)
        falhas << QStringLiteral("per-box p99 %1 ms above %2 ms").arg(p99, 0, 'f', 1).arg(p99max, 0, 'f', 1);

    // ---- Summary -----------------------------------------------------------------------
    dizer(QStringLiteral("soak on a copy of %1: %2 stations over %3 orders (%4), %5 min, a box every %6 ms per station%7")
              .arg(cli.value("plant")).arg(n).arg(k).arg(ordens.join(", ")).arg(minutos).arg(cada)
              .arg(falhaEm > 0       ? QStringLiteral(", primary stopped and standby promoted at %1 s").arg(falhaEm)
                   : reiniciarEm > 0 ? QStringLiteral(", server restarted at %1 s").arg(reiniciarEm)
                                     : QString()));
    for (const EstacaoSoak &e : estacoes)
        dizer(QStringLiteral("  %1 order %2: played %3, recorded %4, refusals %5, lost-connection notices %6")
                  .arg(e.nome, e.ordem).arg(e.jogadas).arg(e.esperadas.size()).arg(e.janelas.size()).arg(e.avisos));
    dizer(QStringLiteral("  boxes played      %1").arg(jogadas));
    dizer(QStringLiteral("  boxes recorded    %1").arg(gravadas));
    int totalRecusas = 0;
    for (int v : recusas)
        totalRecusas += v;
    dizer(QStringLiteral("  refusals          %1").arg(totalRecusas));
    for (auto it = recusas.begin(); it != recusas.end(); ++it)
        dizer(QStringLiteral("    %1 x %2").arg(it.value(), 4).arg(it.key().left(100)));
    dizer(QStringLiteral("  per box           p50 %1 ms, p99 %2 ms, max %3 ms over %4 boxes (settled weight to recorded box and label)")
              .arg(percentil(tempos, 0.50), 0, 'f', 1).arg(p99, 0, 'f', 1).arg(percentil(tempos, 1.0), 0, 'f', 1)
              .arg(tempos.size()));
    if (!queda.empty())
        dizer(QStringLiteral("  caught by the lost session %1 boxes, longest %2 s (left out of the per-box times)")
                  .arg(queda.size()).arg(percentil(queda, 1.0) / 1000, 0, 'f', 1));
    dizer(QStringLiteral("  duplicate NUMERO  %1").arg(duplicados.size()));
    dizer(QStringLiteral("  boxes lost        %1").arg(perdidas));
    dizer(QStringLiteral("  labels not matching their box %1 (%2 labels the stations said to throw away)").arg(naoConferem).arg(anuladas));
    if (pararImpressoraEm > 0) {
        const EstacaoSoak &parada = estacoes.front();
        std::vector<double> outras;
        for (const EstacaoSoak &e : estacoes)
            if (&e != &parada && e.ordem == parada.ordem)
                outras.insert(outras.end(), e.tempos.begin(), e.tempos.end());
        dizer(QStringLiteral("  printer stalled   %1's, %2 s into the run for %3 s: its boxes p50 %4 ms, max %5 ms;"
                             " the other stations of order %6: p50 %7 ms, p99 %8 ms, max %9 ms over %10 boxes")
                  .arg(parada.nome).arg(pararImpressoraEm).arg(cli.value("stall-for"))
                  .arg(percentil(parada.tempos, 0.5), 0, 'f', 1).arg(percentil(parada.tempos, 1.0), 0, 'f', 1)
                  .arg(parada.ordem).arg(percentil(outras, 0.5), 0, 'f', 1).arg(percentil(outras, 0.99), 0, 'f', 1)
                  .arg(percentil(outras, 1.0), 0, 'f', 1).arg(outras.size()));
    }
    dizer(QStringLiteral("  round trips       %1 per recorded box (every statement of the stations' shifts)")
              .arg(gravadas > 0 ? double(idasEVoltas) / gravadas : 0.0, 0, 'f', 1));
    if (cpu.segundos() >= 0)
        dizer(QStringLiteral("  server CPU        %1 s (%2 ms per recorded box)")
                  .arg(cpu.segundos(), 0, 'f', 1)
                  .arg(gravadas > 0 ? 1000.0 * cpu.segundos() / gravadas : 0.0, 0, 'f', 2));
    else
        dizer(QStringLiteral("  server CPU        not measured (the server is not on this machine)"));
    dizer(QStringLiteral("  peak connections  %1").arg(pico));
    if (voltouEm > 0)
        dizer(QStringLiteral("  %1back after %2 s; every station recorded again within %3 s")
                  .arg(falhaEm > 0 ? QStringLiteral("failover          ") : QStringLiteral("server restart    "))
                  .arg(reinicioSegundos, 0, 'f', 1).arg(voltaMaisLonga, 0, 'f', 1));
    dizer(QStringLiteral("  run time          %1 s").arg(segundos, 0, 'f', 1));
    if (cli.isSet("keep"))
        dizer(QStringLiteral("  kept: database %1, station logs and jobs in %2").arg(copia, temp.path()));
    if (falhas.empty()) {
        dizer(QStringLiteral("PASS"));
        return 0;
    }
    for (const QString &f : falhas)
        dizer(QStringLiteral("  FAIL %1").arg(f));
    dizer(QStringLiteral("FAIL (%1 checks failed)").arg(falhas.size()));
    return 1;
}

} // namespace
