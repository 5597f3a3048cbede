/*
 * Lists the production orders of a line and day and starts the weighing, closing, stopping and
 * printing of the current one. FormShow picks the line and settings once, and changes to the
 * filters end in B_LocalizaClick, which reopens the queries and refills the grid. The query cursor
 * and the grid selection follow each other, with movendo_ marking moves made by the code so that
 * they do not echo. Actions read the current order through CampoOrdem and then search again,
 * because a search closes the query and loses the position.
 */
#include "U_PesagemDesossa.h"

#include "dialogs/Avisos.h"
#include "OrderActions.h"
#include "PesagemDesossaSql.h"
#include "RegrasOrdens.h"
#include "U_ControleParadaProducao.h"
#include "U_PesagemDesossaImpressao.h"

#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "database/Query.h"
#include "database/U_ZELTA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <exception>
#include <memory>
#include <utility>

TF_PesagemDesossa *F_PesagemDesossa = nullptr;

namespace {

// Without a current row every field is there, null, so a wrong name is still told apart.
QVariantMap registroAtual(const Query &q)
{
    QVariantMap m;
    if (!q.Active())
        return m;
    // Keys are upper case, so lookups in the map must use upper-case names. RecNo counts from 1
    // and ValueAt from 0: RecNo 3 reads row 2.
    const QStringList campos = q.FieldNames();
    for (int i = 0; i < campos.size(); ++i)
        m.insert(campos[i].toUpper(), q.RecNo() == 0 ? QVariant() : q.ValueAt(q.RecNo() - 1, i));
    return m;
}

// Reads a field of the current row by name. A closed query or one without a current row gives
// null, but an unknown name on an open query throws, so a misspelt field does not pass for an
// empty one.
QVariant campo(Query &q, const QString &nome)
{
    if (!q.Active())
        return {};
    Field *f = q.FindField(nome);
    if (!f)
        throw CampoDesconhecido(nome, "lista de ordens");
    return q.RecNo() == 0 ? QVariant() : f->Value();
}

// Turns a numeric flag or code into an int: null gives 0 and fractions round to the nearest, so
// 1.6 gives 2.
int inteiro(const QVariant &v)
{
    return v.isNull() ? 0 : qRound(v.toDouble());
}

/// The line the combo shows; none when nothing is selected.
QVariantMap linhaSelecionada(const TF_PesagemDesossa &t)
{
    // Tests the combo and not the query, because Q_Linha can stand on a row even while no line is
    // chosen.
    if (t.DBLookupComboBox2->currentIndex() < 0)
        return {};
    return registroAtual(*t.Q_Linha);
}

} // namespace

