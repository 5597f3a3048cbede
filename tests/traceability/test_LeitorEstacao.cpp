// The station's reader entry end to end: a serial scanner on a real
// pseudo-terminal, the typed label field and the checks applied to the screen.

#include "DeviceTestSupport.h"
#include "LeituraFixture.h"
#include "devices/PortMap.h"
#include "devices/SerialPort.h"
#include "orders/U_PesagemDesossa.h"
#include "returns/U_PesagemDesossaLeituraEtiqueta.h"
#include "station/U_PesagemDesossaDetalhe.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QElapsedTimer>
#include <QProcess>
#include <functional>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class LeitorEstacaoTest : public LeituraFixture {
protected:
    void SetUp() override
    {
        LeituraFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pastaEstacao.isValid());
        qputenv("ENTRADA_STATION_DIR", pastaEstacao.path().toLocal8Bit());
        setPauseScale(0);
        // The scanner is the simulator the demo uses, on its own pseudo-terminal.
        scanner.start(QStringLiteral(SCANNER_SIM_PATH), {});
        ASSERT_TRUE(scanner.waitForStarted(5000));
        ASSERT_TRUE(scanner.waitForReadyRead(5000));
        const QString linha = QString::fromLocal8Bit(scanner.readLine()).trimmed();
        ASSERT_TRUE(linha.startsWith(QStringLiteral("pty "))) << linha.toStdString();
        PortMap::definir(QStringLiteral("COM9"), linha.mid(4));
        PortMap::definir(QStringLiteral("COM8"), balanca.slave());
        const long long est = planta->estacao({.outras = {{"tipo_leitor", "S"},
                                                          {"porta_leitor", "COM9"},
                                                          {"string_fim_leitor", "\r"},
                                                          {"bits_segundos_leitor", "9600"},
                                                          {"bits_dados_leitor", "8"},
                                                          {"bits_parada_leitor", "1"}}});
        planta->balanca({.estacao = est, .porta = "COM8"});
        caixa(1, "12345678");
        // The product entry admits the order's raw material.
        exec("UPDATE zelta_pcp.parametros SET exige_produto_materia_prima_op = 1, pecas_maxima_gancheira = 10");
        // The line opens its stations in "Leitor e Balança".
        exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'A' WHERE id_linha_producao = 1");
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        ASSERT_TRUE(lista->LocalizaOrdem(ORDEM));
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>(*lista);
        estacao->show();
        ASSERT_EQ(estacao->formaEntrada(), int(ModoLeitorBalanca));
        // The operator chooses the raw material first (stock version 1).
        estacao->Edit3->setText(QStringLiteral("500"));
        estacao->Edit3Exit();
        vistas.clear();
    }

    void TearDown() override
    {
        if (scanner.state() == QProcess::Running) {
            scanner.write("quit\n");
            if (!scanner.waitForFinished(3000))
                scanner.kill();
        }
        estacao.reset();
        lista.reset();
        qunsetenv("ENTRADA_STATION_DIR");
        LeituraFixture::TearDown();
    }

    /// Texts of the windows shown so far (message windows and boxes).
    QStringList textos() const
    {
        QStringList t;
        for (const auto &v : vistas)
            t << v.texto;
        return t;
    }

    /// Lets the event loop run until the condition holds or 5 s pass.
    static bool esperar(const std::function<bool()> &condicao)
    {
        QElapsedTimer t;
        t.start();
        while (!condicao() && t.elapsed() < 5000)
            QTest::qWait(20);
        return condicao();
    }

    /// Sends one command to the scanner and waits for its acknowledgement.
    void scan(const QByteArray &comando)
    {
        scanner.write(comando + "\n");
        QByteArray resposta;
        for (int i = 0; i < 100 && !resposta.contains('\n'); ++i) {
            scanner.waitForReadyRead(50);
            resposta += scanner.readAll();
        }
        ASSERT_TRUE(resposta.startsWith("ack")) << resposta.toStdString();
    }

    QTemporaryDir pastaEstacao;
    QProcess scanner;
    Pty balanca;
    std::unique_ptr<TF_PesagemDesossa> lista;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

TEST_F(LeitorEstacaoTest, SerialScanner_SplitCode_ReadOnceAndAccepted)
{
    ASSERT_NE(estacao->ComPortLeitor, nullptr);
    ASSERT_TRUE(estacao->ComPortLeitor->Connected());
    scan("split 0012345678XY 3 40");
    ASSERT_TRUE(esperar([&] { return !estacao->numeroCaixaLido.isEmpty() || !vistas.empty(); }))
        << textos().join('|').toStdString();
    EXPECT_EQ(estacao->numeroCaixaLido, QStringLiteral("12345678"));
    EXPECT_EQ(estacao->id_lote_entrada, 1);
    EXPECT_EQ(estacao->Edit3->text(), QStringLiteral("500"));
    EXPECT_FALSE(estacao->v_erro);
    EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();
}

TEST_F(LeitorEstacaoTest, SerialScanner_TwoCodesRunTogether_EachRead)
{
    ASSERT_TRUE(estacao->ComPortLeitor->Connected());
    scan("burst 0087654321XY 0012345678XY");
    ASSERT_TRUE(esperar([&] { return !estacao->numeroCaixaLido.isEmpty(); })) << textos().join('|').toStdString();
    EXPECT_EQ(estacao->numeroCaixaLido, QStringLiteral("12345678"));
    // The unknown box was refused with its own message; the second box still came through.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Etiqueta não localizada no estoque!")});
    EXPECT_EQ(estacao->id_lote_entrada, 1);
}

