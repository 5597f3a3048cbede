/*
 * Watches the application's input and, when it stays idle or the operator asks, stores a stoppage
 * row and shows a modal window that asks for a category and a motive. gerenciarParada starts the
 * watch and resumes a stoppage still open for this terminal. New ones start from
 * ativaParadaProducao or the idle timer; both set dataInicial before registrarParada, which looks
 * for an active plan, inserts the row and ends in exibeParada. Tile clicks arrive through the
 * event filter, and the normal ways out pass through FormCloseQuery. monitorando_ and exibindo_
 * decide when the idle countdown may restart.
 */
#include "U_ControleParadaProducao.h"

#include "dialogs/Avisos.h"
#include "database/Database.h"
#include "database/Query.h"
#include "database/U_ZELTA.h"
#include "dialogs/AppException.h"
#include "PesagemDesossaSql.h"
#include "dialogs/ModalHost.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Dynamic property that ties a tile to its option id; the click handlers compare it to find the
// chosen tile.
const char *const kPropId = "idOpcao";

QLabel *rotulo(QWidget *parent, const char *name, const QString &text, int points, bool bold)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setPointSize(points);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

// Repaints at once instead of waiting for the event loop, so a colour set just before a pause or a
// query is visible during it.
void pinta(QLabel *tile, const QColor &cor)
{
    tile->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid #8c0000; padding: 6px; }")
                            .arg(cor.name()));
    tile->repaint();
}
}

// Builds the widgets and layout only; the derived class connects the buttons and fills the labels
// and tiles.
TCF_ControleParadaProducao::TCF_ControleParadaProducao(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ControleParadaProducao"));
    setWindowTitle(tr("Controle Parada Produção"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, corPainel());
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto *toolbar = new QVBoxLayout;
    B_Voltar = new QPushButton(tr("&Voltar"), this);
    B_Voltar->setObjectName(QStringLiteral("B_Voltar"));
    B_Logoff = new QPushButton(tr("&Logoff"), this);
    B_Logoff->setObjectName(QStringLiteral("B_Logoff"));
    B_Logoff->setToolTip(tr("Logoff na aplicação"));
    for (QPushButton *b : {B_Voltar, B_Logoff}) {
        b->setMinimumSize(120, 80);
        QFont f = b->font();
        f.setPointSize(14);
        f.setBold(true);
        b->setFont(f);
    }
    toolbar->addWidget(B_Voltar);
    toolbar->addStretch(1);
    toolbar->addWidget(B_Logoff);

    lblTitulo = rotulo(this, "lblTitulo", tr("Estação de Trabalho Parada"), 24, true);
    lblParadoDesde = rotulo(this, "lblParadoDesde", tr("Parado desde"), 14, true);
    lblDataHoraInicio = rotulo(this, "lblDataHoraInicio", QString(), 14, true);
    lblCronometro = rotulo(this, "lblCronometro", QStringLiteral("00:00:00"), 28, true);
    auto *topo = new QHBoxLayout;
    topo->addWidget(lblTitulo, 1);
    topo->addWidget(lblParadoDesde);
    topo->addWidget(lblDataHoraInicio);
    topo->addSpacing(24);
    topo->addWidget(lblCronometro);

    // The grid layout installs itself on the inner widget. montaTiles casts that widget's layout
    // back to QGridLayout without a check, so the layout type must not change here alone.
    auto area = [this](const char *name) {
        auto *a = new QScrollArea(this);
        a->setObjectName(QLatin1String(name));
        a->setWidgetResizable(true);
        a->setWidget(new QWidget(a));
        new QGridLayout(a->widget());
        QPalette p = a->palette();
        p.setColor(QPalette::Window, corPainelEscuro());
        a->setPalette(p);
        return a;
    };
    DBCtrlGrid1 = area("DBCtrlGrid1");
    DBCtrlGrid2 = area("DBCtrlGrid2");
    auto *tiles = new QHBoxLayout;
    tiles->addWidget(DBCtrlGrid1, 1);
    // Stretch 1 to 3 matches the one category column and three motive columns, which keeps tiles
    // of both areas about equally wide.
    tiles->addWidget(DBCtrlGrid2, 3);

    lblLinhaProducao = rotulo(this, "lblLinhaProducao", QString(), 11, true);
    lblEstacaoTrabalho = rotulo(this, "lblEstacaoTrabalho", QString(), 11, true);
    lblOperador = rotulo(this, "lblOperador", QString(), 11, true);
    auto *rodape = new QGridLayout;
    rodape->addWidget(rotulo(this, "lblTituloLinha", tr("Linha de Produção"), 9, false), 0, 0);
    rodape->addWidget(rotulo(this, "lblTituloEstacao", tr("Estação de Trabalho"), 9, false), 0, 1);
    rodape->addWidget(rotulo(this, "lblTituloOperador", tr("Operador"), 9, false), 0, 2);
    rodape->addWidget(lblLinhaProducao, 1, 0);
    rodape->addWidget(lblEstacaoTrabalho, 1, 1);
    rodape->addWidget(lblOperador, 1, 2);

    auto *centro = new QVBoxLayout;
    centro->addLayout(topo);
    centro->addLayout(tiles, 1);
    centro->addLayout(rodape);
    auto *main = new QHBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(centro, 1);
}

namespace {
// Ends one window per pass and reschedules itself with a smaller count. It asks the application to
// quit once no visible window is left or the count reaches zero, so a window that refuses to go
// cannot keep it running for ever.
void encerraProxima(int restantes)
{
    // Innermost first: a modal window ends its loop, and the one under it
    // (the list that showed the stoppage while opening, say) only runs its
    // loop after that, so each pass waits for the next turn of the loop.
    QWidget *janela = QApplication::activeModalWidget();
    if (!janela) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                janela = w;
                break;
            }
        }
    }
    if (!janela || restantes <= 0) {
        // A host running its own loop ends it; a host that opened the list
        // modally has had its call return.
        QCoreApplication::quit();
        return;
    }
    // Ended, not closed: the stoppage window refuses a close without a motive.
    if (auto *d = qobject_cast<QDialog *>(janela))
        d->done(QDialog::Rejected);
    else
        janela->close();
    // A zero timer hands control back to the event loop first, which lets the modal call just
    // ended return before the next window is looked up.
    QTimer::singleShot(0, qApp, [restantes] { encerraProxima(restantes - 1); });
}
} // namespace

