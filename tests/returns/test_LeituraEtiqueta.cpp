// The label reading list of a hook rack: counters, OK only when every piece
// is read, no closing without a choice, and typed codes handed to the station.

#include "PlantFixture.h"
#include "dialogs/ModalHost.h"
#include "returns/U_PesagemDesossaLeituraEtiqueta.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
EtiquetaLida peca(int n)
{
    EtiquetaLida e;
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
        janela = std::make_unique<TF_PesagemDesossaLeituraEtiqueta>(db());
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
    EXPECT_EQ(janela->lblGancheira->text(), QStringLiteral("003"));
    EXPECT_EQ(janela->lblLidas->text(), QStringLiteral("002"));
    EXPECT_EQ(janela->lblRestantes->text(), QStringLiteral("001"));
    const auto lidas = janela->etiquetas();
    ASSERT_EQ(lidas.size(), 2u);
    EXPECT_EQ(lidas[1].idEtiqueta, 2);
    EXPECT_EQ(lidas[1].codBarEtiqueta, QStringLiteral("R000000000000712"));
    EXPECT_EQ(lidas[1].idOrdemProducao, 1000);

    janela->SpeedButton2->click();
    ASSERT_EQ(mensagens().size(), 1u);
    EXPECT_EQ(mensagens()[0].texto, QStringLiteral("Foram lidas 2 etiquetas. Porém foi informado 3 peças na gancheira!\rCancele a operação ou complete a leitura!"));
    EXPECT_EQ(mensagens()[0].tamanhoFonte, 20);
    EXPECT_TRUE(janela->isVisible());

    janela->adicionar(peca(3));
    janela->SpeedButton2->click();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->result(), int(mrOk));

    janela->show();
    janela->SpeedButton1->click();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->result(), int(mrCancel));
}

TEST_F(LeituraEtiquetaTest, SystemClose_Refused)
{
    janela->close();
    EXPECT_TRUE(janela->isVisible());
    ASSERT_EQ(mensagens().size(), 1u);
    EXPECT_EQ(mensagens()[0].texto, QStringLiteral("Você deve confirmar no botão \"OK\" ou cancelar o processo no botão \"Cancela\" para sair desse tela!"));
}

TEST_F(LeituraEtiquetaTest, TypedCode_GoesToTheStation_RefusedKeepsTheText)
{
    QStringList lidos;
    bool aceita = false;
    janela->lerCodigo = [&](const QString &c) {
        lidos << c;
        if (aceita)
            janela->adicionar(peca(1));
    };
    janela->leitorTecladoManual = [] { return false; };
    janela->cbCodBarManual->click();
    ASSERT_TRUE(janela->edtCodBarManual->isEnabled());
    janela->edtCodBarManual->setText(QStringLiteral("R000000000000711"));
    janela->edtCodBarManualExit();
    EXPECT_EQ(lidos, QStringList{QStringLiteral("R000000000000711")});
    EXPECT_EQ(janela->edtCodBarManual->text(), QStringLiteral("R000000000000711"));
    aceita = true;
    janela->edtCodBarManualExit();
    EXPECT_EQ(janela->lidas(), 1);
    EXPECT_TRUE(janela->edtCodBarManual->text().isEmpty());
    // Blank text is not a read.
    janela->edtCodBarManual->setText(QStringLiteral("   "));
    janela->edtCodBarManualExit();
    EXPECT_EQ(lidos.size(), 2);
}
