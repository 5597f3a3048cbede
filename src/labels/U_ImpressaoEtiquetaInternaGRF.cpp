/*
 * Runs two dialogs that send graphic files to a label printer. The first lists the packages and
 * the layouts in use each time it is shown, lets the operator tick packages, and puts the ticked
 * codes in IN-list 1 before the file query opens, since that query gets no parameter here. It then
 * hands the port name and the found files to the second dialog. That one sends the ticked files
 * one after another, notes each outcome in its row and in the text log, and ends with a single
 * summary box. IN-lists are shared state, so they are emptied before a refill and on leaving.
 */
#include "U_ImpressaoEtiquetaInternaGRF.h"

#include "EtiquetaSql.h"
#include "Impressora.h"
#include "U_PortaImpressao.h"
#include "database/Query.h"
#include "database/U_Datamodule_Library.h"
#include "database/U_ZELTA.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Shows a modal message box under a fixed object name, so code that looks for the open box can
// tell which one it is. The box lives on the stack and is gone before its parent can delete it.
void caixa(QWidget *pai, QMessageBox::Icon icone, const char *nome, const QString &titulo, const QString &texto)
{
    QMessageBox box(icone, titulo, texto, QMessageBox::Ok, pai);
    box.setObjectName(QLatin1String(nome));
    showModal(&box);
}

// Builds a tick cell. Without the editable flag the operator can change the tick but not type in
// the cell. The table takes ownership once the item is passed to setItem.
QTableWidgetItem *marca(bool marcado)
{
    auto *i = new QTableWidgetItem;
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    i->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    return i;
}

// Builds a read-only text cell, owned by the table after setItem.
QTableWidgetItem *texto(const QString &t)
{
    auto *i = new QTableWidgetItem(t);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}

// The data module and its connection must exist before either dialog runs a query, as both
// pointers are followed here without a test.
Database &shared()
{
    return *DataModule_Library->Database1;
}

} // namespace

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget *parent) : TCF_ImpressaoEtiquetaInternaGRF(parent)
{
    connectGuarded(btnSelecionarTodos, &QPushButton::clicked, this, &TF_ImpressaoEtiquetaInternaGRF::btnSelecionarTodosClick);
    connectGuarded(btnDesmarcarTodos, &QPushButton::clicked, this, &TF_ImpressaoEtiquetaInternaGRF::btnDesmarcarTodosClick);
    connectGuarded(btnInverterSelecao, &QPushButton::clicked, this, &TF_ImpressaoEtiquetaInternaGRF::btnInverterSelecaoClick);
    connectGuarded(B_Porta, &QPushButton::clicked, this, &TF_ImpressaoEtiquetaInternaGRF::B_PortaClick);
    connectGuarded(B_Arquivos, &QPushButton::clicked, this, &TF_ImpressaoEtiquetaInternaGRF::B_ArquivosClick);
}

// The lists are reloaded on every show, so ticks left from an earlier showing are replaced by the
// ticks the database gives. The load goes through runGuarded because its queries can throw, and Qt
// does not support exceptions leaving an event handler.
void TF_ImpressaoEtiquetaInternaGRF::showEvent(QShowEvent *event)
{
    TCF_ImpressaoEtiquetaInternaGRF::showEvent(event);
    runGuarded(this, [this] { FormShow(); });
}

void TF_ImpressaoEtiquetaInternaGRF::FormShow()
{
    Query Q_Grf(shared());
    Q_Grf.SQL << EtiquetaSql::pacotesGrf();
    Q_Grf.Open();
    Query Q_ExpGRF(shared());
    Q_ExpGRF.SQL << EtiquetaSql::pacotesDosLayouts();
    Q_ExpGRF.Open();
    Q_ExpGRF.First();
    grdPacotes->setRowCount(0);
    // Both lists ordered by package id: walk them together.
    for (Q_Grf.First(); !Q_Grf.Eof(); Q_Grf.Next()) {
        const QString id = Q_Grf.FieldByName(QStringLiteral("ID_PACOTE_GRF")).AsString();
        bool ligado = false;
        // The second cursor moves only on a match. With packages 1, 2, 3 and only 2 in use, 1
        // stays unticked, 2 is ticked and the cursor reaches the end, so 3 stays unticked. This
        // needs the used packages to be distinct, in the same order, and all present in the first
        // list: an id that never matches would hold the cursor and leave every later package
        // unticked.
        if (!Q_ExpGRF.Eof() && Q_ExpGRF.FieldByName(QStringLiteral("ID_PACOTE_GRF")).AsString() == id) {
            ligado = true;
            Q_ExpGRF.Next();
        }
        const int r = grdPacotes->rowCount();
        grdPacotes->insertRow(r);
        grdPacotes->setItem(r, colSelecionado, marca(ligado));
        grdPacotes->setItem(r, colCodigo, texto(id));
        grdPacotes->setItem(r, colDescricao, texto(Q_Grf.FieldByName(QStringLiteral("DESCRICAO")).AsString()));
    }
    Query Q_Layout(shared());
    Q_Layout.SQL << EtiquetaSql::layoutsUtilizados();
    Q_Layout.Open();
    grdLayouts->setRowCount(0);
    for (Q_Layout.First(); !Q_Layout.Eof(); Q_Layout.Next()) {
        const int r = grdLayouts->rowCount();
        grdLayouts->insertRow(r);
        grdLayouts->setItem(r, 0, texto(Q_Layout.FieldByName(QStringLiteral("ID_LAYOUT_EXP")).AsString()));
        grdLayouts->setItem(r, 1, texto(Q_Layout.FieldByName(QStringLiteral("DESCRICAO")).AsString()));
    }
    // With no package there is nothing to look up, so the button is off and no current cell is
    // set.
    B_Arquivos->setEnabled(grdPacotes->rowCount() > 0);
    if (grdPacotes->rowCount() > 0)
        grdPacotes->setCurrentCell(0, colCodigo);
    pgcPacotes->setCurrentIndex(0);
}