// Returns after the first window has been told to end; the remaining passes run later from the
// event loop, at most 200 of them.
void encerraJanelasDoModulo()
{
    encerraProxima(200);
}

TF_ControleParadaProducao::TF_ControleParadaProducao(Database &db, QWidget *owner)
    : TCF_ControleParadaProducao(owner)
    , db_(db)
{
    cronoTimer = new QTimer(this);
    cronoTimer->setObjectName(QStringLiteral("cronoTimer"));
    cronoTimer->setInterval(1000);
    TimerOcioso = new QTimer(this);
    TimerOcioso->setObjectName(QStringLiteral("TimerOcioso"));
    // Single shot, so one idle period gives one timeout; the countdown runs again only when
    // reiniciaOcioso starts it.
    TimerOcioso->setSingleShot(true);
    // Errors go to the application's handler, never through Qt's event loop.
    connect(cronoTimer, &QTimer::timeout, this, [this] {
        // One failed clock read is enough to report; the clock stops instead of repeating it.
        if (!runGuarded(this, [this] { cronoTimerTimer(); }))
            cronoTimer->stop();
    });
    connectGuarded(TimerOcioso, &QTimer::timeout, this, &TF_ControleParadaProducao::TimerOciosoTimer);
    connectGuarded(B_Voltar, &QPushButton::clicked, this, &TF_ControleParadaProducao::tentaFechar);
    connectGuarded(B_Logoff, &QPushButton::clicked, this, &TF_ControleParadaProducao::B_LogoffClick);
    // Default action only: the member is public, so a host can put its own function here before a
    // logoff.
    encerrarAplicacao = [] { encerraJanelasDoModulo(); };
    nomeTerminal = NomeEstacao().trimmed();
}

