#pragma once
// The weighing station on the real server with its scales played by
// scale-sim on pseudo-terminals and TCP: a started order of line 1 for
// product 10, the plant operator allowed to weigh by hand, and helpers that
// build the station row, its scale items and open the screen from the list.

#include "PlantFixture.h"

#include "dialogs/U_PesquisaGlobal5.h"
#include "orders/U_PesagemDesossa.h"
#include "station/U_PesagemDesossaDetalhe.h"

#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

/// One scale-sim process; its first line says where it plays the scale.
class Simulador {
public:
    explicit Simulador(QStringList args)
    {
        p.setProgram(QStringLiteral(SCALE_SIM_PATH));
        p.setArguments(args);
        p.start();
        if (!p.waitForStarted(5000) || !p.waitForReadyRead(5000)) {
            ADD_FAILURE() << "scale-sim did not start: " << args.join(' ').toStdString();
            return;
        }
        primeira = QString::fromLocal8Bit(p.readLine()).trimmed();
    }
    ~Simulador()
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(2000);
        }
    }
    Simulador(const Simulador &) = delete;
    Simulador &operator=(const Simulador &) = delete;

    void comando(const QByteArray &linha) { p.write(linha + "\n"); }
    /// The slave side of the pseudo-terminal ("pty /dev/pts/N").
    std::string tty() const { return primeira.section(' ', 1, 1).toStdString(); }
    /// The TCP port ("listening 127.0.0.1:PORT").
    int porta() const { return primeira.section(':', -1).toInt(); }
    /// Everything the simulator said after its first line.
    QString saida()
    {
        dito += QString::fromLocal8Bit(p.readAll());
        return dito;
    }

    QProcess p;
    QString primeira, dito;
};

class EstacaoFixture : public PlantFixture {
protected:
    static constexpr int ORDEM = 11;

    void SetUp() override
    {
        PlantFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pastaEstacao.isValid());
        qputenv("ENTRADA_STATION_DIR", pastaEstacao.path().toLocal8Bit());
        setPauseScale(0);
        planta->produto({.id = 10, .codigo = "10", .descricao = "Picanha"});
        planta->produto({.id = 99, .codigo = "99", .descricao = "Cupim"});
        planta->plano({.id = 1, .linha = 1, .historico = "A"});
        planta->ordem({.id = ORDEM, .plano = 1, .produto = 10});
        exec("UPDATE zelta_pcp.parametros SET permite_pesagem_desossa_manual = 1");
        exec("INSERT INTO zelta_rh.funcionario (id_funcionario, nome, username, pesagem_desossa_manual,"
             " pesagem_desossa_leitor, permitir_pesagem_desossa_aut)"
             " VALUES (1, 'Operador', 'operador_teste', 1, 1, 0)");
        exec("INSERT INTO zelta_pcp.balanca (id_balanca, nome_modelo_balanca, rotina) VALUES"
             " (1, 'GENERICA', 'G'), (2, 'TOLEDO', 'F')");
    }

    void TearDown() override
    {
        estacoes.clear();
        listas.clear();
        qunsetenv("ENTRADA_STATION_DIR");
        PlantFixture::TearDown();
    }

    /// The station row of `nome` with the simulator's generic frame
    /// (STX, S|U at 2, six digits from 4, three decimals, ETX) and a keyboard
    /// reader; `modelo` "TOLEDO" makes it the fixed TOLEDO routine.
    long long estacao(const std::string &nome = "ESTACAO01", PlantBuilder::Colunas outras = {},
                      const std::string &modelo = {})
    {
        PlantBuilder::Colunas c{{"caracter_estab", "S"},    {"tamanho_string", "6"},   {"inicio_string", "2"},
                                {"fim_string", "3"},        {"posicoes_peso", "4"},    {"posicoes_estab", "2"},
                                {"utiliza_estabilizacao_balanca", "1"},                {"quantidade_verificacao_peso", "0"},
                                {"bits_segundos", "9600"},  {"bits_dados", "8"},       {"bits_parada", "1"},
                                {"paridade", "Nenhum"},     {"controle_fluxo", "Nenhum"}, {"tipo_leitor", "L"},
                                {"sleep", "0"}};
        if (modelo == "TOLEDO") {
            // STX, status A, B ('0' stable), C, weight(6), tare(6), CR
            c.push_back({"balanca", modelo});
            c.push_back({"fim_string", "13"});
            c.push_back({"caracter_estab", "0"});
        }
        for (auto &o : outras) {
            std::erase_if(c, [&](const auto &x) { return x.first == o.first; });
            c.push_back(o);
        }
        return planta->estacao({.estacao = nome, .decimais = "3", .outras = c});
    }

    /// A scale item on the simulator's pseudo-terminal (TOLEDO model when asked).
    long long balancaSerial(long long est, const std::string &tty, bool padrao = true, const std::string &modelo = {},
                            PlantBuilder::Colunas outras = {})
    {
        outras.push_back({"id_balanca", modelo == "TOLEDO" ? "2" : "1"});
        return planta->balanca({.estacao = est, .descricao = "Balança serial " + tty, .padrao = padrao, .porta = tty,
                                .outras = outras});
    }

    long long balancaRede(long long est, int porta, bool padrao = true, const std::string &descricao = "Balança de rede")
    {
        return planta->balanca({.estacao = est, .descricao = descricao, .padrao = padrao, .ip = "127.0.0.1",
                                .ipPorta = porta, .outras = {{"id_balanca", "1"}}});
    }

    /// The order list of the station named by ClientName, on `ordem`, and
    /// the station opened over it (shown, so FormShow ran).
    TF_PesagemDesossaDetalhe &abre(const char *clientName = "ESTACAO01", int ordem = ORDEM)
    {
        qputenv("ClientName", clientName);
        auto lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        EXPECT_TRUE(lista->LocalizaOrdem(ordem));
        auto tela = std::make_unique<TF_PesagemDesossaDetalhe>(*lista);
        tela->show();
        listas.push_back(std::move(lista));
        estacoes.push_back(std::move(tela));
        return *estacoes.back();
    }

    /// F1 on a closed weighing opens it.
    static void abrePesagem(TF_PesagemDesossaDetalhe &t)
    {
        if (!t.Pesando)
            t.SpeedButton10Click();
        ASSERT_TRUE(t.Pesando);
    }

    /// Waits for the gross shown on the station.
    static bool mostraBruto(TF_PesagemDesossaDetalhe &t, const QString &bruto, int ms = 3000)
    {
        return QTest::qWaitFor([&] { return t.Label8->text() == bruto; }, ms);
    }

    /// The search window the module makes when it is loaded; the guard frees it.
    [[nodiscard]] static auto janelaPesquisa()
    {
        EXPECT_EQ(F_PesquisaGlobal5, nullptr);
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
        return qScopeGuard([] {
            delete F_PesquisaGlobal5;
            F_PesquisaGlobal5 = nullptr;
        });
    }

    QStringList textos() const
    {
        QStringList out;
        for (const auto &v : mensagens())
            out << v.texto;
        return out;
    }

    QTemporaryDir pastaEstacao;
    std::vector<std::unique_ptr<TF_PesagemDesossaDetalhe>> estacoes;
    std::vector<std::unique_ptr<TF_PesagemDesossa>> listas;
};