// Sets the tick of every package row: 1 ticks, 2 inverts, and any other value, such as the 0 used
// for clearing, unticks. In mode 2 a ticked row compares as false and so becomes unticked.
void TF_ImpressaoEtiquetaInternaGRF::marcar(int modo)
{
    for (int r = 0; r < grdPacotes->rowCount(); ++r) {
        QTableWidgetItem *i = grdPacotes->item(r, colSelecionado);
        const bool v = modo == 2 ? i->checkState() != Qt::Checked : modo == 1;
        i->setCheckState(v ? Qt::Checked : Qt::Unchecked);
    }
}

void TF_ImpressaoEtiquetaInternaGRF::btnSelecionarTodosClick() { marcar(1); }
void TF_ImpressaoEtiquetaInternaGRF::btnDesmarcarTodosClick() { marcar(0); }
void TF_ImpressaoEtiquetaInternaGRF::btnInverterSelecaoClick() { marcar(2); }

// The dialog's result is not needed: B_ArquivosClick reads the saved port again at each press.
void TF_ImpressaoEtiquetaInternaGRF::B_PortaClick()
{
    TF_PortaImpressao porta(this);
    showModal(&porta);
}

// Checks the port, turns the ticks into IN-list 1, runs the file query and opens the sending
// dialog if it found something.
void TF_ImpressaoEtiquetaInternaGRF::B_ArquivosClick()
{
    // Emptied before anything else, so codes from an earlier press cannot add their files to this
    // one.
    LimpaClausulaIn(1);
    const QString porta = Impressora::lerPortaImpressao();
    if (porta.isEmpty()) {
        caixa(this, QMessageBox::Critical, "MsgErro", tr("Erro"), tr("A porta de impressão não foi selecionada!"));
        return;
    }
    for (int r = 0; r < grdPacotes->rowCount(); ++r)
        if (grdPacotes->item(r, colSelecionado)->checkState() == Qt::Checked)
            InsereClausulaIn(1, grdPacotes->item(r, colCodigo)->text().toDouble());
    Query Q_GrfItem(shared());
    Q_GrfItem.SQL << EtiquetaSql::arquivosGrf();
    Q_GrfItem.Open();
    // An empty result stands both for no package ticked and for ticked packages that hold no file,
    // so one message covers the two.
    if (Q_GrfItem.IsEmpty()) {
        caixa(this, QMessageBox::Warning, "MsgAviso", tr("Aviso"), tr("É Necessário selecionar ao menos um pacote com arquivo!"));
        return;
    }
    // A new dialog for each press, so its file list starts empty. The port and the rows must be in
    // place before it is shown.
    TF_ImpressaoEtiquetaInternaGRF_Enviar enviar(this);
    enviar.sPorta = porta;
    for (Q_GrfItem.First(); !Q_GrfItem.Eof(); Q_GrfItem.Next())
        enviar.adicionarArquivo(Q_GrfItem.FieldByName(QStringLiteral("ID_ARQUIVOS_GRF")).Value(),
                                Q_GrfItem.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString(),
                                Q_GrfItem.FieldByName(QStringLiteral("DESCRICAO_PACOTE")).AsString());
    showModal(&enviar);
}

// Empties the list of the layouts' packages first, then lets the base class do its own exit step.
void TF_ImpressaoEtiquetaInternaGRF::B_SairClick()
{
    runGuarded(this, [] { LimpaClausulaIn(99); });
    TCF_ImpressaoEtiquetaInternaGRF::B_SairClick();
}

// ---- File list ----

TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(QWidget *parent)
    : TCF_ImpressaoEtiquetaInternaGRF_Enviar(parent)
{
    connectGuarded(B_Enviar, &QPushButton::clicked, this, &TF_ImpressaoEtiquetaInternaGRF_Enviar::B_EnviarClick);
}