TF_PesagemDesossa::TF_PesagemDesossa(QWidget *parent) : TCF_PesagemDesossa(parent)
{
    F_PesagemDesossa = this;
    ControleParada = new TF_ControleParadaProducao(Q_Linha->database(), this);
    ControleParada->setObjectName(QStringLiteral("F_ControleParadaProducao"));

    // Every handler runs under the exception guard: a server error shows the
    // error dialog and the list stays open, whoever owns the QApplication.
    connectGuarded(B_Localiza, &QPushButton::clicked, this, &TF_PesagemDesossa::B_LocalizaClick);
    connectGuarded(btnIniciar, &QPushButton::clicked, this, &TF_PesagemDesossa::b_detalheClick);
    connectGuarded(b_detalhe, &QPushButton::clicked, this, &TF_PesagemDesossa::b_detalheClick);
    connectGuarded(B_Encerra, &QPushButton::clicked, this, &TF_PesagemDesossa::B_EncerraClick);
    connectGuarded(B_EncerrarOP, &QPushButton::clicked, this, &TF_PesagemDesossa::B_EncerrarOPClick);
    connectGuarded(btnParar, &QPushButton::clicked, this, &TF_PesagemDesossa::btnPararClick);
    connectGuarded(b_imprime, &QPushButton::clicked, this, &TF_PesagemDesossa::b_imprimeClick);
    // A double click on an index that maps to no record, such as a group heading, opens nothing.
    connectGuarded(cxGrid1, &QTreeView::doubleClicked, this, [this](const QModelIndex &i) {
        if (cxGrid1DBBandedTableView1->registroDoIndice(i) >= 0)
            b_detalheClick();
    });

    // Two signals with separate jobs: currentIndexChanged moves Q_Linha and sets up the screen,
    // while activated, which Qt emits after it and just for a choice by the user, runs the search.
    // The search therefore finds the new line already in place.
    connectGuarded(DBLookupComboBox2, qOverload<int>(&QComboBox::currentIndexChanged), this,
                   &TF_PesagemDesossa::selecionaLinha);
    connectGuarded(DBLookupComboBox2, qOverload<int>(&QComboBox::activated), this,
                   &TF_PesagemDesossa::DBLookupComboBox2CloseUp);
    connectGuarded(cmbProcessos, qOverload<int>(&QComboBox::activated), this, &TF_PesagemDesossa::cmbProcessosCloseUp);

    // Only a finished edit counts as a change, so typing a date does not search on every digit.
    AdrockDateTimeEdit1->setKeyboardTracking(false);
    // Until FormShow has set mostrado_, a date change must not search, as the line and the
    // settings are not loaded yet.
    connectGuarded(AdrockDateTimeEdit1, &QDateEdit::dateChanged, this, [this] {
        if (mostrado_)
            B_LocalizaClick();
    });
    connectGuarded(AdrockDateTimeEdit1, &QDateEdit::editingFinished, this, &TF_PesagemDesossa::AdrockDateTimeEdit1Exit);

    for (QCheckBox *c : {chkProgramada, chkIniciado, chkEncerrada})
        connectGuarded(c, &QCheckBox::clicked, this, &TF_PesagemDesossa::chkProgramadaClick);

    connectGuarded(cxGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this](const QModelIndex &atual) { gradeParaCursor(atual); });

    // Searched again on every filter change: prepared and planned once per session.
    Q_PesagemDesossa->Prepared = true;
    // When the cursor moves by itself the grid follows; when the grid caused the move, movendo_ is
    // set and just the print button and the notes are refreshed.
    Q_PesagemDesossa->AfterScroll = [this](Query &) {
        if (!movendo_)
            cursorParaGrade();
        Q_PesagemDesossaAfterScroll();
    };
    btnIniciar->setEnabled(false);
    b_imprime->setEnabled(false);
}

TF_PesagemDesossa::~TF_PesagemDesossa()
{
    // The callback captures this form, so it is removed before the members it uses go away.
    Q_PesagemDesossa->AfterScroll = nullptr;
    // A newer form may have taken over the global pointer; it is cleared only while it still
    // refers to this one.
    if (F_PesagemDesossa == this)
        F_PesagemDesossa = nullptr;
}

// Loads the screen on the first show. A later show, after a hide for example, keeps the filters
// and the list; if FormShow throws before setting mostrado_, the next show tries again.
void TF_PesagemDesossa::showEvent(QShowEvent *event)
{
    TCF_PesagemDesossa::showEvent(event);
    if (!mostrado_)
        runGuarded(this, [this] { FormShow(); });
}

