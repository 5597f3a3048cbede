/*
 * Builds two forms: one for choosing graphic packages, with a second tab for layouts, and one for
 * the files to send, with a log below. Their tables come from one helper, so they share selection
 * and editing behaviour. Tables start without rows and no signal is connected here.
 */
#include "C_ImpressaoEtiquetaInternaGRF.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The number of titles sets the number of columns, and their order must follow the column enums in
// the header. An empty title leaves the tick column without a heading.
QTableWidget *grade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells cannot be typed into. A check box in a cell still toggles, because that depends on the
    // item's flags.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}
} // namespace

TCF_ImpressaoEtiquetaInternaGRF::TCF_ImpressaoEtiquetaInternaGRF(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    setWindowTitle(tr("Selecionar Pacotes GRF"));
    B_Arquivos = addToolButton(QStringLiteral("B_Arquivos"), tr("&Arquivos"), 0);
    B_Arquivos->setToolTip(tr("Envia .GRF para a Impressora"));
    B_Porta = addToolButton(QStringLiteral("B_Porta"), tr("&Porta"), 1);
    B_Porta->setToolTip(tr("Porta Impressora"));
    auto *v = new QVBoxLayout(pnlClient);
    pgcPacotes = new QTabWidget(pnlClient);
    pgcPacotes->setObjectName(QStringLiteral("pgcPacotes"));
    // Created without a parent: addTab hands it to the tab widget, which then owns it and its
    // children.
    auto *aba = new QWidget;
    auto *av = new QVBoxLayout(aba);
    grdPacotes = grade(aba, "grdPacotes", {QString(), tr("Código Pacote"), tr("Descrição Pacote")});
    av->addWidget(grdPacotes);
    auto *botoes = new QHBoxLayout;
    btnSelecionarTodos = new QPushButton(tr("Selecionar Todos"), aba);
    btnSelecionarTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    btnDesmarcarTodos = new QPushButton(tr("Desmarcar Todos"), aba);
    btnDesmarcarTodos->setObjectName(QStringLiteral("btnDesmarcarTodos"));
    btnInverterSelecao = new QPushButton(tr("Inverter Seleção"), aba);
    btnInverterSelecao->setObjectName(QStringLiteral("btnInverterSelecao"));
    // The list order is the left to right order; the stretch after it keeps the buttons at the
    // left.
    for (QPushButton *b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        botoes->addWidget(b);
    botoes->addStretch();
    av->addLayout(botoes);
    pgcPacotes->addTab(aba, tr("Pacotes"));
    grdLayouts = grade(pnlClient, "grdLayouts", {tr("Código"), tr("Descrição")});
    // Adding the table as a tab moves it from the client panel to the tab widget.
    pgcPacotes->addTab(grdLayouts, tr("Layouts Utilizados"));
    v->addWidget(pgcPacotes);
    resize(620, 420);
}

TCF_ImpressaoEtiquetaInternaGRF_Enviar::TCF_ImpressaoEtiquetaInternaGRF_Enviar(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
    setWindowTitle(tr("Selecionar Arquivos"));
    B_Enviar = addToolButton(QStringLiteral("B_Enviar"), tr("&Enviar"), 0);
    B_Enviar->setToolTip(tr("Envia .GRF para a Impressora"));
    auto *v = new QVBoxLayout(pnlClient);
    grdArquivos = grade(pnlClient, "grdArquivos", {QString(), tr("Arquivo GRF"), tr("ID"), tr("Pacote"), tr("Status")});
    // Stretch 2 against 1 for the log: of 300 spare pixels, the table gets about 200 and the log
    // 100.
    v->addWidget(grdArquivos, 2);
    memLog = new QPlainTextEdit(pnlClient);
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    v->addWidget(memLog, 1);
    resize(680, 460);
}
