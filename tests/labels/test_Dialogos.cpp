// The label dialogs as they are built: the message box, the second copy, the
// port choice and the graphic packages sent to a real printer-sink.

#include "LabelsFixture.h"
#include "PlantBuilder.h"
#include "PrinterSink.h"
#include "database/U_ZELTA.h"
#include "labels/Impressora.h"
#include "labels/U_Impressao2Via.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"
#include "labels/U_ImpressaoEtiquetasMensagem.h"
#include "labels/U_PortaImpressao.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Resposta {
    const char *nome;
    int tecla;            ///< 0: click the button
    const char *botao;
    int resultado;
};

class MensagemEtiquetas : public ::testing::TestWithParam<Resposta> {};

TEST_P(MensagemEtiquetas, ButtonsAnswerSixSevenOrOne)
{
    const auto &c = GetParam();
    TF_ImpressaoEtiquetasMensagem m;
    m.show();
    // The key goes to the window itself and not to a button. Escape must give the same answer as
    // No, 7.
    if (c.tecla)
        QTest::keyClick(&m, Qt::Key(c.tecla));
    else
        m.findChild<QPushButton *>(c.botao)->click();
    EXPECT_EQ(m.resultado, c.resultado);
    EXPECT_FALSE(m.isVisible());
}

// The lambda turns nome into part of the test's name, so each nome must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Casos, MensagemEtiquetas,
                         ::testing::Values(Resposta{"sim", 0, "btnSim", 6}, Resposta{"nao", 0, "btnNao", 7},
                                           Resposta{"escape", Qt::Key_Escape, "", 7}, Resposta{"ok", 0, "btnOk", 1}),
                         [](const auto &info) { return std::string(info.param.nome); });

class Dialogos : public LabelsFixture {
protected:
    void SetUp() override
    {
        LabelsFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The station folder (port file) is this test's own.
        qputenv("TMPDIR", pasta.path().toLocal8Bit());
        Impressora::setTempos({2000, 1000, 1000});
    }
    void TearDown() override
    {
        qunsetenv("TMPDIR");
        LabelsFixture::TearDown();
    }
    // This folder is created together with the fixture, before SetUp points TMPDIR at it.
    // Temporary folders made later by the test, such as a PrinterSink's, are placed inside it.
    QTemporaryDir pasta;
};

class SegundaViaDialogo : public Dialogos {
protected:
    void SetUp() override
    {
        Dialogos::SetUp();
        if (HasFatalFailure())
            return;
        PlantBuilder b(conn());
        const std::string produto = std::to_string(b.produto({.codigo = "42", .descricao = "ALCATRA"}));
        exec("INSERT INTO zelta_mat.material (codigo_material, descricao) VALUES (901, 'Alcatra')");
        exec("UPDATE zelta_ven.produto SET codigo_material = 901 WHERE sequencial_produto = " + produto);
        exec("INSERT INTO zelta_pcp.motivo_segunda_via VALUES (3, 'Etiqueta rasgada')");
        // Two boxes differ in what matters here: 500 is still in stock and 501 has expedido set to
        // 1. Box 500 weighs 12.5 net with a tare of 1.5, which gives the gross weight of 14.0
        // expected below.
        exec("INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, tara_total, "
             "expedido) VALUES (500, '00000777', " + produto + ", 12.5, 1.5, 0), (501, '00000778', " + produto +
             ", 10, 1, 1)");
    }

    /// Shows the dialog for a box; `operador` acts while it is open.
    int mostrar(QVariant id, std::function<int(TF_Impressao2Via &)> operador)
    {
        TF_Impressao2Via dlg;
        dlg.idLoteEntrada = id;
        outraJanela = [&](QDialog *d) -> int {
            // Only the dialog under test is handed to operador. Any other window that is not a
            // message box is simply accepted.
            if (d == &dlg)
                return operador(dlg);
            return QDialog::Accepted;
        };
        const int r = showModal(&dlg);
        // The fields are copied while the dialog object still exists, so that tests can check them
        // after it is gone.
        detalhe = dlg.edtProduto->text() + u'|' + dlg.edtPesoBruto->text() + u'|' + dlg.edtNumeroSerie->text();
        descricao = dlg.txtMotivo->text();
        return r;
    }
    QString detalhe;
    QString descricao;
};

TEST_F(SegundaViaDialogo, ShippedBoxClosesWithItsMessage)
{
    // Pending events are run first so that a close the dialog has queued can take effect. The
    // value 99 stands for a dialog that is still open.
    mostrar(501, [](TF_Impressao2Via &d) {
        QCoreApplication::processEvents();
        return d.isVisible() ? 99 : d.result();
    });
    EXPECT_EQ(textos().front(),
              "Número de Etiqueta inexistente ou já expedida!\nCaso a etiqueta for expedida, utilize a reimpressão.");
}

