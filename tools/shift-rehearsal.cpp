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
// "Leitor e Balança", from scanner-sim on a pseudo-terminal), every dialog
// is answered and kept. At the end every weighing recorded in the run must
// be an expected box with its weight, carry exactly one label with its number
// and weight, and nothing else may have been printed. Prints a summary; the
// exit code is 0 only when every check held (1 a check failed, 2 usage,
// 3 the set-up failed).

#include "dialogs/C_Mensagem.h"
#include "dialogs/C_MensagemPadrao.h"
#include "dialogs/ModalHost.h"
#include "host/EntradaProducao.h"
#include "orders/U_MensagensPesagemDesossa.h"
#include "orders/U_PesagemDesossa.h"
#include "station/U_PesagemDesossaDetalhe.h"
#include "dialogs/U_PesagemQuarteioImpressora.h"
#include "devices/SerialPort.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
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
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QTimer>

#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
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
bool esperar(const std::function<bool()> &condicao, int ms)
{
    if (condicao())
        return true;
    QElapsedTimer relogio;
    relogio.start();
    QEventLoop laco;
    QTimer vigia;
    vigia.setInterval(2);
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

// ---- The script ------------------------------------------------------------------

struct Passo {
    enum Tipo { Ordem, Produto, Balanca, Caixa, Instavel, Abaixo, Acima, Pedido, Leitura, LeituraRecusada } tipo;
    QString valor;   ///< order id, product code, scale number or the label read
    double peso = 0; ///< gross kg
    int linha = 0;
    bool ehCaixa() const { return tipo >= Caixa; }
    bool ehLeitura() const { return tipo >= Leitura; }
    bool temPeso() const { return ehCaixa() && tipo != LeituraRecusada; }
};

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
    static const QMap<QString, Passo::Tipo> tipos{
        {"order", Passo::Ordem},     {"product", Passo::Produto}, {"scale", Passo::Balanca},
        {"box", Passo::Caixa},       {"unstable", Passo::Instavel}, {"low", Passo::Abaixo},
        {"high", Passo::Acima},      {"request", Passo::Pedido},  {"read", Passo::Leitura},
        {"badread", Passo::LeituraRecusada}};
    int n = 0;
    for (const QString &bruta : QString::fromUtf8(f.readAll()).split('\n')) {
        ++n;
        const QString linha = bruta.section('#', 0, 0).trimmed();
        if (linha.isEmpty())
            continue;
        const QStringList p = linha.split(' ', Qt::SkipEmptyParts);
        const auto tipo = tipos.constFind(p.value(0).toLower());
        if (tipo == tipos.constEnd() || p.size() != (*tipo == Passo::Leitura ? 3 : 2)) {
            erro = QStringLiteral("%1:%2: not a step: %3").arg(arquivo).arg(n).arg(linha);
            return false;
        }
        Passo s{*tipo, p[1], 0, n};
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
        if (!esperar([&] { return p.canReadLine() || p.state() == QProcess::NotRunning; }, 5000) || !p.canReadLine()) {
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
};

struct Resultado {
    enum Tipo { Gravada, Recusada, Nada } tipo = Nada;
    double ms = 0;
};

struct CaixaEsperada {
    int linhaRoteiro = 0;
    double liquido = 0;
    QString etiqueta; ///< the label read for the box, as its weighing row keeps it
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

    int responder(QDialog *d)
    {
        if (auto *lista = qobject_cast<TF_PesagemDesossa *>(d))
            return abrirEstacao(*lista);
        if (auto *t = qobject_cast<TF_PesagemDesossaDetalhe *>(d))
            return turno(*t);
        Janela j{d->objectName(), d->windowTitle()};
        int resposta = QDialog::Rejected;
        if (auto *box = qobject_cast<QMessageBox *>(d)) {
            j.texto = box->text();
            resposta = (box->standardButtons() & QMessageBox::Yes) ? QMessageBox::No : QMessageBox::Ok;
        } else if (auto *m = qobject_cast<TCF_Mensagem *>(d)) {
            j.texto = m->pnlMsgLinhas->isVisible() ? m->lblPnlMsg->text() : m->Panel1->caption();
            resposta = mrOk;
        } else if (auto *m = qobject_cast<TCF_MensagemPadrao *>(d)) {
            j.texto = m->lblMsg->text();
            resposta = m->btnSim->isVisible() ? mrNo : mrOk;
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
        abrirPesagem(t);
        if (balancaAtual != balancaRede)
            return true;
        balancaAtual->comando(QStringLiteral("weight 0 unstable"));
        return esperar([&] { return t.Nova_Pesagem && !t.confirmandoCaixa; }, 5000);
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

    void caixa(TF_PesagemDesossaDetalhe &t, const Passo &s)
    {
        ++caixasJogadas;
        const size_t antes = janelas.size();
        const double numero = t.numero_carcaca;
        double liquido = std::round((s.peso - t.taraTotal()) * 1000) / 1000;
        const QString onde = QStringLiteral("line %1 (%2 %3)").arg(s.linha).arg(
            QStringList{"", "", "", "box", "unstable", "low", "high", "request", "read", "badread"}[s.tipo], s.valor);
        // Labels are read in "Leitor e Balança", every other box is weighed in "Balança".
        if (!mudarModo(t, s.ehLeitura() ? 3 : 0, onde))
            return;
        if (!balancaAtual) {
            falha(onde + QStringLiteral(": no scale selected"));
            return;
        }
        if (!s.ehLeitura() && !rearmar(t)) {
            falha(onde + QStringLiteral(": the station never took the empty scale (") + descreverJanelas(antes) + ')');
            return;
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
                balancaAtual->comando(QStringLiteral("weight %1 stable").arg(s.peso, 0, 'f', 3));
                if (!t.CheckBox1->isChecked() && esperar([&] { return t.B_Confirma->isEnabled(); }, 5000))
                    t.B_Confirma->click();
                r = aguardarDesfecho(t, numero, armado, 5000);
            }
        } else if (s.tipo == Passo::Instavel) {
            balancaAtual->comando(QStringLiteral("weight %1 unstable").arg(s.peso, 0, 'f', 3));
            // Ten frames of a weight that never settles.
            esperar([] { return false; }, intervalo * 10);
            r.tipo = t.numero_carcaca != numero ? Resultado::Gravada
                     : janelas.size() > armado  ? Resultado::Recusada
                                                : Resultado::Nada;
        } else if (s.tipo == Passo::Pedido) {
            balancaAtual->comando(QStringLiteral("weight %1 stable").arg(s.peso, 0, 'f', 3));
            esperar([] { return false; }, 50); // the simulator has the weight before it is asked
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
            balancaAtual->comando(QStringLiteral("weight %1 stable").arg(s.peso, 0, 'f', 3));
            r = aguardarDesfecho(t, numero, armado, 5000);
        } else {
            // No automatic confirmation: F5 once the station says the box is ready.
            balancaAtual->comando(QStringLiteral("weight %1 stable").arg(s.peso, 0, 'f', 3));
            if (esperar([&] { return t.B_Confirma->isEnabled(); }, 5000))
                t.B_Confirma->click();
            r = aguardarDesfecho(t, numero, armado, 5000);
        }
        const double ms = double(relogio.nsecsElapsed()) / 1e6;
        const Resultado::Tipo esperado =
            (s.tipo == Passo::Caixa || s.tipo == Passo::Pedido || s.tipo == Passo::Leitura) ? Resultado::Gravada
            : s.tipo == Passo::Instavel                                                     ? Resultado::Nada
                                                                                            : Resultado::Recusada;
        if (r.tipo == Resultado::Gravada) {
            tempos.push_back(r.ms > 0 ? std::min(r.ms, ms) : ms);
            esperadas.push_back({s.linha, liquido, s.ehLeitura() ? etiquetaGravada(s.valor) : QString()});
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
        const size_t antes = janelas.size();
        t.Edit3->setFocus();
        t.Edit3->setText(s.valor);
        t.Edit3Exit();
        if (janelas.size() > antes || t.v_erro) {
            falha(QStringLiteral("line %1: product %2 refused (%3)").arg(s.linha).arg(s.valor, descreverJanelas(antes)));
            return false;
        }
        return true;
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
        for (size_t volta = 0; !parar; ++volta) {
            const int jogadasAntes = caixasJogadas;
            for (const Passo &s : passos) {
                if (caixasPedidas > 0 && caixasJogadas >= caixasPedidas) {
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
                    if (!(s.ehLeitura() && volta > 0))
                        caixa(t, s);
                }
                if (parar)
                    break;
                if (caixasJogadas > 0 && caixasJogadas % 100 == 0 && s.ehCaixa())
                    avisar(QStringLiteral("%1 boxes played").arg(caixasJogadas));
            }
            if (caixasPedidas <= 0 || caixasJogadas == jogadasAntes)
                parar = true;
        }
        if (!t.pesagemFechada())
            t.SpeedButton10->click();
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    });
    cli.process(app);
    if (!cli.isSet("script")) {
        avisar("--script is required");
        return 2;
    }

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
    const QString usuario = cli.value("user");
    QString senha = cli.isSet("password") ? cli.value("password") : qEnvironmentVariable("PLANT_PASSWORD");
    if (senha.isEmpty())
        senha = usuario;

    // ---- The plant copy -----------------------------------------------------------
    const QString copia = QStringLiteral("entrada_ensaio_%1").arg(::getpid());
    Conexao manutencao(QStringLiteral("dbname=postgres"));
    if (!manutencao.ok()) {
        avisar("cannot reach the server: " + manutencao.erro());
        return 3;
    }
    bool copiada = false;
    for (int tentativa = 0; tentativa < 10 && !copiada; ++tentativa) {
        erro.clear();
        copiada = manutencao.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(copia, cli.value("plant")), {}, nullptr,
                                  erro);
        if (!copiada && erro.contains(QLatin1String("being accessed")))
            esperar([] { return false; }, 1000); // someone is on the plant: try again shortly
        else if (!copiada)
            break;
    }
    if (!copiada) {
        avisar("cannot copy the plant " + cli.value("plant") + ": " + erro);
        return 3;
    }
    struct Remove {
        Conexao &m;
        QString nome;
        bool manter;
        ~Remove()
        {
            QString e;
            if (!manter)
                m.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome), {}, nullptr, e);
        }
    } remove{manutencao, copia, cli.isSet("keep")};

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
                         {"--tcp-server", "0", "--start", "2", "--end", "3", "--stab-pos", "2", "--weight-pos", "3",
                          "--weight-len", "6", "--decimals", "3", "--stable-char", "E", "--unstable-char", "I", "--rate",
                          QString::number(ensaio.intervalo), "--weight", "0"},
                         erro)
        || !serial.iniciar(cli.value("scale-sim"),
                           {"--pty", "--model", "TOLEDO", "--rate", "0", "--request", "5", "--weight", "0"}, erro)) {
        avisar(erro);
        return 3;
    }
    ensaio.balancaRede = &rede;
    ensaio.balancaSerial = &serial;
    const bool leLabels = std::any_of(ensaio.passos.begin(), ensaio.passos.end(), [](const Passo &s) { return s.ehLeitura(); });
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
        caixasRoteiro += s.ehCaixa() ? 1 : 0;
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
             " $1::bigint",
             {ensaio.ordem, QString::number(quantidadeOrdem, 'f', 0)}},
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

    // ---- The checks ----------------------------------------------------------------
    linhas.clear();
    if (!plantaAdm.exec(QStringLiteral("SELECT numero, to_char(peso, 'FM99990.000'), id_pesagem_desossa,"
                                       " COALESCE(etiqueta_rastreabilidade, '') FROM"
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
        if (gravadas[i][3] != ensaio.esperadas[i].etiqueta)
            ensaio.falhas.push_back(QStringLiteral("box of script line %1: label \"%2\" on its row, \"%3\" read")
                                        .arg(ensaio.esperadas[i].linhaRoteiro)
                                        .arg(gravadas[i][3], ensaio.esperadas[i].etiqueta));
    }

    // Labels: the sink writes a job when its connection ends.
    impressora.p.terminate();
    impressora.p.waitForFinished(5000);
    static const QRegularExpression reCaixa(QStringLiteral("\\^FDCaixa (\\d+)\\^FS")),
        rePeso(QStringLiteral("\\^FDPeso ([0-9.]*[0-9]+,[0-9]{3}) kg\\^FS"));
    QMap<QString, int> etiquetas; // "numero peso" -> labels
    int trabalhos = 0;
    for (const QString &n : QDir(pastaJobs).entryList(QDir::Files, QDir::Name)) {
        ++trabalhos;
        QFile f(QDir(pastaJobs).filePath(n));
        f.open(QIODevice::ReadOnly);
        const QString texto = QString::fromUtf8(f.readAll());
        const auto c = reCaixa.match(texto), p = rePeso.match(texto);
        if (!n.endsWith(QLatin1String(".prn")) || !c.hasMatch() || !p.hasMatch()
            || texto.count(QStringLiteral("^XA")) != 1) {
            ensaio.falhas.push_back(QStringLiteral("printed job %1 is not one box label: %2").arg(n, texto.left(120).simplified()));
            continue;
        }
        QString peso = p.captured(1);
        peso.remove('.').replace(',', '.');
        etiquetas[c.captured(1) + ' ' + peso] += 1;
    }
    int comEtiqueta = 0;
    for (const QStringList &g : gravadas) {
        const QString chave = g[0] + ' ' + g[1];
        const int n = etiquetas.value(chave);
        if (n == 1)
            ++comEtiqueta;
        else
            ensaio.falhas.push_back(QStringLiteral("box %1 (%2 kg): %3 labels").arg(g[0], g[1]).arg(n));
        etiquetas.remove(chave);
    }
    for (auto it = etiquetas.begin(); it != etiquetas.end(); ++it)
        ensaio.falhas.push_back(QStringLiteral("%1 label(s) of no recorded box: %2").arg(it.value()).arg(it.key()));
    QMap<QString, int> numeros;
    for (const QStringList &g : gravadas)
        if (++numeros[g[0]] == 2)
            ensaio.falhas.push_back(QStringLiteral("two weighings numbered %1").arg(g[0]));

    // ---- Summary -------------------------------------------------------------------
    QMap<QString, int> porTexto;
    for (const Janela &j : ensaio.janelas)
        porTexto[j.texto.simplified()] += 1;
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
    dizer(QStringLiteral("  labels printed    %1 (%2 boxes with exactly one label of their number and weight)")
              .arg(trabalhos)
              .arg(comEtiqueta));
    dizer(QStringLiteral("  per box           p50 %1 ms, p99 %2 ms (settled weight to recorded box and label)")
              .arg(percentil(ensaio.tempos, 0.50), 0, 'f', 1)
              .arg(percentil(ensaio.tempos, 0.99), 0, 'f', 1));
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