// Adds a file already ticked, so sending everything needs no extra click. All five cells are
// created here because B_EnviarClick uses them without testing for null.
void TF_ImpressaoEtiquetaInternaGRF_Enviar::adicionarArquivo(const QVariant &id, const QString &nome, const QString &pacote)
{
    const int r = grdArquivos->rowCount();
    grdArquivos->insertRow(r);
    grdArquivos->setItem(r, colSelecionado, marca(true));
    grdArquivos->setItem(r, colArquivo, texto(nome));
    auto *itemId = texto(id.toString());
    // The id is kept in its original type beside its text, and this value, not the text, goes into
    // the query parameters.
    itemId->setData(Qt::UserRole, id);
    grdArquivos->setItem(r, colId, itemId);
    grdArquivos->setItem(r, colPacote, texto(pacote));
    grdArquivos->setItem(r, colStatus, texto({}));
}

// Sends each ticked file on its own, so an error in one does not stop the rest. With three files
// ticked and the second refused by the printer, the first and third lose their ticks, falhas ends
// at 1 and the warning box is shown; the next press sends only the second.
void TF_ImpressaoEtiquetaInternaGRF_Enviar::B_EnviarClick()
{
    memLog->clear();
    QList<int> marcados;
    for (int r = 0; r < grdArquivos->rowCount(); ++r)
        if (grdArquivos->item(r, colSelecionado)->checkState() == Qt::Checked)
            marcados << r;
    if (marcados.isEmpty()) {
        caixa(this, QMessageBox::Warning, "MsgAviso", tr("Aviso"), tr("É Necessário selecionar ao menos um arquivo!"));
        return;
    }
    int falhas = 0;
    for (const int r : marcados) {
        const QString nome = grdArquivos->item(r, colArquivo)->text();
        // Common ending for a failed file: log line, row status and count. It leaves the tick
        // alone, so a file that could not be sent stays chosen for the next try.
        auto falhou = [&](const QString &linha) {
            memLog->appendPlainText(linha);
            grdArquivos->item(r, colStatus)->setText(tr("Falhou"));
            ++falhas;
        };
        try {
            // The name is compared without outer blanks and in capitals, so " Generic " is refused
            // as well.
            if (sPorta.trimmed().toUpper() == u"GENERIC") {
                caixa(this, QMessageBox::Critical, "MsgErro", tr("Erro"), tr("Porta inválida! (") + sPorta + u')');
                falhou(tr("FALHA: Porta inválida! (") + sPorta + tr("). Arquivo ") + nome);
                continue;
            }
            Query Q_ArqGRF(shared());
            Q_ArqGRF.SQL << EtiquetaSql::conteudoArquivoGrf();
            Q_ArqGRF.ParamByName(QStringLiteral("ID_ARQUIVOS_GRF")).SetValue(grdArquivos->item(r, colId)->data(Qt::UserRole));
            Q_ArqGRF.Open();
            const QByteArray conteudo = Q_ArqGRF.FieldByName(QStringLiteral("ARQUIVO")).AsString().toUtf8();
            // Only a failure to open the channel gets the access denied wording. Failures at other
            // stages are thrown on to the outer handler, which logs the exception's own message.
            try {
                Impressora::enviarCanal(Impressora::resolverCanal(Impressora::portaDaEstacao(shared(), sPorta)), conteudo);
            } catch (const EImpressao &e) {
                if (e.etapa() == EImpressao::Abrir) {
                    falhou(tr("FALHA: Acesso Negado. Arquivo ") + nome);
                    continue;
                }
                throw;
            }
            memLog->appendPlainText(tr("SUCESSO: Arquivo ") + nome + tr(" OK!"));
            grdArquivos->item(r, colSelecionado)->setCheckState(Qt::Unchecked);
            grdArquivos->item(r, colStatus)->setText(tr("Enviado com sucesso!"));
            // Reached only when the sending raised no exception, so a file that failed to go out
            // leaves no record in the database.
            Query log(shared());
            log.SQL << EtiquetaSql::registrarEnvioGrf();
            log.ParamByName(QStringLiteral("ID_ARQUIVOS_GRF")).SetValue(grdArquivos->item(r, colId)->data(Qt::UserRole));
            log.ParamByName(QStringLiteral("DESCRICAO_PACOTE")).AsString(grdArquivos->item(r, colPacote)->text());
            log.ParamByName(QStringLiteral("NOME_ARQUIVO")).AsString(nome);
            log.ParamByName(QStringLiteral("ESTACAO_TRABALHO")).AsString(NomeEstacao());
            log.ParamByName(QStringLiteral("PORTA_IMPRESSAO")).AsString(sPorta);
            log.ExecSQL();
        } catch (const std::exception &e) {
            falhou(tr("FALHA: ") + exceptionMessage(e) + tr(". Arquivo ") + nome);
        }
    }
    if (falhas > 0)
        caixa(this, QMessageBox::Warning, "MsgAviso", tr("Aviso"),
              tr("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        caixa(this, QMessageBox::Information, "MsgInformacao", tr("Informação"), tr("Procedimento de Envio concluído!"));
}