TEST_F(SegundaViaDialogo, ReasonZeroOrUnknownKeepsTheDialogOpen)
{
    // The two entries take different paths: 0 counts as no reason given, while 9 is a number
    // without a row, since only reason 3 is on file. Neither may close the dialog.
    const int r = mostrar(500, [](TF_Impressao2Via &d) {
        d.edtMotivo->setText("0");
        d.B_OKClick();
        d.edtMotivo->setText("9");
        d.B_OKClick();
        return d.isVisible() ? 99 : d.result();
    });
    EXPECT_EQ(r, 99);
    EXPECT_EQ(textos(), (std::vector<QString>{"Impressão Segunda Via ", "É obrigatório informar o motivo da 2ª Via da Etiqueta!",
                                              "Motivo Impressão 2ª Via não Localizado!"}));
    // The product code 42 is padded to five digits. The weight is formatted with the current
    // locale, so the check does not depend on the decimal mark in force.
    EXPECT_EQ(detalhe, "00042 - ALCATRA|" + QLocale().toString(14.0, 'f', 3) + "|00000777");
}

TEST_F(SegundaViaDialogo, ReasonOnFileClosesWithOk)
{
    const int r = mostrar(500, [](TF_Impressao2Via &d) {
        // The blanks around the number are deliberate: they must not prevent reason 3 from being
        // found.
        d.edtMotivo->setText(" 3 ");
        d.B_OKClick();
        return d.result();
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(descricao, "Etiqueta rasgada");
    EXPECT_EQ(textos(), std::vector<QString>{"Impressão Segunda Via "});
}

TEST_F(Dialogos, PortChoiceIsRequiredThenKeptInTheStationFile)
{
    {
        TF_PortaImpressao p;
        p.show();
        // The first click has no port selected and must only give the message, leaving the dialog
        // usable for the second attempt.
        p.btnOK->click();
        EXPECT_EQ(textos().back(), "A porta de impressão não foi selecionada!");
        p.cmbPorta->setCurrentText("LPT2");
        p.btnOK->click();
        EXPECT_EQ(p.result(), QDialog::Accepted);
    }
    QFile f(Impressora::arquivoPortaImpressao());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole content is compared, so the file holds this one entry without a line end. The
    // dialog created below can know the choice only from here, since the first one has been
    // destroyed.
    EXPECT_EQ(f.readAll(), "[PORTA] LPT2");
    TF_PortaImpressao outra;
    outra.show();
    EXPECT_EQ(outra.cmbPorta->currentText(), "LPT2");
}

class PacotesGrf : public Dialogos {
protected:
    void SetUp() override
    {
        Dialogos::SetUp();
        if (HasFatalFailure())
            return;
        // The packages cover three situations: package 1 has two files, package 2 has one and
        // package 3 has none.
        exec("INSERT INTO zelta_pcp.pacote_grf VALUES (1, 'Logotipos'), (2, 'Selos'), (3, 'Vazio')");
        exec("INSERT INTO zelta_pcp.arquivos_grf VALUES (11, 1, 'LOGO.GRF', '~DGR:LOGO.GRF,4,1,F0F0'), "
             "(12, 1, 'LOGO2.GRF', '~DGR:LOGO2.GRF,4,1,0F0F'), (21, 2, 'SIF.GRF', '~DGR:SIF.GRF,2,1,FF')");
        exec("INSERT INTO zelta_ven.layout_exp (id_layout_exp, descricao) VALUES (20, 'Caixa'), (21, 'Destino')");
        // Both layouts use package 1, so its files would appear twice if they were listed per
        // layout.
        exec("INSERT INTO zelta_ven.layout_exp_grf VALUES (20, 1), (21, 1)");
        // The layouts to work on are passed through the zelta.clausula_in table under key 99, one
        // row for each id, and not as arguments to the dialog.
        InsereClausulaIn(99, 20.0);
        InsereClausulaIn(99, 21.0);
    }
    // Writes the station file directly in the form the port dialog saves it, replacing any earlier
    // choice, so tests can use addresses that are not in its list.
    void porta(const QString &p)
    {
        QFile f(Impressora::arquivoPortaImpressao());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PORTA] " + p.toUtf8());
    }
    /// Opens the package selection, ticks as `marcar` says and presses "&Arquivos";
    /// the file list is answered by `lista`.
    void enviar(std::function<void(TF_ImpressaoEtiquetaInternaGRF &)> marcar,
                std::function<void(TF_ImpressaoEtiquetaInternaGRF_Enviar &)> lista)
    {
        TF_ImpressaoEtiquetaInternaGRF sel;
        // The file list opens as a modal window inside B_ArquivosClick, so its answer has to be in
        // place before that call. The selection itself is shown without blocking and is driven
        // step by step below.
        outraJanela = [&](QDialog *d) -> int {
            if (auto *e = qobject_cast<TF_ImpressaoEtiquetaInternaGRF_Enviar *>(d))
                lista(*e);
            return QDialog::Accepted;
        };
        sel.show();
        marcar(sel);
        sel.B_ArquivosClick();
        sel.B_SairClick();
    }
    QStringList log;
};

TEST_F(PacotesGrf, PackagesOfTheLayoutsComeTickedAndEachFileSentIsLogged)
{
    PrinterSink sink;
    porta(sink.canal());
    QStringList marcados;
    auto lista = [&](TF_ImpressaoEtiquetaInternaGRF_Enviar &e) {
        // Two rows are the files of package 1, each listed once although two layouts ask for it.
        // This function also serves the second sending, so its checks run both times.
        EXPECT_EQ(e.grdArquivos->rowCount(), 2);
        e.B_EnviarClick();
        log = e.memLog->toPlainText().split(u'\n');
        EXPECT_EQ(e.grdArquivos->item(0, TF_ImpressaoEtiquetaInternaGRF_Enviar::colStatus)->text(), "Enviado com sucesso!");
    };
    enviar(
        [&](TF_ImpressaoEtiquetaInternaGRF &s) {
            ASSERT_EQ(s.grdPacotes->rowCount(), 3);
            for (int r = 0; r < 3; ++r)
                if (s.grdPacotes->item(r, 0)->checkState() == Qt::Checked)
                    marcados << s.grdPacotes->item(r, 1)->text();
            EXPECT_EQ(s.grdLayouts->rowCount(), 2);
        },
        lista);
    EXPECT_EQ(marcados, QStringList{"1"});
    EXPECT_EQ(log, (QStringList{"SUCESSO: Arquivo LOGO.GRF OK!", "SUCESSO: Arquivo LOGO2.GRF OK!"}));
    EXPECT_EQ(textos().back(), "Procedimento de Envio concluído!");
    // The dialog can report success before the sink has finished writing its file, so the jobs are
    // waited for and not read straight away.
    const auto jobs = sink.esperarJobs(2);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0], "~DGR:LOGO.GRF,4,1,F0F0");
    EXPECT_EQ(jobs[1], "~DGR:LOGO2.GRF,4,1,0F0F");
    // Sent again: a second row for each file.
    InsereClausulaIn(99, 20.0);
    enviar([](TF_ImpressaoEtiquetaInternaGRF &) {}, lista);
    // Joining the log in id order checks several things at once: two rows for each sending, the
    // file order, the station name from the ClientName variable and the port used.
    EXPECT_EQ(scalar("SELECT string_agg(nome_arquivo || '@' || estacao_trabalho || '@' || porta_impressao, ',' ORDER BY "
                     "id_arquivos_grf_impressao) FROM zelta_pcp.arquivos_grf_impressao"),
              QString("LOGO.GRF@ESTACAO01@%1,LOGO2.GRF@ESTACAO01@%1,LOGO.GRF@ESTACAO01@%1,LOGO2.GRF@ESTACAO01@%1")
                  .arg(sink.canal())
                  .toStdString());
    // The ids under key 99 are gone once the selection has ended, which is why layout 20 had to be
    // entered again before the second sending.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta.clausula_in WHERE chave = 99"), "0");
}