// The order matters here: lines first, then the default line, then what depends on the line's
// company, then the configuration, and the first search after that.
void TF_PesagemDesossa::FormShow()
{
    mostrado_ = false;
    NomeTerminal = NomeEstacao().toUpper();
    const int versaoControleEstoque = carregaLinhas();

    Q_LinhaPadrao->Close();
    Q_LinhaPadrao->ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(EmpresaAtual());
    Q_LinhaPadrao->Open();
    int indice = -1;
    if (!Q_LinhaPadrao->IsEmpty()) {
        const QVariant padrao = Q_LinhaPadrao->FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).Value();
        const int colId = Q_Linha->FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).Index();
        // carregaLinhas fills the combo in record order, so the row found here is also the combo
        // index. With no match the index stays -1 and no line is selected.
        for (int r = 0; r < Q_Linha->RecordCount(); ++r)
            if (Q_Linha->ValueAt(r, colId).toDouble() == padrao.toDouble()) {
                indice = r;
                break;
            }
    }
    {
        // Signals are blocked, so selecionaLinha does not run; the cursor move and ConfiguraLinha
        // that it would have caused are done by hand below.
        QSignalBlocker bloqueio(DBLookupComboBox2);
        DBLookupComboBox2->setCurrentIndex(indice);
    }
    if (indice >= 0)
        Q_Linha->SetRecNo(indice + 1);
    ConfiguraLinha();

    // Both lookups take the company from the selected line, so they come after the selection.
    // LocalProducao is 0 when places are not in use and -1 when they are but the user has none.
    UsandoLocalProducao = ProducaoPorLocal();
    LocalProducao = UsandoLocalProducao ? LocalProducaoUsuario() : 0;

    // Read before the first search, whose columns by line type then stand as
    // they do after every later search.
    v_utiliza_rendimento = ConfigZelta(QStringLiteral("utiliza_rendimento"));
    const bool rendimento = !v_utiliza_rendimento.isNull() && inteiro(v_utiliza_rendimento) == 1;
    B_Encerra->setVisible(!rendimento);
    setColunaVisivel(ColunaOrdem::SituacaoTabelaPcp, rendimento);
    cxGrid1DBBandedTableView1->setUtilizaRendimento(utilizaRendimento());

    {
        QSignalBlocker bloqueio(AdrockDateTimeEdit1);
        AdrockDateTimeEdit1->setDate(QDate::currentDate());
    }
    // Gives a refused date something to go back to even if the first search is the one refused.
    dataAceita_ = AdrockDateTimeEdit1->date();
    mostrado_ = true;
    // The operator starts on the line, never on a button a stray key presses.
    DBLookupComboBox2->setFocus();
    B_LocalizaClick();

    // Q_Parametros is opened by the search above. If that search stopped early the query is still
    // closed, campo gives null and the panel stays hidden.
    pnlParar->setVisible(inteiro(campo(*Q_Parametros, QStringLiteral("UTILIZA_CONTROLE_PARADAS"))) == 1);

    ordenaBarraFerramentas();

    if (!pnlParar->isHidden()) {
        const QVariant padrao = Q_LinhaPadrao->IsEmpty()
            ? QVariant()
            : Q_LinhaPadrao->FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).Value();
        ControleParada->gerenciarParada(TPrograma::EntradaProducao, padrao.toDouble());
    }
    // Only stock control versions 1 and 2 weigh production by line: any other
    // lists no line, which would look like a screen that failed to load.
    if (versaoControleEstoque != 1 && versaoControleEstoque != 2)
        Aviso(this, tr("Nenhuma Linha de Produção disponível para a Entrada Produção!") + QStringLiteral("\n")
                        + tr("A versão do controle de estoque (VERSAO_CONTROLE_ESTOQUE = %1) não tem Entrada Produção"
                             " por linha: verifique a configuração.")
                              .arg(versaoControleEstoque));
}