TF_ControleParadaProducao::~TF_ControleParadaProducao()
{
    if (monitorando_)
        qApp->removeEventFilter(this);
}

// Starting a running timer begins its countdown again, which is how activity postpones the
// stoppage. With a scale of 0.01, 30000 ms become 300 ms; the lower bound of 1 keeps a tiny scale
// from rounding to 0.
void TF_ControleParadaProducao::reiniciaOcioso()
{
    // Tests shorten the idle wait with the pause scale, as every other wait.
    TimerOcioso->start(std::max(1, int(std::lround(intervaloOciosoMs_ * pauseScale()))));
}

// Can be called again to change programme or line: the interval is read anew and the filter is not
// installed twice. When a stoppage is open the call goes on into exibeParada, so the caller waits
// until that window is done.
void TF_ControleParadaProducao::gerenciarParada(TPrograma programa, double idLinhaProducao)
{
    nomeTerminal = NomeEstacao().trimmed();
    programaAtivo = programa;
    vIdLinhaProducaoAtiva = idLinhaProducao;

    Query Q_Parametros(db_);
    Q_Parametros.SQL = PesagemDesossaSql::TempoOcioso();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(EmpresaAtual());
    const double minutos = !Q_Parametros.OpenAtMostOne()
                               ? 0
                               : Q_Parametros.FieldByName(QStringLiteral("TEMPO_OCIOSO_CTRL_PARADAS")).AsFloat();
    // Minutes may have decimals: 1.5 gives 90000 ms. No row, zero or a negative value falls back
    // to 30 seconds.
    intervaloOciosoMs_ = minutos > 0 ? int(std::lround(minutos * 60000)) : 30000;

    if (!monitorando_) {
        qApp->installEventFilter(this);
        monitorando_ = true;
    }
    reiniciaOcioso();

    if (abreParadaAberta()) {
        Query q(db_);
        q.SQL = PesagemDesossaSql::AssumeParada();
        q.ParamByName(QStringLiteral("OPERADOR")).AsString(UsuarioBanco());
        q.ParamByName(QStringLiteral("ID")).AsInteger(std::llround(idParada_));
        q.ExecSQL();
        // abreParadaAberta filled this label with the operator stored in the row; the user now
        // taking over replaces it.
        lblOperador->setText(UsuarioBanco());
        exibeParada();
    }
}

