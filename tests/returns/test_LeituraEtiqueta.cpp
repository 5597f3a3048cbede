// The label reading list of a hook rack: counters, OK only when every piece
// is read, no closing without a choice, and typed codes handed to the station.

#include "DeviceTestSupport.h"
#include "LeituraFixture.h"
#include "PlantFixture.h"
#include "devices/PortMap.h"
#include "dialogs/ModalHost.h"
#include "orders/U_PesagemDesossa.h"
#include "returns/U_PesagemDesossaLeituraEtiqueta.h"
#include "station/U_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QPointer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
EtiquetaLida peca(int n)
{
    EtiquetaLida e;
    // The last digits follow the fields set below: for n = 2 the code ends in 712, from record 7,
    // banda 1 and piece 2. Different values of n therefore give different labels of one carcass.
    e.codBarEtiqueta = QStringLiteral("R00000000000071%1").arg(n);
    e.idRegistroAbate = 7;
    e.banda = 1;
    e.tipoPeca = n;
    e.idOrdemProducao = 1000;
    return e;
}
} // namespace

class LeituraEtiquetaTest : public PlantFixture {
protected:
    void SetUp() override
    {
        PlantFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The window takes the fixture's database, so it is created after the base SetUp and
        // released before the base TearDown.
        janela = std::make_unique<TF_PesagemDesossaLeituraEtiqueta>(db());
        // The expected number of pieces: lblRestantes counts down from it, and the OK button
        // compares the readings with it.
        janela->qtd_registros = 3;
        janela->show();
    }
    void TearDown() override
    {
        janela.reset();
        PlantFixture::TearDown();
    }
    std::unique_ptr<TF_PesagemDesossaLeituraEtiqueta> janela;
};

TEST_F(LeituraEtiquetaTest, TwoOfThreeRead_OkRefused_CancelCloses)
{
    janela->adicionar(peca(1));
    janela->adicionar(peca(2));
    // The counters are padded to three digits. With 3 expected and 2 read, the remaining count is
    // 3 - 2 = 1, shown as "001".
    EXPECT_EQ(janela->lblGancheira->text(), QStringLiteral("003"));
    EXPECT_EQ(janela->lblLidas->text(), QStringLiteral("002"));
    EXPECT_EQ(janela->lblRestantes->text(), QStringLiteral("001"));
    const auto lidas = janela->etiquetas();
    ASSERT_EQ(lidas.size(), 2u);
    // Readings are numbered from 1 in the order they were added, so the element at index 1 has
    // idEtiqueta 2.
    EXPECT_EQ(lidas[1].idEtiqueta, 2);
    EXPECT_EQ(lidas[1].codBarEtiqueta, QStringLiteral("R000000000000712"));
    EXPECT_EQ(lidas[1].idOrdemProducao, 1000);

    janela->SpeedButton2->click();
    ASSERT_EQ(mensagens().size(), 1u);
    EXPECT_EQ(mensagens()[0].texto, QStringLiteral("Foram lidas 2 etiquetas. Porém foi informado 3 peças na gancheira!\rCancele a operação ou complete a leitura!"));
    EXPECT_EQ(mensagens()[0].tamanhoFonte, 20);
    EXPECT_TRUE(janela->isVisible());

    // The refused OK kept both earlier readings, so a single further piece completes the rack and
    // the same button now closes the window.
    janela->adicionar(peca(3));
    janela->SpeedButton2->click();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->result(), int(mrOk));

    // The window is shown again with all three pieces read, which shows that cancelling gives
    // mrCancel even when OK would have been accepted.
    janela->show();
    janela->SpeedButton1->click();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->result(), int(mrCancel));
}

TEST_F(LeituraEtiquetaTest, SystemClose_Refused)
{
    // close() takes the route of the window's own close button, without either choice, so it has
    // to be refused with a message and leave the window open.
    janela->close();
    EXPECT_TRUE(janela->isVisible());
    ASSERT_EQ(mensagens().size(), 1u);
    EXPECT_EQ(mensagens()[0].texto, QStringLiteral("Você deve confirmar no botão \"OK\" ou cancelar o processo no botão \"Cancela\" para sair desse tela!"));
}