TEST_F(LeitorEstacaoTest, TypedCodes_BadInput_RefusedAndNothingChanges)
{
    const struct {
        const char *caso;
        QString codigo;
        const char *mensagem;
    } casos[] = {
        {"spaces only", QStringLiteral("    "), nullptr},
        {"control characters inside", QStringLiteral("00123\x01" "45678XY"), "Código de Barras Inválido!"},
        {"10,000 characters", QString(10000, QLatin1Char('9')), "Código de Barras Inválido!"},
        {"traceability code of 15", QStringLiteral("R00000000000071"), "Etiqueta inválida!"},
        {"hook rack in Leitor e Balança", QStringLiteral("G123"),
         "É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! "},
        {"unknown pallet in Leitor e Balança", QStringLiteral("P55"), "Pallet não Encontrado!"},
        {"quote and semicolon", QStringLiteral("00'1;--8XY"), "Etiqueta não localizada no estoque!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        vistas.clear();
        estacao->DataPacketLeitorPacket(c.codigo);
        if (c.mensagem) {
            ASSERT_EQ(textos().size(), 1) << textos().join('|').toStdString();
            EXPECT_EQ(textos()[0].toStdString(), c.mensagem);
            EXPECT_TRUE(estacao->Edit6->text().isEmpty()); // the refused code is not kept for a re-read
        } else {
            EXPECT_TRUE(textos().isEmpty());
        }
        EXPECT_EQ(estacao->id_lote_entrada, 0);
        EXPECT_TRUE(estacao->CodBarra.isEmpty());
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.lote_entrada"), "1");
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pec.pesagem_desossa"), "0");
}

TEST_F(LeitorEstacaoTest, RepeatedLabel_OfTheBoxJustConfirmed_StartsNoNewBox)
{
    estacao->objBalanca.setPesoEstavel(true);
    estacao->Edit3->setText(QStringLiteral("500"));
    estacao->vUltimoCodigoBarraConfirmado = QStringLiteral("0012345678XY");
    estacao->Panel9->hide(); // a new box would start
    estacao->DataPacketLeitorPacket(QStringLiteral("0012345678XY"));
    EXPECT_FALSE(estacao->v_erro) << textos().join('|').toStdString();
    EXPECT_FALSE(estacao->Nova_Pesagem);

    estacao->vUltimoCodigoBarraConfirmado = QStringLiteral("0099999999XY");
    estacao->Panel9->hide();
    estacao->DataPacketLeitorPacket(QStringLiteral("0012345678XY"));
    EXPECT_FALSE(estacao->v_erro) << textos().join('|').toStdString();
    EXPECT_TRUE(estacao->Nova_Pesagem);
}

// A hook rack of two pieces: each traceability label goes to the reading list,
// the rack is complete at the second, a third is refused and the count cannot
// drop below the pieces read.
TEST_F(LeitorEstacaoTest, HookRackOfTwoPieces_LabelsListed_ThirdRefused)
{
    caixa(2, "R000000000000711");
    caixa(3, "R000000000000721");
    caixa(4, "R000000000000712");
    estacao->cbGancheira->setChecked(true);
    estacao->SpinGancheira->setEnabled(true);
    estacao->SpinGancheira->setValue(2);
    estacao->DataPacketLeitorPacket(QStringLiteral("R0000000000007A1"));
    ASSERT_NE(estacao->F_PesagemDesossaLeituraEtiqueta, nullptr) << textos().join('|').toStdString();
    TF_PesagemDesossaLeituraEtiqueta &lista = *estacao->F_PesagemDesossaLeituraEtiqueta;
    EXPECT_EQ(lista.lidas(), 1);
    EXPECT_TRUE(lista.isVisible());
    EXPECT_EQ(lista.lblRestantes->text(), QStringLiteral("001"));

    // Lowering the count below the pieces read is refused and the count comes back.
    estacao->DataPacketLeitorPacket(QStringLiteral("R0000000000007B1"));
    ASSERT_EQ(lista.lidas(), 2) << textos().join('|').toStdString();
    EXPECT_FALSE(lista.isVisible()); // complete: the weighing takes over
    vistas.clear();
    estacao->SpinGancheira->setValue(1);
    ASSERT_FALSE(textos().isEmpty());
    EXPECT_EQ(textos()[0], QStringLiteral("Existem 2 Etiquetas da Rastreabilidade lidas!\nA quantidade mínima deve ser 2!"));
    EXPECT_EQ(estacao->SpinGancheira->value(), 2);

    vistas.clear();
    estacao->DataPacketLeitorPacket(QStringLiteral("R0000000000007A2"));
    ASSERT_FALSE(textos().isEmpty());
    EXPECT_EQ(textos()[0], QStringLiteral("Já foram lidas todas as 2 etiquetas informadas na Gancheira!\n"
                                          "Pese o Produto ou aumente a quantidade de Peças da Gancheira."));
    EXPECT_EQ(lista.lidas(), 2);
    const auto pecas = lista.etiquetas();
    EXPECT_EQ(pecas[0].codBarEtiqueta, QStringLiteral("R000000000000711"));
    EXPECT_EQ(pecas[1].codBarEtiqueta, QStringLiteral("R000000000000721"));
    EXPECT_EQ(pecas[1].banda, 2);
}