// Looks up the open stoppage by terminal name and loads its id, start time and labels, without
// showing anything. When there is none it returns false and leaves the current values as they
// were.
bool TF_ControleParadaProducao::abreParadaAberta()
{
    Query Q_ControleParadaProducao(db_);
    Q_ControleParadaProducao.SQL = PesagemDesossaSql::ParadaAberta();
    Q_ControleParadaProducao.ParamByName(QStringLiteral("ESTACAO_TRABALHO")).AsString(nomeTerminal);
    Q_ControleParadaProducao.Open();
    if (Q_ControleParadaProducao.IsEmpty())
        return false;
    // Ids are kept as double and rounded with llround when bound as integers; a double holds whole
    // numbers exactly up to 2^53.
    idParada_ = Q_ControleParadaProducao.FieldByName(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO")).AsFloat();
    dataInicial = Q_ControleParadaProducao.FieldByName(QStringLiteral("DATA_HORA_INICIO")).AsDateTime();
    lblLinhaProducao->setText(Q_ControleParadaProducao.FieldByName(QStringLiteral("DESCRICAO_LINHA_PRODUCAO")).AsString());
    lblEstacaoTrabalho->setText(
        Q_ControleParadaProducao.FieldByName(QStringLiteral("DESCRICAO_ESTACAO_TRABALHO")).AsString());
    lblOperador->setText(Q_ControleParadaProducao.FieldByName(QStringLiteral("OPERADOR")).AsString());
    return true;
}

// A change of line counts as activity, so the idle countdown starts over as well.
void TF_ControleParadaProducao::atualizaLinhaProducao(double idLinhaProducao)
{
    vIdLinhaProducaoAtiva = idLinhaProducao;
    if (monitorando_)
        reiniciaOcioso();
}

// Only remembered here; registrarParada uses it the next time it looks for the active plan.
void TF_ControleParadaProducao::setIdTabelaPCP(double idTabelaPcp)
{
    vIdTabelaPCP = idTabelaPcp;
}

// The operator asked for this stoppage, so it starts at the current server time, and a missing
// active plan is reported.
void TF_ControleParadaProducao::ativaParadaProducao()
{
    dataInicial = DataHoraServidor();
    registrarParada(true);
}

// Dates the stoppage back by the configured interval: with 30000 ms, a timeout at 10:00:30 gives a
// start of 10:00:00. It passes false because nobody asked, so a missing plan stays silent.
void TF_ControleParadaProducao::TimerOciosoTimer()
{
    TimerOcioso->stop();
    // A stoppage already on screen must not open a second one; exibeParada restarts the countdown
    // when its window is done.
    if (exibindo_)
        return;
    // The stoppage began when the idleness did.
    dataInicial = DataHoraServidor().addMSecs(-qint64(intervaloOciosoMs_));
    registrarParada(false);
    // registrarParada can return without showing a window, for example with no active plan;
    // without this restart the single-shot timer would stay stopped.
    if (monitorando_ && !exibindo_)
        reiniciaOcioso();
}

// Expects dataInicial to be set by the caller. The plan query comes first because its row supplies
// the line and plan ids to insert as well as the line description shown in the window.
void TF_ControleParadaProducao::registrarParada(bool comMensagem)
{
    Query ativa(db_);
    if (programaAtivo == TPrograma::EntradaProducao) {
        ativa.SQL = PesagemDesossaSql::PlanoAtivoEntrada();
    } else {
        ativa.SQL = PesagemDesossaSql::PlanoAtivoSaida();
    }
    ativa.ParamByName(QStringLiteral("NOME_TERMINAL")).AsString(nomeTerminal);
    ativa.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsInteger(std::llround(vIdLinhaProducaoAtiva));
    ativa.ParamByName(QStringLiteral("ID_TABELA_PCP")).AsInteger(std::llround(vIdTabelaPCP));
    ativa.Open();
    if (ativa.IsEmpty()) {
        if (comMensagem)
            Aviso(this, tr("ATENÇÃO! Não existe Ordem de Produção Ativa."));
        return;
    }

    try {
        const double id = ProximoSequencial(QStringLiteral("ZELTA_PCP.SQ_CONTROLE_PARADA_PRODUCAO"));
        const QString operador = UsuarioBanco();
        Query insere(db_);
        insere.SQL = PesagemDesossaSql::InsereParada();
        insere.ParamByName(QStringLiteral("ID")).AsInteger(std::llround(id));
        // Line and plan ids are taken from the active plan that was found, not from the values the
        // query was filtered with.
        insere.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO"))
            .AsInteger(ativa.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsInteger());
        insere.ParamByName(QStringLiteral("ID_TABELA_PCP"))
            .AsInteger(ativa.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsInteger());
        insere.ParamByName(QStringLiteral("ESTACAO_TRABALHO")).AsString(nomeTerminal);
        insere.ParamByName(QStringLiteral("DATA_HORA_INICIO")).AsDateTime(dataInicial);
        insere.ParamByName(QStringLiteral("OPERADOR")).AsString(operador);
        insere.ParamByName(QStringLiteral("ORIGEM_PARADA"))
            .AsInteger(programaAtivo == TPrograma::EntradaProducao ? 0 : 1);
        insere.ExecSQL();

        Query alias(db_);
        alias.SQL = PesagemDesossaSql::AliasEstacao();
        alias.ParamByName(QStringLiteral("ESTACAO")).AsString(nomeTerminal);
        alias.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(EmpresaAtual());
        alias.OpenOne();

        // The id and labels change only after the insert and the alias lookup have both succeeded;
        // an exception before this point leads to the message and no window.
        idParada_ = id;
        lblLinhaProducao->setText(ativa.FieldByName(QStringLiteral("DESCRICAO_LINHA_PRODUCAO")).AsString());
        lblEstacaoTrabalho->setText(alias.FieldByName(QStringLiteral("NOME_ALIAS")).AsString());
        lblOperador->setText(operador);
    } catch (...) {
        Aviso(this, tr("Erro na inserção da Parada!"));
        return;
    }
    exibeParada();
}

// Shared by new and resumed stoppages; idParada_, dataInicial and the labels must be filled in
// beforehand. The lines after showModal undo the display state, so they count on it returning only
// when the window is done.
void TF_ControleParadaProducao::exibeParada()
{
    vUltimaCategoriaParadaSelecionada = 0;
    vUltimoMotivoParadaSelecioado = 0;
    lblDataHoraInicio->setText(dataInicial.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    // Set before the window appears, so that input or a late idle timeout during the modal loop
    // does not restart the countdown or open another stoppage.
    exibindo_ = true;
    TimerOcioso->stop();
    setWindowState(windowState() | Qt::WindowMaximized);
    showModal(this);
    exibindo_ = false;
    cronoTimer->stop();
    // After a logoff monitorando_ is false, so the countdown stays off while the module ends.
    if (monitorando_)
        reiniciaOcioso();
}

// Loading on show means the tiles are read from the database again each time the window appears.
// The guard keeps exceptions from travelling through Qt's event delivery.
void TF_ControleParadaProducao::showEvent(QShowEvent *event)
{
    TCF_ControleParadaProducao::showEvent(event);
    runGuarded(this, [this] { FormShow(); });
}

void TF_ControleParadaProducao::FormShow()
{
    carregaCategorias();
    // The timer's first tick comes a second later; this call keeps the clock from showing an old
    // value until then.
    cronoTimerTimer();
    cronoTimer->start();
}

// Computes the elapsed time from the server clock on each tick instead of counting ticks, so late
// or lost ticks add no drift.
void TF_ControleParadaProducao::cronoTimerTimer()
{
    // A start time ahead of the clock shows as zero. 3725 seconds give 01:02:05, and hours are not
    // wrapped at 24: 360000 seconds give 100:00:00.
    const qint64 s = std::max<qint64>(0, dataInicial.secsTo(DataHoraServidor()));
    lblCronometro->setText(QStringLiteral("%1:%2:%3")
                               .arg(s / 3600, 2, 10, QLatin1Char('0'))
                               .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                               .arg(s % 60, 2, 10, QLatin1Char('0')));
}

// Replaces the tiles of one area and refills the caller's list. Pointers to the old tiles are
// invalid afterwards, so this must not run for a list that is being looped over.
void TF_ControleParadaProducao::montaTiles(QScrollArea *area, const QList<Opcao> &opcoes, int colunas,
                                           const char *prefixo, QList<QLabel *> &tiles)
{
    qDeleteAll(tiles);
    tiles.clear();
    auto *grid = static_cast<QGridLayout *>(area->widget()->layout());
    // Tiles keep their size in a fixed grid; extra rows scroll.
    for (int c = 0; c < colunas; ++c)
        grid->setColumnStretch(c, 1);
    // The grid's row count does not shrink when tiles go, so the stretch given to a row by an
    // earlier, different set must be cleared.
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowStretch(r, 0);
    // Division rounded up: 7 options in 3 columns give (7 + 2) / 3 = 3 rows. The stretch then goes
    // to an empty row below the tiles, row 5 here, which takes the spare height.
    const int linhas = (int(opcoes.size()) + colunas - 1) / colunas;
    grid->setRowStretch(std::max(linhas, 5), 1);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *tile = new QLabel(opcoes.at(i).descricao, area->widget());
        tile->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(prefixo)).arg(qint64(opcoes.at(i).id)));
        tile->setProperty(kPropId, opcoes.at(i).id);
        tile->setWordWrap(true);
        tile->setAlignment(Qt::AlignCenter);
        tile->setMinimumHeight(90);
        QFont f = tile->font();
        f.setPointSize(14);
        f.setBold(true);
        tile->setFont(f);
        pinta(tile, corTile());
        // A label has no clicked signal, so its presses are picked up in eventFilter. This filter
        // also serves when the application-wide one is not installed.
        tile->installEventFilter(this);
        // Filled row by row: with 3 columns, index 4 lands in row 1, column 1.
        grid->addWidget(tile, i / colunas, i % colunas);
        tiles << tile;
    }
}

