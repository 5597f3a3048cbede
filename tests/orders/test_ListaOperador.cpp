// The order list as the operator meets it at the keyboard: where the focus
// starts and stays, what the first view shows, refreshes after an action, and
// a grid that can be read from a step away.

#include "PlantFixture.h"

#include "database/Query.h"
#include "orders/C_PesagemDesossa.h"
#include "orders/U_LoginLiberacaoPesagemDesossa.h"
#include "orders/U_PesagemDesossa.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>

namespace {

class ListaOperador : public PlantFixture {
protected:
    void SetUp() override
    {
        PlantFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The station's settings file of this test only.
        ASSERT_TRUE(config.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        QSettings().clear();
        planta->procedencia("Frigorifico Proprio");
        planta->produto({.id = 10, .codigo = "10", .descricao = "Picanha"});
        planta->produto({.id = 11, .codigo = "11", .descricao = "Alcatra"});
    }

    void TearDown() override
    {
        tela.reset();
        PlantFixture::TearDown();
    }

    TF_PesagemDesossa &abre()
    {
        tela = std::make_unique<TF_PesagemDesossa>();
        tela->show();
        tela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        return *tela;
    }

    std::vector<int> ordens()
    {
        std::vector<int> ids;
        Query &q = *tela->Q_PesagemDesossa;
        if (!q.Active())
            return ids;
        const int col = q.FieldByName("ID_ORDEM_PRODUCAO").Index();
        for (int r = 0; r < q.RecordCount(); ++r)
            ids.push_back(q.ValueAt(r, col).toInt());
        return ids;
    }

    int ordemAtual() { return tela->CampoOrdem("ID_ORDEM_PRODUCAO").toInt(); }

    QTemporaryDir config;
    std::unique_ptr<TF_PesagemDesossa> tela;
};

} // namespace

// A stray Space must not open a stoppage: the list starts on the line, and a
// refresh leaves the focus where the operator had it.
TEST_F(ListaOperador, FocusStartsOnTheLineAndStaysThroughRefreshes)
{
    planta->plano({.id = 1, .linha = 1, .historico = "A"});
    planta->ordem({.id = 11, .plano = 1, .produto = 10});
    abre();
    EXPECT_EQ(QApplication::focusWidget(), tela->DBLookupComboBox2);

    struct Caso {
        const char *nome;
        QWidget *foco;
        std::function<void()> acao;
    };
    const Caso casos[] = {
        {"Localizar with the date field", tela->AdrockDateTimeEdit1, [&] { tela->B_LocalizaClick(); }},
        {"day stepped with the arrow key", tela->AdrockDateTimeEdit1,
         [&] { QTest::keyClick(tela->AdrockDateTimeEdit1, Qt::Key_Down); }},
        {"line chosen again", tela->DBLookupComboBox2,
         [&] { emit tela->DBLookupComboBox2->activated(tela->DBLookupComboBox2->currentIndex()); }},
        {"grid", tela->cxGrid1, [&] { tela->B_LocalizaClick(); }},
    };
    for (const Caso &c : casos) {
        c.foco->setFocus();
        c.acao();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.foco) << c.nome;
    }
    EXPECT_EQ(tela->AdrockDateTimeEdit1->date(), QDate::currentDate().addDays(-1)) << "the arrow stepped the day";
}

// The coloured "I&niciar" and "&Parar" show when they hold the focus.
TEST_F(ListaOperador, ColouredButtonsShowTheFocus)
{
    abre();
    for (QPushButton *b : {tela->btnIniciar, tela->btnParar}) {
        b->setEnabled(true);
        QWidget *painel = b->parentWidget();
        tela->DBLookupComboBox2->setFocus();
        QApplication::processEvents();
        const QImage semFoco = painel->grab().toImage();
        b->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), b);
        EXPECT_NE(painel->grab().toImage(), semFoco) << b->objectName().toStdString();
    }
}

// The first view is the view after a search: "Situação" included.
TEST_F(ListaOperador, FirstViewShowsTheColumnsOfASearch)
{
    planta->plano({.id = 1, .linha = 1, .historico = "A"});
    planta->ordem({.id = 11, .plano = 1, .produto = 10});
    abre();
    std::vector<bool> primeira;
    for (int c = 0; c < ColunasOrdem; ++c)
        primeira.push_back(tela->cxGrid1->isColumnHidden(c));
    tela->B_LocalizaClick();
    for (int c = 0; c < ColunasOrdem; ++c)
        EXPECT_EQ(primeira[c], tela->cxGrid1->isColumnHidden(c)) << campoColuna(ColunaOrdem(c)).toStdString();
    EXPECT_FALSE(primeira[int(ColunaOrdem::SituacaoTabelaPcp)]);
}