// Reloads the lines for the configured stock control version and returns that version, so FormShow
// can explain an empty list. Leaves no line selected.
int TF_PesagemDesossa::carregaLinhas()
{
    const int versao = inteiro(ConfigZelta(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")));
    Q_Linha->Close();
    Q_Linha->ParamByName(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).AsInteger(versao);
    Q_Linha->Open();
    // Adding the first item to an empty combo makes it current, which would fire selecionaLinha
    // halfway through the loading.
    QSignalBlocker bloqueio(DBLookupComboBox2);
    DBLookupComboBox2->clear();
    const int colId = Q_Linha->FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).Index();
    const int colDescricao = Q_Linha->FieldByName(QStringLiteral("DESCRICAO")).Index();
    for (int r = 0; r < Q_Linha->RecordCount(); ++r)
        DBLookupComboBox2->addItem(Q_Linha->ValueAt(r, colDescricao).toString(), Q_Linha->ValueAt(r, colId));
    DBLookupComboBox2->setCurrentIndex(-1);
    return versao;
}

void TF_PesagemDesossa::selecionaLinha(int indice)
{
    // Index -1 arrives when the selection is cleared; the query then keeps its row and the screen
    // its setup.
    if (indice < 0 || indice >= Q_Linha->RecordCount())
        return;
    Q_Linha->SetRecNo(indice + 1);
    Q_LinhaAfterScroll();
}

// Runs on each change of line, also by keyboard or wheel. The stop control is told just while its
// panel is in use; an unset line id becomes 0.
void TF_PesagemDesossa::Q_LinhaAfterScroll()
{
    ConfiguraLinha();
    if (!pnlParar->isHidden())
        ControleParada->atualizaLinhaProducao(
            linhaSelecionada(*this).value(QStringLiteral("ID_LINHA_PRODUCAO")).toDouble());
}

void TF_PesagemDesossa::DBLookupComboBox2CloseUp()
{
    B_LocalizaClick();
}

void TF_PesagemDesossa::cmbProcessosCloseUp()
{
    B_LocalizaClick();
}

void TF_PesagemDesossa::chkProgramadaClick()
{
    B_LocalizaClick();
}

// Adapts the screen to the selected line. With no line the map is empty, each flag reads as 0 and
// the optional parts are hidden. The visibility set here is also state: IdProcesso and
// B_LocalizaClick read it to decide which filters apply.
void TF_PesagemDesossa::ConfiguraLinha()
{
    const QVariantMap linha = linhaSelecionada(*this);
    const bool etapas = inteiro(linha.value(QStringLiteral("POSSUI_ETAPAS_PRODUCAO"))) == 1;
    lblProcesso->setVisible(etapas);
    cmbProcessos->setVisible(etapas);
    if (etapas)
        carregaProcessos();
    setColunaVisivel(ColunaOrdem::Unidade, inteiro(linha.value(QStringLiteral("GERA_MATERIA_PRIMA_PRODUTO"))) == 1);
    pnlFiltraSituacao->setVisible(linha.value(QStringLiteral("TIPO_PROCESSO")).toString() == QLatin1String("I"));
}

// Refills the process combo for the current line and selects the first one, or none when the line
// has no processes. Signals are blocked while it fills; the caller decides when to search.
void TF_PesagemDesossa::carregaProcessos()
{
    Q_Processo->Close();
    Q_Processo->ParamByName(QStringLiteral("ID_LINHA_PRODUCAO"))
        .SetValue(linhaSelecionada(*this).value(QStringLiteral("ID_LINHA_PRODUCAO")));
    Q_Processo->Open();
    QSignalBlocker bloqueio(cmbProcessos);
    cmbProcessos->clear();
    const int colId = Q_Processo->FieldByName(QStringLiteral("ID_PROCESSO")).Index();
    const int colDescricao = Q_Processo->FieldByName(QStringLiteral("DESCRICAO_PROCESSO")).Index();
    for (int r = 0; r < Q_Processo->RecordCount(); ++r)
        cmbProcessos->addItem(Q_Processo->ValueAt(r, colDescricao).toString(), Q_Processo->ValueAt(r, colId));
    cmbProcessos->setCurrentIndex(cmbProcessos->count() > 0 ? 0 : -1);
}

// True only when a row is found and its flag is 1. A missing row or a failed query counts as
// production not split by place, so the screen still opens.
bool TF_PesagemDesossa::ProducaoPorLocal()
{
    try {
        Query q(Q_Linha->database());
        q.SQL = PesagemDesossaSql::ProducaoPorLocal();
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            .SetValue(linhaSelecionada(*this).value(QStringLiteral("CODIGO_EMPRESA")));
        return q.OpenAtMostOne() && q.FieldByName(QStringLiteral("PRODUCAO_POR_LOCAL")).AsInteger() == 1;
    } catch (const std::exception &) {
        return false;
    }
}

// Returns -1 for a missing row, a null place or a failed query. B_LocalizaClick and b_detalheClick
// treat -1 as a stop while places are in use.
int TF_PesagemDesossa::LocalProducaoUsuario()
{
    try {
        Query q(Q_Linha->database());
        q.SQL = PesagemDesossaSql::LocalProducaoUsuario();
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            .SetValue(linhaSelecionada(*this).value(QStringLiteral("CODIGO_EMPRESA")));
        q.ParamByName(QStringLiteral("USUARIO")).AsString(UsuarioBanco());
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("ID_LOCAL_PRODUCAO")).IsNull())
            return -1;
        return int(q.FieldByName(QStringLiteral("ID_LOCAL_PRODUCAO")).AsInteger());
    } catch (const std::exception &) {
        return -1;
    }
}

// Compares with the server's date, so a wrong clock on the station does not change which days are
// allowed. Today itself is accepted.
bool TF_PesagemDesossa::dataFutura() const
{
    return AdrockDateTimeEdit1->date() > DataHoraServidor().date();
}

QString TF_PesagemDesossa::mensagemSemLocal()
{
    return tr("Nenhum \"Local de Produção\" cadastrado para o usuário ") + UsuarioBanco() + QStringLiteral(".\n")
        + tr(" Informe o Local de Produção nos Parâmetros para continuar !");
}