TEST_F(LeituraEtiquetaTest, TypedCode_GoesToTheStation_RefusedKeepsTheText)
{
    QStringList lidos;
    bool aceita = false;
    // Stands in for the station: it notes each code handed over and adds a piece only when aceita
    // is true. The window can tell acceptance from refusal only by whether a reading was added.
    janela->lerCodigo = [&](const QString &c) {
        lidos << c;
        if (aceita)
            janela->adicionar(peca(1));
    };
    janela->leitorTecladoManual = [] { return false; };
    janela->cbCodBarManual->click();
    ASSERT_TRUE(janela->edtCodBarManual->isEnabled());
    janela->edtCodBarManual->setText(QStringLiteral("R000000000000711"));
    // The exit handler is called directly, because setText moves no focus and would not trigger
    // it.
    janela->edtCodBarManualExit();
    EXPECT_EQ(lidos, QStringList{QStringLiteral("R000000000000711")});
    EXPECT_EQ(janela->edtCodBarManual->text(), QStringLiteral("R000000000000711"));
    aceita = true;
    // The same text is submitted again, this time accepted. The edit is cleared only now, so that
    // a refused code stays there for the operator to correct.
    janela->edtCodBarManualExit();
    EXPECT_EQ(janela->lidas(), 1);
    EXPECT_TRUE(janela->edtCodBarManual->text().isEmpty());
    // Blank text is not a read.
    janela->edtCodBarManual->setText(QStringLiteral("   "));
    janela->edtCodBarManualExit();
    // Still the two calls from before: the blank text was dropped before it reached lerCodigo.
    EXPECT_EQ(lidos.size(), 2);
}

// The list as the station opens it for a hook rack of two pieces, with the
// operator typing into "Etiqueta Manual".
class LeituraEtiquetaEstacaoTest : public LeituraFixture {
protected:
    void SetUp() override
    {
        LeituraFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pastaEstacao.isValid());
        // The folder and the COM8 mapping below are set before the station window is constructed,
        // so that it starts with the temporary folder and the pseudo-terminal in place of a real
        // scale.
        qputenv("ENTRADA_STATION_DIR", pastaEstacao.path().toLocal8Bit());
        setPauseScale(0);
        PortMap::definir(QStringLiteral("COM8"), balanca.slave());
        const long long est = planta->estacao({.outras = {{"tipo_leitor", "L"}}});
        planta->balanca({.estacao = est, .porta = "COM8"});
        exec("UPDATE zelta_pcp.parametros SET exige_produto_materia_prima_op = 1, pecas_maxima_gancheira = 10");
        exec("UPDATE zelta_pcp.linha_producao SET forma_entrada_padrao = 'A' WHERE id_linha_producao = 1");
        caixa(2, "R000000000000711");
        caixa(3, "R000000000000721");
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        ASSERT_TRUE(lista->LocalizaOrdem(ORDEM));
        // The station window is built on a reference to the order list, so lista has to be created
        // first and outlive it. TearDown releases them in the opposite order.
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>(*lista);
        estacao->show();
        // Confirms that the production line's default entry form, set to 'A' above, took effect;
        // the scans in the test depend on this mode.
        ASSERT_EQ(estacao->formaEntrada(), int(ModoLeitorBalanca));
        estacao->Edit3->setText(QStringLiteral("500"));
        estacao->Edit3Exit();
        estacao->cbGancheira->setChecked(true);
        estacao->SpinGancheira->setEnabled(true);
        // With two pieces expected, the single scan in each round leaves the list incomplete and
        // therefore open for typing.
        estacao->SpinGancheira->setValue(2);
    }
    void TearDown() override
    {
        estacao.reset();
        lista.reset();
        qunsetenv("ENTRADA_STATION_DIR");
        LeituraFixture::TearDown();
    }
    int recusas(const QString &texto) const
    {
        int n = 0;
        // Each comparison adds 1 or 0, so the result is how often exactly this message was shown.
        // The tests need the count, not mere presence, to detect a code that was read twice.
        for (const auto &m : mensagens())
            n += m.texto == texto;
        return n;
    }

    QTemporaryDir pastaEstacao;
    Pty balanca;
    std::unique_ptr<TF_PesagemDesossa> lista;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

