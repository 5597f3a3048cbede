// The module in each of its three languages: what the operator chooses must
// mean the same whatever text it shows.

#include "PgTestFixture.h"

#include "database/Database.h"
#include "database/Query.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "devices/C_ConfiguracaoPorta.h"
#include "dialogs/U_PesquisaGlobal5.h"
#include "host/LanguageDispatcher.h"
#include "returns/C_PesagemDesossaDetalheEstorno.h"
#include "returns/C_PesagemDesossaRetorno.h"
#include "returns/C_PesagemDesossaRetornoEstorno.h"
#include "returns/RetornoPesagem.h"
#include "traceability/RegrasAlimentacao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTest>

namespace {

// Four literal rows stand in for a table, so the searches need no plant data. The quoted aliases
// become the column names: the test picks "Descrição" by that text in ComboBox1 and passes
// "Código" to Open, so an alias and its uses must change together.
const QString kItens = QStringLiteral(
    "SELECT codigo \"Código\", descricao \"Descrição\" FROM (VALUES "
    "(1, 'ALCATRA'), (2, 'PICANHA'), (3, 'MIOLO DA ALCATRA'), (4, 'COXAO')) v(codigo, descricao)");

class Idiomas : public PgTestFixture {
protected:
    std::unique_ptr<Database> db;
    TsiLangDispatcher idioma;

    void SetUp() override
    {
        PgTestFixture::SetUp();
        db = std::make_unique<Database>(QStringLiteral("Idiomas"));
        // The connection still belongs to the base fixture. TearDown therefore detaches it before
        // destroying the Database, and does both before the base fixture's own TearDown.
        db->AttachHandle(conn());
    }
    void TearDown() override
    {
        // Both handlers are process-wide and hold lambdas that refer to a test's local variables,
        // so they are cleared before anything else can call them.
        setModalResponder({});
        setApplicationExceptionHandler({});
        // Screens that are given no dispatcher still follow the language, so it outlasts this
        // fixture and has to be put back to Portuguese for the next test.
        idioma.SetActiveLanguage(TsiLangDispatcher::Portugues);
        db->DetachHandle();
        db.reset();
        PgTestFixture::TearDown();
    }
};

} // namespace

// Every operator of the search dialog, chosen by its place in the list as the
// operator does, finds the same rows in Portuguese, Spanish and English.
TEST_F(Idiomas, SearchOperatorsFindTheSameRowsInEveryLanguage)
{
    struct Case {
        int operador; // place in the list
        const char *texto;
        QStringList codigos;
    };
    // Each text is picked so that the expected rows tell how the place compares. "ALCATRA" at
    // place 1 finds codes 1 and 3, the two descriptions ending in it. "B" at place 4 finds only
    // ALCATRA, which sorts before it, while "COXAO" at place 5 also finds its own row. At place 8
    // "ALCATRA" leaves out code 1 and keeps the other three. The lists are compared in order, so
    // the rows must come back by rising code.
    const Case cases[] = {
        {0, "MIOLO", {"3"}},      {1, "ALCATRA", {"1", "3"}}, {2, "CAN", {"2"}},
        {3, "COXAO", {"4"}},      {4, "B", {"1"}},            {5, "COXAO", {"1", "4"}},
        {6, "MIOLO", {"2", "3"}},      {7, "PICANHA", {"2"}},      {8, "ALCATRA", {"2", "3", "4"}},
    };
    for (int lingua : {1, 2, 3}) {
        idioma.SetActiveLanguage(lingua);
        TF_PesquisaGlobal5 dlg(nullptr, db.get());
        // Without this check, a language that failed to load would leave the Portuguese texts in
        // place and the row comparisons below would still pass.
        if (lingua != 1) {
            EXPECT_NE(dlg.ComboBox2->itemText(0), "Iniciado") << "language " << lingua << " not translated";
        }
        for (const Case &c : cases) {
            // Fresh lists for each case keep one operator's rows or errors from counting for the
            // next. Both lambdas below hold references to them, so they are installed again on
            // every pass.
            QStringList erros, achados;
            setApplicationExceptionHandler(
                [&](QObject *, const std::exception &e) { erros << exceptionMessage(e); });
            // This runs in place of the operator while Open waits on the modal dialog. The
            // operator is set by index because its text changes with the language, whereas the
            // column can be set by text because its name comes from the SQL alias. The rows are
            // copied out before the function returns and the dialog ends.
            setModalResponder([&](QDialog *d) {
                d->findChild<QComboBox *>("ComboBox1")->setCurrentText("Descrição");
                d->findChild<QComboBox *>("ComboBox2")->setCurrentIndex(c.operador);
                d->findChild<QRadioButton *>("RadioMaiuscula")->setChecked(true);
                auto *edit = d->findChild<QLineEdit *>("Word_Search");
                edit->setText(c.texto);
                dlg.B_LocalizaClick();
                for (int r = 0; r < dlg.query()->RecordCount(); ++r)
                    achados << dlg.query()->ValueAt(r, 0).toString();
                return int(QDialog::Rejected);
            });
            dlg.Open(kItens, 1, 2, 1, pgWordSearch, QStringLiteral("Código"));
            const std::string nome = "language " + std::to_string(lingua) + " operator "
                + dlg.ComboBox2->itemText(c.operador).toStdString();
            // An exception raised while searching would otherwise look like a search that found
            // nothing, so the collected messages are checked ahead of the rows.
            EXPECT_TRUE(erros.isEmpty()) << nome << ": " << erros.join(" | ").toStdString();
            EXPECT_EQ(achados, c.codigos) << nome;
        }
    }
}