// The first category's motives are listed straight away, but the category is not marked as chosen:
// its id stays 0 until a tile is clicked.
void TF_ControleParadaProducao::carregaCategorias()
{
    Query Q_CategoriaParada(db_);
    Q_CategoriaParada.SQL = PesagemDesossaSql::CategoriasParada();
    Q_CategoriaParada.Open();
    QList<Opcao> opcoes;
    for (Q_CategoriaParada.First(); !Q_CategoriaParada.Eof(); Q_CategoriaParada.Next())
        opcoes << Opcao{Q_CategoriaParada.FieldByName(QStringLiteral("ID_CATEGORIA_PARADA")).AsFloat(),
                        Q_CategoriaParada.FieldByName(QStringLiteral("DESCRICAO")).AsString()};
    montaTiles(DBCtrlGrid1, opcoes, 1, "tileCategoria", tilesCategoria_);
    vUltimaCategoriaParadaSelecionada = 0;
    carregaMotivos(opcoes.isEmpty() ? 0 : opcoes.first().id);
}

void TF_ControleParadaProducao::carregaMotivos(double idCategoria)
{
    Query Q_CategoriaParadaMotivo(db_);
    Q_CategoriaParadaMotivo.SQL = PesagemDesossaSql::MotivosParada();
    Q_CategoriaParadaMotivo.ParamByName(QStringLiteral("id_categoria_parada")).AsInteger(std::llround(idCategoria));
    Q_CategoriaParadaMotivo.Open();
    QList<Opcao> opcoes;
    for (Q_CategoriaParadaMotivo.First(); !Q_CategoriaParadaMotivo.Eof(); Q_CategoriaParadaMotivo.Next())
        opcoes << Opcao{Q_CategoriaParadaMotivo.FieldByName(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO")).AsFloat(),
                        Q_CategoriaParadaMotivo.FieldByName(QStringLiteral("DESCRICAO")).AsString()};
    montaTiles(DBCtrlGrid2, opcoes, 3, "tileMotivo", tilesMotivo_);
    // New motive tiles are painted fresh: no motive is chosen among them yet.
    vUltimoMotivoParadaSelecioado = 0;
}

// The dark colour shows for the length of the pause as a pressed effect, then yellow stays to mark
// the choice.
void TF_ControleParadaProducao::efeitoBotoes(QLabel *tile)
{
    pinta(tile, palette().color(QPalette::Dark));
    pauseFor(120);
    pinta(tile, Qt::yellow);
}

// Walks all category tiles, so the earlier choice loses its yellow in the same pass. The exact
// comparison works because the id was read from the same property.
void TF_ControleParadaProducao::lblDescricaoCategoriaParadaClick(double idCategoria)
{
    for (QLabel *t : tilesCategoria_) {
        if (t->property(kPropId).toDouble() == idCategoria) {
            efeitoBotoes(t);
            vUltimaCategoriaParadaSelecionada = idCategoria;
            // Rebuilds only the motive tiles, so the loop over the category tiles stays valid. It
            // also clears the chosen motive, which belonged to the former list.
            carregaMotivos(idCategoria);
        } else {
            pinta(t, corTile());
        }
    }
}

// Works like the category click but only records the choice; nothing is written until the window
// is closed.
void TF_ControleParadaProducao::lblDescricaoMotivoClick(double idMotivo)
{
    for (QLabel *t : tilesMotivo_) {
        if (t->property(kPropId).toDouble() == idMotivo) {
            efeitoBotoes(t);
            vUltimoMotivoParadaSelecioado = idMotivo;
        } else {
            pinta(t, corTile());
        }
    }
}

bool TF_ControleParadaProducao::FormCloseQuery()
{
    // Zero means not chosen. A motive clicked in the preloaded list without a category is not
    // enough, and clicking the category afterwards clears it, so the order is category first, then
    // motive.
    if (vUltimaCategoriaParadaSelecionada == 0 || vUltimoMotivoParadaSelecioado == 0) {
        Aviso(this, tr("ATENÇÃO! É obrigatório informar o motivo da parada!"));
        return false;
    }
    try {
        Query q(db_);
        q.SQL = PesagemDesossaSql::EncerraParada();
        q.ParamByName(QStringLiteral("OPERADOR")).AsString(UsuarioBanco());
        q.ParamByName(QStringLiteral("DATA_HORA_FINAL")).AsDateTime(DataHoraServidor());
        // Only the motive is sent; the category is required on screen but is not a parameter of
        // this statement.
        q.ParamByName(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO")).AsInteger(std::llround(vUltimoMotivoParadaSelecioado));
        q.ParamByName(QStringLiteral("ID")).AsInteger(std::llround(idParada_));
        q.ExecSQL();
    } catch (...) {
        Erro(this, tr("Erro ao gravar o motivo da parada!"));
    }
    cronoTimer->stop();
    idParada_ = 0;
    return true;
}

// Common exit for the back button, reject and the close event, so the motive check applies to all
// three. The base class done ends the modal loop.
void TF_ControleParadaProducao::tentaFechar()
{
    if (FormCloseQuery())
        QDialog::done(QDialog::Accepted);
}

// QDialog calls this for the Escape key; without the override that key would dismiss the window
// without a motive.
void TF_ControleParadaProducao::reject()
{
    runGuarded(this, [this] { tentaFechar(); });
}

void TF_ControleParadaProducao::closeEvent(QCloseEvent *event)
{
    // Ignored first, so Qt does not close the window by itself; tentaFechar ends the dialog when
    // the check passes.
    event->ignore();
    runGuarded(this, [this] { tentaFechar(); });
}

void TF_ControleParadaProducao::B_LogoffClick()
{
    if (!Pergunta(this, tr("Confirma o Logoff da Aplicação?")))
        return;
    // The stoppage stays open and is shown again at the next start; no new
    // one may open while the module ends.
    cronoTimer->stop();
    TimerOcioso->stop();
    // Must be cleared before the windows end, since exibeParada then resumes and would otherwise
    // start the countdown again.
    monitorando_ = false;
    if (encerrarAplicacao)
        encerrarAplicacao();
}

// Sees events of the whole application while the watch is on. Activity only restarts the countdown
// and the event goes on to its receiver; left presses on tiles are the exception and are consumed
// here.
bool TF_ControleParadaProducao::eventFilter(QObject *watched, QEvent *event)
{
    // Switching on int lets the station's own event number stand beside Qt's enumerators.
    switch (int(event->type())) {
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case kEventoAtividade:
        if (monitorando_ && !exibindo_)
            reiniciaOcioso();
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Left and right presses count as activity, other buttons do not. The tile check below is
        // separate from this condition, because tiles are clicked while exibindo_ is true.
        if (monitorando_ && !exibindo_ && (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton))
            reiniciaOcioso();
        if (auto *tile = qobject_cast<QLabel *>(watched); tile && mouse->button() == Qt::LeftButton) {
            if (tilesCategoria_.contains(tile)) {
                const double id = tile->property(kPropId).toDouble();
                runGuarded(this, [this, id] { lblDescricaoCategoriaParadaClick(id); });
                // Consuming the press also keeps the filter installed on the tile itself from
                // handling the same click a second time.
                return true;
            }
            if (tilesMotivo_.contains(tile)) {
                lblDescricaoMotivoClick(tile->property(kPropId).toDouble());
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return TCF_ControleParadaProducao::eventFilter(watched, event);
}