// Null and 0 mean off; any other value means on.
bool TF_PesagemDesossa::utilizaRendimento() const
{
    return !v_utiliza_rendimento.isNull() && v_utiliza_rendimento.toDouble() != 0;
}

void TF_PesagemDesossa::AdrockDateTimeEdit1Exit()
{
    // Leaving the field after typing a date first runs the search; its refusal
    // already told the operator, so the same message is not shown twice.
    const QDate recusada = std::exchange(dataRecusada_, QDate());
    if (recusada.isValid() && recusada == AdrockDateTimeEdit1->date())
        return;
    if (dataFutura()) {
        Erro(this, tr("Data ordem não pode ser maior que a atual !"));
        AdrockDateTimeEdit1->setFocus();
    }
}

// Single entry for searching, used by the filters and after each action that may change an order.
// It checks the date, empties the screen, reopens the parameters, the orders and the scale
// settings for the selected line, and leaves the first order current. Callers that need another
// order current must call LocalizaOrdem afterwards.
void TF_PesagemDesossa::B_LocalizaClick()
{
    // A date still being typed counts; the focus stays where the operator is.
    if (focusWidget() == AdrockDateTimeEdit1) {
        // interpretText commits the typed date and would emit dateChanged, which calls this method
        // again; with signals blocked the date is simply read.
        QSignalBlocker bloqueio(AdrockDateTimeEdit1);
        AdrockDateTimeEdit1->interpretText();
    }

    dataRecusada_ = QDate();
    if (dataFutura()) {
        dataRecusada_ = AdrockDateTimeEdit1->date();
        Erro(this, tr("Data ordem não pode ser maior que a atual !"));
        // The list still shows the day searched last: so does the field.
        if (dataAceita_.isValid()) {
            // Putting the old date back must not start a search of its own.
            QSignalBlocker bloqueio(AdrockDateTimeEdit1);
            AdrockDateTimeEdit1->setDate(dataAceita_);
        }
        AdrockDateTimeEdit1->setFocus();
        return;
    }
    dataAceita_ = AdrockDateTimeEdit1->date();

    // The old list is cleared before the checks that follow, so if one of them stops the search,
    // no orders of another line or day stay on screen.
    Q_PesagemDesossa->Close();
    cxGrid1DBBandedTableView1->limpa();
    atualizaTotais();
    memoObservacao->clear();
    btnIniciar->setEnabled(false);
    b_imprime->setEnabled(false);

    if (UsandoLocalProducao && LocalProducao == -1) {
        Erro(this, mensagemSemLocal());
        return;
    }

    const QVariantMap linha = linhaSelecionada(*this);
    // The parameters belong to the line's company, so they are read again each time; the terminal
    // flag found here goes into the order query below.
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(linha.value(QStringLiteral("CODIGO_EMPRESA")));
    Q_Parametros->Open();
    const QVariant controlaTerminal = campo(*Q_Parametros, QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"));
    const bool mostraTerminal = inteiro(controlaTerminal) != 0;
    lblTerminal->setVisible(mostraTerminal);
    txtTerminal->setVisible(mostraTerminal);

    Query &q = *Q_PesagemDesossa;
    q.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).SetValue(linha.value(QStringLiteral("ID_LINHA_PRODUCAO")));
    q.ParamByName(QStringLiteral("DATA_DESOSSA")).AsDate(AdrockDateTimeEdit1->date());
    q.ParamByName(QStringLiteral("ID_LOCAL_PRODUCAO")).AsInteger(LocalProducao);
    q.ParamByName(QStringLiteral("TERMINAL")).AsString(NomeTerminal);
    q.ParamByName(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).AsInteger(inteiro(controlaTerminal));
    q.ParamByName(QStringLiteral("ID_PROCESSO")).SetValue(IdProcesso());
    // isHidden tells whether the panel itself was hidden, whereas isVisible would also be false
    // while the window is not shown.
    if (!pnlFiltraSituacao->isHidden()) {
        const QString x = QStringLiteral("X");
        q.ParamByName(QStringLiteral("FILTRA_SITUACAO")).AsInteger(1);
        // Each status has its own parameter, and an unticked box sends X in place of its name.
        // With just chkIniciado ticked, the three are X, Ativa and X.
        q.ParamByName(QStringLiteral("PROGRAMADA")).AsString(chkProgramada->isChecked() ? QStringLiteral("Programada") : x);
        q.ParamByName(QStringLiteral("ATIVA")).AsString(chkIniciado->isChecked() ? QStringLiteral("Ativa") : x);
        q.ParamByName(QStringLiteral("DESATIVADA")).AsString(chkEncerrada->isChecked() ? QStringLiteral("Desativada") : x);
    } else {
        q.ParamByName(QStringLiteral("FILTRA_SITUACAO")).AsInteger(0);
        for (const char *p : {"PROGRAMADA", "ATIVA", "DESATIVADA"})
            q.ParamByName(QLatin1String(p)).AsString(QString());
    }
    // The grid is still empty while the query opens, so a scroll during Open must not try to
    // select a row in it. Q_PesagemDesossaAfterOpen selects it once the rows are loaded.
    movendo_ = true;
    try {
        q.Open();
    } catch (...) {
        // Without this reset a failed search would leave the flag set, and the grid would stop
        // following the cursor until something else cleared it.
        movendo_ = false;
        throw;
    }
    movendo_ = false;
    Q_PesagemDesossaAfterOpen();
    btnIniciar->setEnabled(q.RecordCount() > 0);

    // Q_Parametro_BalancaAfterOpen only ever turns this on, so it is turned off first; a station
    // without a row, or a failed query, then leaves it false.
    parametro_balanca = false;
    Q_Parametro_Balanca->Close();
    Q_Parametro_Balanca->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(linha.value(QStringLiteral("CODIGO_EMPRESA")));
    Q_Parametro_Balanca->ParamByName(QStringLiteral("ESTACAO")).AsString(NomeTerminal);
    Q_Parametro_Balanca->Open();
    Q_Parametro_BalancaAfterOpen();

    setColunaVisivel(ColunaOrdem::Quantidade, inteiro(linha.value(QStringLiteral("EXIBIR_QNTD_PROG_ENT_PROD"))) == 1);
}