// A refused code stays in the edit; cancelling the list then (Escape or
// "&Cancela") must neither read it again nor pull the list from under its own
// handler: the station goes on and the next label opens a fresh list.
TEST_F(LeituraEtiquetaEstacaoTest, RefusedTypedCodeThenCancel_NoReadAndTheStationGoesOn)
{
    const QString naoExiste = QStringLiteral("Etiqueta não localizada no estoque!");
    for (const char *saida : {"Escape", "Cancela"}) {
        SCOPED_TRACE(saida);
        estacao->DataPacketLeitorPacket(QStringLiteral("R0000000000007A1"));
        // A QPointer turns null by itself when the window is destroyed, so the test can check both
        // that the list survives its cancellation and that it is freed later.
        QPointer<TF_PesagemDesossaLeituraEtiqueta> janela = estacao->F_PesagemDesossaLeituraEtiqueta;
        ASSERT_TRUE(janela);
        ASSERT_EQ(janela->lidas(), 1);
        ASSERT_TRUE(janela->isVisible());
        // Focus changes reach a widget only in the active window, and a message shown in between
        // may have taken activation away. Without this the Tab would not leave the edit as it does
        // for an operator.
        QApplication::setActiveWindow(janela);
        if (!janela->cbCodBarManual->isChecked())
            janela->cbCodBarManual->click();
        ASSERT_TRUE(janela->edtCodBarManual->isEnabled());
        janela->edtCodBarManual->setFocus();
        QTest::keyClicks(janela->edtCodBarManual, QStringLiteral("0099999999XY"));
        // Tab moves the focus away and so starts the read. Its result is awaited below instead of
        // being checked at once, because the read may run from the event queue.
        QTest::keyClick(janela->edtCodBarManual, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return recusas(naoExiste) > 0; }, 2000));
        QCoreApplication::sendPostedEvents(); // a second read would have been queued by now
        EXPECT_EQ(recusas(naoExiste), 1) << "one Tab, one read";
        EXPECT_EQ(janela->edtCodBarManual->text(), QStringLiteral("0099999999XY"));
        EXPECT_EQ(janela->lidas(), 1);

        // The operator is back in the edit, the refused code still in it.
        QApplication::setActiveWindow(janela);
        janela->edtCodBarManual->setFocus();
        ASSERT_TRUE(janela->edtCodBarManual->hasFocus());
        // Both exits make the edit lose its focus or its window while the refused code is still in
        // it, which is the moment a second read could be triggered.
        if (QByteArray(saida) == "Escape")
            QTest::keyClick(janela->edtCodBarManual, Qt::Key_Escape);
        else
            QTest::mouseClick(janela->SpeedButton1, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(janela) << "the list is freed only once its handlers are done";
        EXPECT_FALSE(janela->isVisible());
        EXPECT_EQ(janela->result(), int(mrCancel));
        EXPECT_EQ(recusas(naoExiste), 1) << "cancelling read the typed code again";

        // The next label starts a new list; the cancelled one goes.
        estacao->DataPacketLeitorPacket(QStringLiteral("R0000000000007B1"));
        ASSERT_NE(estacao->F_PesagemDesossaLeituraEtiqueta, nullptr);
        // The old window still exists at this point, so the two addresses can be compared
        // reliably; a freed address might have been reused for the new list.
        EXPECT_NE(estacao->F_PesagemDesossaLeituraEtiqueta, janela.data());
        EXPECT_EQ(estacao->F_PesagemDesossaLeituraEtiqueta->lidas(), 1);
        // Deletion happens through the event loop, so the test keeps it running until the pointer
        // turns null, for at most one second.
        ASSERT_TRUE(QTest::qWaitFor([&] { return janela.isNull(); }, 1000));
        // Cancelled too: the next way out starts from a fresh list.
        estacao->F_PesagemDesossaLeituraEtiqueta->SpeedButton1->click();
        vistas.clear();
    }
}