TEST_F(PacotesGrf, GenericPortRefusesEveryFileAndADeadPrinterIsAccessDenied)
{
    porta("GENERIC");
    enviar([](TF_ImpressaoEtiquetaInternaGRF &) {},
           [&](TF_ImpressaoEtiquetaInternaGRF_Enviar &e) { e.B_EnviarClick(); });
    // Each of the two files gets its own refusal, and the closing message then reports failures.
    // One bad port does not stop the run at the first file.
    EXPECT_EQ(textos(), (std::vector<QString>{"Selecionar Arquivos", "Porta inválida! (GENERIC)",
                                              "Porta inválida! (GENERIC)",
                                              "Procedimento de Envio concluído com falhas, verifique e tente novamente!"}));
    PrinterSink morta("refuse");
    porta(morta.canal());
    InsereClausulaIn(99, 20.0);
    enviar([](TF_ImpressaoEtiquetaInternaGRF &) {},
           [&](TF_ImpressaoEtiquetaInternaGRF_Enviar &e) {
               e.B_EnviarClick();
               log = e.memLog->toPlainText().split(u'\n');
           });
    // A failure is logged for each file, so the second is still tried after the first has failed.
    EXPECT_EQ(log, (QStringList{"FALHA: Acesso Negado. Arquivo LOGO.GRF", "FALHA: Acesso Negado. Arquivo LOGO2.GRF"}));
    // Only files that were sent are recorded. This count covers both the refused port and the dead
    // printer.
    EXPECT_EQ(scalar("SELECT count(*) FROM zelta_pcp.arquivos_grf_impressao"), "0");
}

TEST_F(PacotesGrf, NoTickedPackageWithFilesIsRefused)
{
    porta("LPT1");
    // With every package unticked there is nothing to list. The second function would run only if
    // the file list opened, so reaching it fails the test.
    enviar([](TF_ImpressaoEtiquetaInternaGRF &s) { s.btnDesmarcarTodosClick(); },
           [](TF_ImpressaoEtiquetaInternaGRF_Enviar &) { ADD_FAILURE() << "file list opened"; });
    EXPECT_EQ(textos().back(), "É Necessário selecionar ao menos um pacote com arquivo!");
}

} // namespace