// Takes the terminal's alias and number of decimals from the station's row. Without a row the
// alias is empty and the decimals are 2; a row with null decimals also gives 2 but still counts as
// configured.
void TF_PesagemDesossa::Q_Parametro_BalancaAfterOpen()
{
    const bool existe = !Q_Parametro_Balanca->IsEmpty();
    AliasTerminal = existe ? Q_Parametro_Balanca->FieldByName(QStringLiteral("NOME_ALIAS")).AsString() : QString();
    txtTerminal->setText(AliasTerminal);
    if (existe) {
        parametro_balanca = true;
        const Field &decimais = Q_Parametro_Balanca->FieldByName(QStringLiteral("NUMERO_DECIMAIS"));
        numero_decimais = decimais.IsNull() ? 2 : decimais.AsFloat();
    } else {
        numero_decimais = 2;
    }
}

void TF_PesagemDesossa::Q_PesagemDesossaAfterOpen()
{
    const QString tipo = linhaSelecionada(*this).value(QStringLiteral("TIPO_PROCESSO")).toString();
    const bool desossa = tipo == QLatin1String("D");
    const bool industrializado = tipo == QLatin1String("I");
    setColunaVisivel(ColunaOrdem::DataAbate, desossa);
    setColunaVisivel(ColunaOrdem::Placa, desossa);
    setColunaVisivel(ColunaOrdem::IdTabelaPcp, !industrializado);
    setColunaVisivel(ColunaOrdem::DescricaoTabelaPcp, !industrializado);
    // Takes precedence over the visibility FormShow gave this column, since each search ends here.
    setColunaVisivel(ColunaOrdem::SituacaoTabelaPcp, !industrializado);
    setColunaVisivel(ColunaOrdem::SituacaoOp, industrializado);
    B_EncerrarOP->setVisible(industrializado);

    cxGrid1DBBandedTableView1->setUtilizaRendimento(utilizaRendimento());
    cxGrid1DBBandedTableView1->carrega(*Q_PesagemDesossa, industrializado);
    if (industrializado) {
        cxGrid1->expandAll();
        // The top-level rows are the group headings of an industrialized line; spanning lets their
        // text run across all columns.
        for (int g = 0; g < cxGrid1DBBandedTableView1->rowCount(); ++g)
            cxGrid1->setFirstColumnSpanned(g, QModelIndex(), true);
    }
    ajustaLarguras();
    atualizaTotais();
    // Selecting the row the cursor already stands on causes no cursor move, so the print button
    // and the notes are refreshed by a call of their own.
    cursorParaGrade();
    Q_PesagemDesossaAfterScroll();
}