// Qt's own buttons speak the module's language, Portuguese included.
TEST_F(Idiomas, QtsOwnTextsFollowTheLanguage)
{
    struct Case {
        int lingua;
        const char *sim, *nao;
    };
    // The ampersand is part of the button text and marks the shortcut letter: "&Sim" answers to
    // Alt+S.
    const Case cases[] = {{1, "&Sim", "&Não"}, {2, "&Sí", "&No"}, {3, "&Yes", "&No"}};
    for (const Case &c : cases) {
        idioma.SetActiveLanguage(c.lingua);
        // The box is created after the switch and its two buttons are Qt's standard ones, so the
        // texts do not come from any screen of the module.
        QMessageBox box(QMessageBox::Question, "t", "t", QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8(c.sim)) << c.lingua;
        EXPECT_EQ(box.button(QMessageBox::No)->text(), QString::fromUtf8(c.nao)) << c.lingua;
        // The screens' calendars take their names from this locale.
        const QLocale::Language esperada[] = {QLocale::Portuguese, QLocale::Spanish, QLocale::English};
        // Languages count from 1 and the array from 0: language 3 reads index 2, English. Only the
        // language part is compared, so the property may name any country.
        EXPECT_EQ(QLocale(qApp->property("entrada_idioma").toString()).language(), esperada[c.lingua - 1]);
    }
}

// The return weighing and the two reversal screens, and the refusals of a
// return, speak the chosen language.
TEST_F(Idiomas, ReturnAndReversalScreensInEveryLanguage)
{
    struct Case {
        int lingua;
        const char *retorno, *pesagemDesativada, *estorno, *estornoEtiqueta, *recusa;
    };
    // The refusal text is compared character by character, including the carriage return that
    // separates its two sentences.
    const Case cases[] = {
        {1, "Pesagem Retorno de Matéria-Prima", "Pesagem Desativada", "Estorno Pesagem", "Informe o Número da Etiqueta....",
         "Peso Zerado(0)!\rPeso Inválido!!"},
        {2, "Pesaje Retorno de Materia Prima", "Pesaje Desactivado", "Anulación Pesaje", "Informe el Número de la Etiqueta....",
         "¡Peso en Cero(0)!\r¡¡Peso Inválido!!"},
        {3, "Raw Material Return Weighing", "Weighing Disabled", "Weighing Reversal", "Enter the Label Number....",
         "Zero Weight(0)!\rInvalid Weight!!"},
    };
    for (const Case &c : cases) {
        idioma.SetActiveLanguage(c.lingua);
        // The screens are built anew in each pass, after the language has been set, so that each
        // title is checked on a screen created in that language.
        TCF_PesagemDesossaRetorno retorno;
        TCF_PesagemDesossaRetornoEstorno estorno;
        TCF_PesagemDesossaDetalheEstorno estornoEtiqueta;
        EXPECT_EQ(retorno.windowTitle(), QString::fromUtf8(c.retorno)) << c.lingua;
        EXPECT_EQ(retorno.lblPesagemDesativada->text(), QString::fromUtf8(c.pesagemDesativada)) << c.lingua;
        EXPECT_EQ(estorno.windowTitle(), QString::fromUtf8(c.estorno)) << c.lingua;
        EXPECT_EQ(estornoEtiqueta.windowTitle(), QString::fromUtf8(c.estornoEtiqueta)) << c.lingua;
        // A default Retorno carries no weight, which is enough for gravarRetorno to refuse it and
        // give the reason in recusa.
        Retorno semPeso;
        EXPECT_EQ(gravarRetorno(*db, semPeso).recusa, QString::fromUtf8(c.recusa)) << c.lingua;
    }
}

// The station's hook-rack refusal and its port set-up speak the chosen language.
TEST_F(Idiomas, StationHookRackAndPortSetUpInEveryLanguage)
{
    struct Case {
        int lingua;
        const char *gancheira, *porta, *paridadePar;
    };
    // "Par" is the same word in Portuguese and Spanish, so only the English case shows that the
    // parity text is translated. The window title differs in all three.
    const Case cases[] = {
        {1, "A gancheira 123 NÃO foi gravada: nenhuma das suas caixas foi alimentada.", "Configuração da Porta", "Par"},
        {2, "La ganchera 123 NO fue grabada: ninguna de sus cajas fue alimentada.", "Configuración del Puerto", "Par"},
        {3, "Hook rack 123 was NOT saved: none of its boxes was fed.", "Port Setup", "Even"},
    };
    for (const Case &c : cases) {
        idioma.SetActiveLanguage(c.lingua);
        EXPECT_EQ(MensagensAlimentacao::gancheiraNaoGravada("123"), QString::fromUtf8(c.gancheira)) << c.lingua;
        TCF_ConfiguracaoPorta porta;
        EXPECT_EQ(porta.windowTitle(), QString::fromUtf8(c.porta)) << c.lingua;
        // The choice keeps its meaning whatever it reads.
        const int par = porta.cmbParidade->findData(int(QSerialPort::EvenParity));
        // The entry is looked up by its stored QSerialPort value, not by its text. If the value
        // were absent, findData would give -1, itemText(-1) would be empty and the comparison
        // would fail.
        EXPECT_EQ(porta.cmbParidade->itemText(par), QString::fromUtf8(c.paridadePar)) << c.lingua;
    }
}