// After "Encerrar Ordem" the row says closed at once, still current.
TEST_F(ListaOperador, ClosingAnOrderRefreshesItsRow)
{
    planta->plano({.id = 1, .linha = 1, .historico = "A"});
    planta->ordem({.id = 11, .plano = 1, .produto = 10});
    planta->ordem({.id = 12, .plano = 1, .produto = 11});
    outraJanela = [](QDialog *d) {
        auto *login = qobject_cast<TF_LoginLiberacaoPesagemDesossa *>(d);
        if (!login)
            return int(QDialog::Rejected);
        login->Edit2->setText(QStringLiteral("operador_teste"));
        login->B_Ok->click();
        return login->result();
    };
    abre();
    ASSERT_TRUE(tela->LocalizaOrdem(12));
    tela->B_EncerraClick();
    EXPECT_EQ(ordemAtual(), 12);
    EXPECT_EQ(tela->CampoOrdem("SITUACAO").toString(), "A");
    EXPECT_TRUE(tela->b_imprime->isEnabled()) << "a closed order prints";
}

// A refused "I&niciar" searches again and makes the first order current.
TEST_F(ListaOperador, RefusedIniciarSearchesAgainFromTheFirstOrder)
{
    planta->plano({.id = 1, .linha = 1}); // never started: "Programada"
    planta->ordem({.id = 11, .plano = 1, .produto = 10});
    planta->ordem({.id = 12, .plano = 1, .produto = 11});
    abre();
    ASSERT_TRUE(tela->LocalizaOrdem(12));
    planta->ordem({.id = 13, .plano = 1, .produto = 11});
    tela->b_detalheClick();
    ASSERT_EQ(mensagens().size(), 1u);
    EXPECT_EQ(ordens(), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(ordemAtual(), 11);
}

// Two orders whose descriptions differ only at the end can be told apart, in
// a font size the station chooses (readable by default).
TEST_F(ListaOperador, OrderDescriptionIsNotCutAndTheGridFontIsASetting)
{
    planta->plano({.id = 1, .linha = 1, .descricao = "Desossa Traseiro - Turno da Manha - Camara 1", .historico = "A"});
    planta->plano({.id = 2, .linha = 1, .descricao = "Desossa Traseiro - Turno da Manha - Camara 2", .historico = "A"});
    planta->ordem({.id = 11, .plano = 1, .produto = 10});
    planta->ordem({.id = 12, .plano = 2, .produto = 10});
    for (double pontos : {0.0, 14.0}) {
        if (pontos > 0)
            QSettings().setValue("OrdensProducao/TamanhoFonteGrade", pontos);
        abre();
        const QFont fonte = tela->cxGrid1->font();
        EXPECT_EQ(fonte.pointSizeF(), pontos > 0 ? pontos : 11.0);
        const int largura = tela->cxGrid1->columnWidth(int(ColunaOrdem::DescricaoTabelaPcp));
        for (const char *d : {"Desossa Traseiro - Turno da Manha - Camara 1", "Desossa Traseiro - Turno da Manha - Camara 2"})
            EXPECT_GE(largura, QFontMetrics(fonte).horizontalAdvance(QString::fromUtf8(d))) << pontos;
        tela.reset();
    }
}

// The date's calendar names months and days in the module's language.
TEST_F(ListaOperador, CalendarSpeaksTheModulesLanguage)
{
    struct Caso {
        const char *idioma;
        QLocale::Language lingua;
    };
    for (const Caso &c : {Caso{"", QLocale::Portuguese}, Caso{"es_ES", QLocale::Spanish}, Caso{"en_US", QLocale::English}}) {
        qApp->setProperty("entrada_idioma", QString::fromLatin1(c.idioma));
        abre();
        EXPECT_EQ(tela->AdrockDateTimeEdit1->calendarWidget()->locale().language(), c.lingua) << c.idioma;
        tela.reset();
    }
    qApp->setProperty("entrada_idioma", QVariant());
}