// Printing is enabled for orders in situation A. With no current row campo gives null, which reads
// as empty text: the button goes off and the notes are cleared.
void TF_PesagemDesossa::Q_PesagemDesossaAfterScroll()
{
    b_imprime->setEnabled(campo(*Q_PesagemDesossa, QStringLiteral("SITUACAO")).toString() == QLatin1String("A"));
    memoObservacao->setPlainText(campo(*Q_PesagemDesossa, QStringLiteral("OBSERVACAO_ORDEM_PRODUCAO")).toString());
}

void TF_PesagemDesossa::atualizaTotais()
{
    if (cxGrid1DBBandedTableView1->recordCount() == 0) {
        rodapeGrid->setTotais(formataTotal(0), formataTotal(0));
        return;
    }
    rodapeGrid->setTotais(formataTotal(cxGrid1DBBandedTableView1->soma(QStringLiteral("QUANTIDADE"))),
                          formataTotal(cxGrid1DBBandedTableView1->soma(QStringLiteral("PESADAS"))));
}

// Moves the query to the row chosen in the grid. Grid records count from 0 and RecNo from 1, so
// record 4 is RecNo 5. Nothing happens on a group heading, or when the query is already there,
// which ends the round trip started by cursorParaGrade.
void TF_PesagemDesossa::gradeParaCursor(const QModelIndex &atual)
{
    const int rec = cxGrid1DBBandedTableView1->registroDoIndice(atual);
    if (rec < 0 || !Q_PesagemDesossa->Active() || rec + 1 == Q_PesagemDesossa->RecNo())
        return;
    movendo_ = true;
    Q_PesagemDesossa->SetRecNo(rec + 1);
    movendo_ = false;
}

// Selects the grid row of the query's current record. A closed query, or one with RecNo 0, gives
// -1, and without a valid index the selection is left as it is.
void TF_PesagemDesossa::cursorParaGrade()
{
    const int rec = Q_PesagemDesossa->Active() ? Q_PesagemDesossa->RecNo() - 1 : -1;
    const QModelIndex i = cxGrid1DBBandedTableView1->indiceRegistro(rec);
    if (!i.isValid())
        return;
    movendo_ = true;
    cxGrid1->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    cxGrid1->scrollTo(i);
    movendo_ = false;
}

// Opens the weighing station for the current order; the start button, the detail button and a
// double click all come here. The order must be Iniciada, so an empty list, whose status reads as
// empty text, is turned away by the same check.
void TF_PesagemDesossa::b_detalheClick()
{
    if (CampoOrdem(QStringLiteral("SITUACAO_TABELA_PCP")).toString() != QLatin1String("Iniciada")) {
        Aviso(this, tr("Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. "));
        // Searched again, the first order current, as after "&Localizar".
        B_LocalizaClick();
        return;
    }
    if (UsandoLocalProducao && LocalProducao == -1) {
        Erro(this, mensagemSemLocal());
        return;
    }
    // The factory hands over ownership, so the station is destroyed at the end of this block,
    // before the list is searched again. A null result opens nothing.
    if (fabricaEstacao_) {
        std::unique_ptr<QDialog> estacao(fabricaEstacao_(*this));
        if (estacao)
            showModal(estacao.get());
    }
    // Back on the order the station left current, with fresh quantities.
    const QVariant ordem = CampoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    B_LocalizaClick();
    if (!ordem.isNull() && Q_PesagemDesossa->Active())
        LocalizaOrdem(ordem);
}

// Copies what the closing actions need, so they do not depend on the cursor, which a search would
// move. Null ids become 0 and null texts empty.
static OrdemAtual ordemAtual(const TF_PesagemDesossa &t)
{
    OrdemAtual o;
    o.idOrdemProducao = t.CampoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
    o.idTabelaPcp = t.CampoOrdem(QStringLiteral("ID_TABELA_PCP")).toDouble();
    o.situacao = t.CampoOrdem(QStringLiteral("SITUACAO")).toString();
    o.situacaoTabelaPcp = t.CampoOrdem(QStringLiteral("SITUACAO_TABELA_PCP")).toString();
    return o;
}

