// End to end on pseudo-terminals: the serial scanner reads a traceability
// label, the scale sends two stable readings and the box confirmed in
// "Leitor e Balança" carries the label on its weighing row.

#include "../station/EstacaoFixture.h"
#include "devices/PortMap.h"
#include "devices/SerialPort.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// Seeds one piece that the database knows twice, as slaughter record 7 of carcass 55 and as stock
// entry 1, then takes it through the station screen. Rows, scanner process and the COM9 mapping
// are set up before the test opens the screen, whose station row names that port. The test chooses
// the product, scans, weighs and confirms in that order, then reads the result back from the
// database rather than from the screen.
class LeituraConfirmada : public EstacaoFixture {
protected:
    void SetUp() override
    {
        EstacaoFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts below would still run.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO zelta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (10, 1, 'Camara 1')");
        exec("INSERT INTO zelta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, data_abate, id_especie)"
             " VALUES (7, 55, current_date - 1, NULL)");
        // The piece's own stock entry is numbered by its traceability label.
        exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, codigo_almoxarifado)"
             " VALUES (1, 'R000000000000711', 10, 12, 10)");
        // A code of 16 characters takes its box number from position 1 over 16 characters, so the
        // whole label is the box number.
        exec("INSERT INTO zelta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (1, 16)");
        exec("INSERT INTO zelta_pcp.item_parametro_codigo_barras VALUES (1, 1, 'NUMERO_CAIXA', 1, 16)");
        exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'A' WHERE id_linha_producao = 1");
        exec("UPDATE zelta_pcp.parametros SET exige_produto_materia_prima_op = 1, limite_peso_minimo = 0,"
             " limite_peso_maximo = 100");
        exec("UPDATE zelta_ven.produto SET peso_bruto = 10 WHERE sequencial_produto = 10");
        scanner.start(QStringLiteral(SCANNER_SIM_PATH), {});
        ASSERT_TRUE(scanner.waitForStarted(5000) && scanner.waitForReadyRead(5000));
        // The simulator announces its terminal as "pty " plus the path; mid(4) drops those four
        // characters, so "pty /dev/pts/5" maps COM9 to "/dev/pts/5".
        PortMap::definir(QStringLiteral("COM9"), QString::fromLocal8Bit(scanner.readLine()).trimmed().mid(4));
    }

    void TearDown() override
    {
        scanner.write("quit\n");
        if (!scanner.waitForFinished(3000))
            scanner.kill();
        EstacaoFixture::TearDown();
    }

    QProcess scanner;
};

TEST_F(LeituraConfirmada, ScannerLabel_TwoStableReadings_BoxRecordedWithItsTraceabilityLabel)
{
    Simulador balanca({"--pty", "--rate", "0", "--model", "TOLEDO", "--weight", "12.345"});
    const long long est = estacao("ESTACAO01",
                                  {{"porta_leitor", "COM9"}, {"string_fim_leitor", "\r"}, {"bits_segundos_leitor", "9600"},
                                   {"bits_dados_leitor", "8"}, {"bits_parada_leitor", "1"}},
                                  "TOLEDO");
    exec("UPDATE zelta_pcp.parametro_balanca SET tipo_leitor = 'S'");
    balancaSerial(est, balanca.tty(), true, "TOLEDO");
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_EQ(t.formaEntrada(), 3) << textos().join('|').toStdString();
    ASSERT_TRUE(t.ComPortLeitor->Connected());
    t.Edit3->setText(QStringLiteral("10"));
    // setText does not move the focus, so the field's exit handler is called by hand.
    t.Edit3Exit();

    // Band "A" on the label; the station keeps it as band 1.
    scanner.write("scan R0000000000007A1\n");
    // Any window also ends the wait, so a refusal fails the next assertion with its text instead
    // of running out the 5 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.LeuEtiquetaRastreabilidade || !vistas.empty(); }, 5000));
    ASSERT_TRUE(t.LeuEtiquetaRastreabilidade) << textos().join('|').toStdString();
    EXPECT_EQ(t.id_registro_abate, 7);
    EXPECT_EQ(t.banda, 1);
    EXPECT_EQ(t.id_carcaca_pesagem, 55);
    // The band letter is replaced by its number, 7A1 becoming 711, which is the number of stock
    // entry 1.
    EXPECT_EQ(t.Edit6->text(), QStringLiteral("R000000000000711"));
    ASSERT_TRUE(t.Pesando) << "the label opens the weighing";

    // The piece goes on the scale: the weight moves, then settles.
    QSignalSpy pacotes(t.ComDataPacketBalanca, &DataPacket::OnPacket);
    // "stable" only changes the simulator's state and skips the send, so the last pass sends twice
    // and gives the two equal readings. The count is taken before the command so that a quick
    // packet is not missed.
    for (const char *passo : {"unstable", "stable", "send"}) {
        const qsizetype antes = pacotes.count();
        balanca.comando(passo);
        if (QByteArray(passo) == "stable")
            continue;
        balanca.comando("send");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pacotes.count() > antes; }, 3000))
            << textos().join('|').toStdString() << balanca.saida().toStdString();
    }
    ASSERT_TRUE(t.B_Confirma->isEnabled()) << "two equal stable readings make the box ready: bruto "
        << t.Label8->text().toStdString() << " liquido " << t.Label22->text().toStdString() << " edit2 "
        << t.Edit2->text().toStdString() << " pesando " << t.Pesando << " nova " << t.Nova_Pesagem << " erro " << t.v_erro
        << " " << textos().join('|').toStdString();
    t.B_ConfirmaClick(t.B_Confirma);

    // A NULL in any joined column makes the row's text NULL and string_agg drops it, so a missing
    // label, record or band fails the comparison, as would a second row.
    EXPECT_EQ(scalar("SELECT string_agg(etiqueta_rastreabilidade || '|' || id_registro_abate || '|' || banda || '|'"
                     " || forma_entrada, ',') FROM zelta_pec.pesagem_desossa"),
              "R000000000000711|7|1|A")
        << textos().join('|').toStdString();
}