void TF_PesagemDesossa::B_EncerraClick()
{
    if (!Q_PesagemDesossa->Active() || Q_PesagemDesossa->RecNo() <= 0)
        return;
    // Kept before the dialog and the search, as CampoOrdem will then answer for whichever order is
    // current.
    const QVariant ordem = CampoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    if (EncerrarOrdemManual(this, Q_PesagemDesossa->database(), ordemAtual(*this))
        != ResultadoEncerramento::Encerrada)
        return;
    // The closed order shows as closed at once, still current.
    B_LocalizaClick();
    LocalizaOrdem(ordem);
}

// Hands the search over as a callback, so FinalizarOrdem decides if and when the list is read
// again.
void TF_PesagemDesossa::B_EncerrarOPClick()
{
    if (Q_PesagemDesossa->Active() && Q_PesagemDesossa->RecNo() > 0)
        FinalizarOrdem(this, Q_PesagemDesossa->database(), ordemAtual(*this), [this] { B_LocalizaClick(); });
}

// The stop control gets the id of the current order's table first, so the stop is opened against
// that one; without a current order the id is 0.
void TF_PesagemDesossa::btnPararClick()
{
    ControleParada->setIdTabelaPCP(CampoOrdem(QStringLiteral("ID_TABELA_PCP")).toDouble());
    ControleParada->ativaParadaProducao();
}

void TF_PesagemDesossa::b_imprimeClick()
{
    if (!Q_PesagemDesossa->Active() || Q_PesagemDesossa->RecNo() == 0)
        return;
    OrdemImpressao ordem;
    ordem.codigoEmpresa = CampoOrdem(QStringLiteral("CODIGO_EMPRESA")).toDouble();
    ordem.idOrdemProducao = CampoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
    // The day comes from the filter field and not from the order's own row.
    ordem.dataDesossa = DataProducao();
    TF_PesagemDesossaImpressao impressao(Q_PesagemDesossa->database(), ordem, this);
    showModal(&impressao);
}

// Gathers the state of the screen into one value. The rows are copied into maps, so a later search
// here does not change a context already taken; a closed query gives an empty map.
OrderContext TF_PesagemDesossa::Contexto() const
{
    OrderContext c;
    c.ordem = registroAtual(*Q_PesagemDesossa);
    c.linha = linhaSelecionada(*this);
    c.parametros = registroAtual(*Q_Parametros);
    c.estacao = registroAtual(*Q_Parametro_Balanca);
    c.parametroBalanca = parametro_balanca;
    c.numeroDecimais = numero_decimais;
    c.idProcesso = IdProcesso();
    c.dataProducao = DataProducao();
    c.nomeTerminal = NomeTerminal;
    c.aliasTerminal = AliasTerminal;
    c.usandoLocalProducao = UsandoLocalProducao;
    c.localProducao = LocalProducao;
    return c;
}

// Makes an order current by its id and reports whether it is in the list. An order the present
// filters leave out gives false.
bool TF_PesagemDesossa::LocalizaOrdem(const QVariant &idOrdemProducao)
{
    if (!Q_PesagemDesossa->Active())
        return false;
    if (!Q_PesagemDesossa->Locate(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao))
        return false;
    // Grid, print button and notes are updated here, so the result does not rest on Locate firing
    // AfterScroll.
    cursorParaGrade();
    Q_PesagemDesossaAfterScroll();
    return true;
}

QVariant TF_PesagemDesossa::CampoOrdem(const QString &nome) const
{
    return campo(*Q_PesagemDesossa, nome);
}

QDate TF_PesagemDesossa::DataProducao() const
{
    return AdrockDateTimeEdit1->date();
}

// Gives 0 when the line has no production steps or no process is selected, so the query parameter
// is not null in those cases; otherwise the id that carregaProcessos stored with the item.
QVariant TF_PesagemDesossa::IdProcesso() const
{
    if (cmbProcessos->isHidden() || cmbProcessos->currentIndex() < 0)
        return QVariant(qint64(0));
    return cmbProcessos->currentData();
}
