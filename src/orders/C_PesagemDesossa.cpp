#include "C_PesagemDesossa.h"

#include "database/Query.h"
#include "database/U_Datamodule_Library.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

namespace {

struct DefColuna {
    const char *campo;
    const char *titulo;
    int banda; // 0, 1 "Quantidade", 2
    Qt::Alignment alinhamento;
};

const DefColuna kColunas[ColunasOrdem] = {
    {"DESCRICAO_LOCAL", QT_TRANSLATE_NOOP("TCF_PesagemDesossa", "Procedência"), 0, Qt::AlignLeft},
    {"ID_TABELA_PCP", QT_TRANSLATE_NOOP("TCF_PesagemDesossa", "O. P."), 0, Qt::AlignRight},
    {"DESCRICAO_TABELA_PCP", QT_TRANSLATE_NOOP("TCF_PesagemDesossa", "Descrição OP"), 0, Qt::AlignLeft},
    {"CODIGO_PRODUTO", QT_TRANSLATE_NOOP("TCF_PesagemDesossa", "Produto"), 0, Qt::AlignLeft},
    {"DESCRICAO_PRODUTO", QT_TRANSLATE_NOOP("TCF_PesagemDesossa", "Descrição"), 0, Qt::AlignLeft},
    {"QUANTIDADE", QT_TRANSLATE_NOOP("TCF_PesagemDesossa", "Programada"), 1, Qt::AlignRight},
    {"PESADAS", QT_TRANSLATE_NOOP("TCF_PesagemDesossa", "Realizada"), 1, Qt::AlignRight},
    {"CODIGO_UNIDADE_MEDIDA", QT_TRANSLATE_NOOP("TCF_PesagemDesossa", "Und."), 1, Qt::AlignLeft},
    {"DATA_ABATE", QT_TRANSLATE_NOOP("TCF_PesagemDesossa", "Data Abate"), 2, Qt::AlignLeft},
    {"PLACA", QT_TRANSLATE_NOOP("TCF_PesagemDesossa", "Placa"), 2, Qt::AlignLeft},
    {"SITUACAO_TABELA_PCP", QT_TRANSLATE_NOOP("TCF_PesagemDesossa", "Situação"), 2, Qt::AlignLeft},
    {"SITUACAO_OP", QT_TRANSLATE_NOOP("TCF_PesagemDesossa", "Situação"), 2, Qt::AlignLeft},
};

const int kLargura[ColunasOrdem] = {160, 60, 140, 70, 200, 85, 85, 45, 85, 75, 95, 95};

QFrame *divisor(QWidget *parent, const char *nome)
{
    auto *f = new QFrame(parent);
    f->setObjectName(nome);
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

QPushButton *botao(QWidget *parent, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setMinimumHeight(34);
    return b;
}

QFrame *painelCor(QWidget *parent, const char *nome, const QColor &cor, QPushButton *b)
{
    auto *p = new QFrame(parent);
    p->setObjectName(nome);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, cor);
    p->setPalette(pal);
    auto *l = new QHBoxLayout(p);
    l->setContentsMargins(3, 3, 3, 3);
    b->setParent(p);
    l->addWidget(b);
    return p;
}

/// Horizontal distance from a widget to the grid's viewport, both inside one window.
int deslocamentoX(const QTreeView *grid, const QWidget *w)
{
    const QWidget *janela = w->window();
    return grid->viewport()->mapTo(janela, QPoint(0, 0)).x() - w->mapTo(janela, QPoint(0, 0)).x();
}

} // namespace

QString campoColuna(ColunaOrdem coluna)
{
    return QString::fromLatin1(kColunas[int(coluna)].campo);
}

int colunaDoCampo(const QString &campo)
{
    for (int i = 0; i < ColunasOrdem; ++i)
        if (campo.compare(QLatin1String(kColunas[i].campo), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString formataQuantidade(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    // Half away from zero, as the plant's reports round.
    const double v = std::round(valor.toDouble());
    QString digitos = QString::number(std::fabs(v), 'f', 0);
    for (int i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, QLatin1Char(','));
    return v < 0 ? QLatin1Char('-') + digitos : digitos;
}

QString formataTotal(double valor)
{
    const double v = std::round(valor);
    return QString::number(v == 0 ? 0.0 : v, 'f', 0);
}

QColor corTextoOrdem(const QString &situacao, const QString &situacaoTabelaPcp, bool utilizaRendimento)
{
    const QColor cinza(128, 128, 128);
    if (situacao == QLatin1String("A"))
        return cinza;
    if (utilizaRendimento) {
        if (situacao == QLatin1String("P") && situacaoTabelaPcp == QLatin1String("Programada"))
            return QColor(Qt::black);
        if (situacao == QLatin1String("P") && situacaoTabelaPcp == QLatin1String("Iniciada"))
            return QColor(0, 128, 0);
        return {};
    }
    if (situacao == QLatin1String("P"))
        return QColor(Qt::black);
    return {};
}

// ---------------------------------------------------------------------------

OrdemGridModel::OrdemGridModel(QObject *parent) : QAbstractItemModel(parent) {}

void OrdemGridModel::carrega(Query &lista, bool agrupar)
{
    beginResetModel();
    campos_ = lista.FieldNames();
    linhas_.clear();
    grupos_.clear();
    grupoDoRegistro_.clear();
    agrupar_ = agrupar;
    const int nCampos = int(campos_.size());
    for (int r = 0; r < lista.RecordCount(); ++r) {
        QVector<QVariant> linha(nCampos);
        for (int i = 0; i < nCampos; ++i)
            linha[i] = lista.ValueAt(r, i);
        linhas_.push_back(std::move(linha));
    }
    if (agrupar_) {
        const int iQuebra = int(campos_.indexOf(QStringLiteral("DESC_QUEBRA")));
        for (int r = 0; r < linhas_.size(); ++r) {
            const QString titulo = iQuebra >= 0 ? linhas_[r][iQuebra].toString() : QString();
            int g = 0;
            while (g < grupos_.size() && grupos_[g].titulo != titulo)
                ++g;
            if (g == grupos_.size())
                grupos_.push_back({titulo, {}});
            grupos_[g].registros.push_back(r);
            grupoDoRegistro_.push_back(g);
        }
    }
    endResetModel();
}

void OrdemGridModel::limpa()
{
    beginResetModel();
    linhas_.clear();
    grupos_.clear();
    grupoDoRegistro_.clear();
    endResetModel();
}

QModelIndex OrdemGridModel::indiceRegistro(int recNo) const
{
    if (recNo < 0 || recNo >= linhas_.size())
        return {};
    if (!agrupar_)
        return createIndex(recNo, 0, quintptr(0));
    const int g = grupoDoRegistro_[recNo];
    const int linha = int(grupos_[g].registros.indexOf(recNo));
    return createIndex(linha, 0, quintptr(g + 1));
}

int OrdemGridModel::registroDoIndice(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    if (!agrupar_)
        return index.row();
    const quintptr g = index.internalId();
    if (g == 0)
        return -1;
    return grupos_[int(g - 1)].registros.value(index.row(), -1);
}

QVariant OrdemGridModel::valor(int recNo, const QString &campo) const
{
    if (recNo < 0 || recNo >= linhas_.size())
        return {};
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].compare(campo, Qt::CaseInsensitive) == 0)
            return linhas_[recNo][i];
    return {};
}

double OrdemGridModel::soma(const QString &campo) const
{
    double total = 0;
    for (int r = 0; r < linhas_.size(); ++r)
        total += valor(r, campo).toDouble();
    return total;
}

QModelIndex OrdemGridModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= ColunasOrdem || row < 0)
        return {};
    if (!agrupar_) {
        if (parent.isValid() || row >= linhas_.size())
            return {};
        return createIndex(row, column, quintptr(0));
    }
    if (!parent.isValid())
        return row < grupos_.size() ? createIndex(row, column, quintptr(0)) : QModelIndex();
    if (parent.internalId() != 0)
        return {};
    const int g = parent.row();
    if (g >= grupos_.size() || row >= grupos_[g].registros.size())
        return {};
    return createIndex(row, column, quintptr(g + 1));
}

QModelIndex OrdemGridModel::parent(const QModelIndex &child) const
{
    if (!agrupar_ || !child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int OrdemGridModel::rowCount(const QModelIndex &parent) const
{
    if (!agrupar_)
        return parent.isValid() ? 0 : int(linhas_.size());
    if (!parent.isValid())
        return int(grupos_.size());
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return int(grupos_[parent.row()].registros.size());
}

int OrdemGridModel::columnCount(const QModelIndex &) const
{
    return ColunasOrdem;
}

QVariant OrdemGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int rec = registroDoIndice(index);
    if (rec < 0) {
        // Group row: the view spans its first visible column over the row,
        // whichever column that is on this line.
        if (role == Qt::DisplayRole)
            return QCoreApplication::translate("TCF_PesagemDesossa", "O. P.") + QStringLiteral(": ")
                + grupos_[index.row()].titulo;
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        return {};
    }
    const auto coluna = ColunaOrdem(index.column());
    const QString campo = campoColuna(coluna);
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant v = valor(rec, campo);
        if (coluna == ColunaOrdem::Quantidade || coluna == ColunaOrdem::Pesadas)
            return formataQuantidade(v);
        if (coluna == ColunaOrdem::DataAbate)
            return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return v.isNull() ? QString() : v.toString();
    }
    case Qt::EditRole:
        return valor(rec, campo);
    case Qt::TextAlignmentRole:
        return int(kColunas[index.column()].alinhamento | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        const QColor cor = corTextoOrdem(valor(rec, QStringLiteral("SITUACAO")).toString(),
                                         valor(rec, QStringLiteral("SITUACAO_TABELA_PCP")).toString(),
                                         utilizaRendimento_);
        return cor.isValid() ? QVariant(cor) : QVariant();
    }
    default:
        return {};
    }
}

QVariant OrdemGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColunasOrdem)
        return {};
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate("TCF_PesagemDesossa", kColunas[section].titulo);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags OrdemGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Read-only grid; group rows are not orders: the arrow keys pass over them.
    if (registroDoIndice(index) < 0)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---------------------------------------------------------------------------

BandasGrid::BandasGrid(QTreeView *grid, QWidget *parent) : QWidget(parent), grid_(grid)
{
    setObjectName(QStringLiteral("bandasGrid"));
    auto *h = grid_->header();
    connect(h, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(h, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(h, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize BandasGrid::sizeHint() const
{
    return {200, fontMetrics().height() + 8};
}

void BandasGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const auto *h = grid_->header();
    const int dx = deslocamentoX(grid_, this);
    // One rectangle per band over the visible columns of that band.
    for (int banda = 0; banda < 3; ++banda) {
        int x0 = INT_MAX, x1 = INT_MIN;
        for (int c = 0; c < ColunasOrdem; ++c) {
            if (kColunas[c].banda != banda || h->isSectionHidden(c))
                continue;
            const int x = h->sectionViewportPosition(c) + dx;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x + h->sectionSize(c));
        }
        if (x0 >= x1)
            continue;
        const QRect r(x0, 0, x1 - x0 - 1, height() - 1);
        p.fillRect(r, palette().button());
        p.setPen(palette().mid().color());
        p.drawRect(r);
        if (banda == 1) {
            p.setPen(palette().buttonText().color());
            p.drawText(r, Qt::AlignCenter, QCoreApplication::translate("TCF_PesagemDesossa", "Quantidade"));
        }
    }
}

RodapeGrid::RodapeGrid(QTreeView *grid, QWidget *parent) : QWidget(parent), grid_(grid)
{
    setObjectName(QStringLiteral("rodapeGrid"));
    auto *h = grid_->header();
    connect(h, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(h, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

void RodapeGrid::setTotais(const QString &quantidade, const QString &pesadas)
{
    quantidade_ = quantidade;
    pesadas_ = pesadas;
    update();
}

QSize RodapeGrid::sizeHint() const
{
    return {200, fontMetrics().height() + 8};
}

void RodapeGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    const auto *h = grid_->header();
    const int dx = deslocamentoX(grid_, this);
    const auto desenha = [&](ColunaOrdem c, const QString &texto) {
        const int i = int(c);
        if (h->isSectionHidden(i))
            return;
        const QRect r(h->sectionViewportPosition(i) + dx + 2, 2, h->sectionSize(i) - 6, height() - 4);
        p.setPen(palette().mid().color());
        p.drawRect(r);
        p.setPen(palette().buttonText().color());
        p.drawText(r.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, texto);
    };
    desenha(ColunaOrdem::Quantidade, quantidade_);
    desenha(ColunaOrdem::Pesadas, pesadas_);
}

// ---------------------------------------------------------------------------

TCF_PesagemDesossa::TCF_PesagemDesossa(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    setWindowTitle(tr("Entrada Produção"));
    resize(1100, 640);

    auto *raiz = new QVBoxLayout(pnlClient);
    raiz->setContentsMargins(4, 4, 4, 4);

    btnIniciar = botao(ToolBar1, "btnIniciar", tr("I&niciar"));
    pnlIniciar = painelCor(ToolBar1, "pnlIniciar", QColor(0, 160, 0), btnIniciar);
    btnParar = botao(ToolBar1, "btnParar", tr("&Parar"));
    pnlParar = painelCor(ToolBar1, "pnlParar", QColor(200, 0, 0), btnParar);
    divisor1 = divisor(ToolBar1, "divisor1");
    divisor2 = divisor(ToolBar1, "divisor2");
    B_Localiza = botao(ToolBar1, "B_Localiza", tr("&Localizar"));
    b_imprime = botao(ToolBar1, "b_imprime", tr("&Imprime"));
    B_Encerra = botao(ToolBar1, "B_Encerra", tr("Encerrar Ordem"));
    B_EncerrarOP = botao(ToolBar1, "B_EncerrarOP", tr("Finalizar"));
    b_detalhe = botao(ToolBar1, "b_detalhe", tr("Detalhes"));
    b_detalhe->hide();
    ordenaBarraFerramentas();

    pnlCabecalho = new QWidget(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto *cab = new QGridLayout(pnlCabecalho);
    cab->setContentsMargins(0, 0, 0, 0);
    lblLinha = new QLabel(tr("Linha"), pnlCabecalho);
    lblLinha->setObjectName(QStringLiteral("lblLinha"));
    DBLookupComboBox2 = new QComboBox(pnlCabecalho);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setMinimumWidth(320);
    lblLinha->setBuddy(DBLookupComboBox2);
    lblProcesso = new QLabel(tr("Processo"), pnlCabecalho);
    lblProcesso->setObjectName(QStringLiteral("lblProcesso"));
    cmbProcessos = new QComboBox(pnlCabecalho);
    cmbProcessos->setObjectName(QStringLiteral("cmbProcessos"));
    lblProcesso->setBuddy(cmbProcessos);
    lblData = new QLabel(tr("Data"), pnlCabecalho);
    lblData->setObjectName(QStringLiteral("lblData"));
    AdrockDateTimeEdit1 = new QDateEdit(pnlCabecalho);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDateTimeEdit1->setCalendarPopup(true);
    lblData->setBuddy(AdrockDateTimeEdit1);
    lblTerminal = new QLabel(tr("Terminal"), pnlCabecalho);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    txtTerminal = new QLabel(pnlCabecalho);
    txtTerminal->setObjectName(QStringLiteral("txtTerminal"));
    QFont negrito = txtTerminal->font();
    negrito.setBold(true);
    txtTerminal->setFont(negrito);
    cab->addWidget(lblLinha, 0, 0);
    cab->addWidget(DBLookupComboBox2, 0, 1);
    cab->addWidget(lblTerminal, 0, 2);
    cab->addWidget(txtTerminal, 0, 3);
    cab->addWidget(lblProcesso, 1, 0);
    cab->addWidget(cmbProcessos, 1, 1);
    cab->addWidget(lblData, 2, 0);
    cab->addWidget(AdrockDateTimeEdit1, 2, 1, Qt::AlignLeft);
    cab->setColumnStretch(4, 1);
    pnlCabecalho->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    raiz->addWidget(pnlCabecalho);

    pnlFiltraSituacao = new QGroupBox(tr("Situação"), this);
    pnlFiltraSituacao->setObjectName(QStringLiteral("pnlFiltraSituacao"));
    auto *filtro = new QHBoxLayout(pnlFiltraSituacao);
    chkProgramada = new QCheckBox(tr("Programada"), pnlFiltraSituacao);
    chkProgramada->setObjectName(QStringLiteral("chkProgramada"));
    chkIniciado = new QCheckBox(tr("Ativa"), pnlFiltraSituacao);
    chkIniciado->setObjectName(QStringLiteral("chkIniciado"));
    chkIniciado->setChecked(true);
    chkEncerrada = new QCheckBox(tr("Desativada"), pnlFiltraSituacao);
    chkEncerrada->setObjectName(QStringLiteral("chkEncerrada"));
    chkEncerrada->setChecked(true);
    filtro->addWidget(chkProgramada);
    filtro->addWidget(chkIniciado);
    filtro->addWidget(chkEncerrada);
    filtro->addStretch(1);
    pnlFiltraSituacao->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    raiz->addWidget(pnlFiltraSituacao);

    cxGrid1 = new QTreeView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBBandedTableView1 = new OrdemGridModel(cxGrid1);
    cxGrid1DBBandedTableView1->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    cxGrid1->setModel(cxGrid1DBBandedTableView1);
    cxGrid1->setRootIsDecorated(false);
    cxGrid1->setItemsExpandable(false);
    cxGrid1->setUniformRowHeights(true);
    cxGrid1->setAllColumnsShowFocus(true);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setAlternatingRowColors(false);
    if (DataModule_Library)
        cxGrid1->setFont(DataModule_Library->FonteGrade());
    cxGrid1->header()->setSectionsMovable(false);
    cxGrid1->header()->setStretchLastSection(false);
    for (int c = 0; c < ColunasOrdem; ++c)
        cxGrid1->setColumnWidth(c, kLargura[c]);
    cxGrid1->header()->moveSection(int(ColunaOrdem::IdTabelaPcp), 0);
    QPalette pal = cxGrid1->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(grupo, QPalette::Highlight, corFundoSelecionada());
        pal.setColor(grupo, QPalette::HighlightedText, corTextoSelecionada());
    }
    cxGrid1->setPalette(pal);
    bandasGrid = new BandasGrid(cxGrid1, this);
    rodapeGrid = new RodapeGrid(cxGrid1, this);
    bandasGrid->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rodapeGrid->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    raiz->addWidget(bandasGrid);
    raiz->addWidget(cxGrid1, 1);
    raiz->addWidget(rodapeGrid);

    memoObservacao = new QPlainTextEdit(this);
    memoObservacao->setObjectName(QStringLiteral("memoObservacao"));
    memoObservacao->setReadOnly(true);
    memoObservacao->setMaximumHeight(70);
    memoObservacao->setFocusPolicy(Qt::ClickFocus);
    raiz->addWidget(memoObservacao);

    setTabOrder(DBLookupComboBox2, cmbProcessos);
    setTabOrder(cmbProcessos, AdrockDateTimeEdit1);
    setTabOrder(AdrockDateTimeEdit1, chkProgramada);
    setTabOrder(chkProgramada, chkIniciado);
    setTabOrder(chkIniciado, chkEncerrada);
    setTabOrder(chkEncerrada, cxGrid1);
    setTabOrder(cxGrid1, btnIniciar);

    Database &db = *DataModule_Library->Database1;
    Q_Linha = std::make_unique<Query>(db);
    Q_Linha->SQL = QStringList{
        "SELECT L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.CODIGO_ALMOXARIFADO_PRODUCAO,",
        "       L.ID_ENDERECO_ALMOXARIFADO, L.FORMA_ENTRADA_PADRAO, L.CODIGO_FABRICA,",
        "       L.UTILIZA_RETORNO_MATERIA_PRIMA, L.TP_MOV_ENTRADA_RETORNO_DES, TM.ESPECIE_RELACIONADA,",
        "       L.POSSUI_ETAPAS_PRODUCAO, L.LOCALIZA_OP_SAID_PROD_CODBARRA, L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA,",
        "       LE.DESCRICAO AS DESCRICAO_ETIQUETA, LE.ATIVO AS ETIQUETA_ATIVA,",
        "       L.GERA_MATERIA_PRIMA_PRODUTO, L.EXIBIR_QNTD_PROG_ENT_PROD, L.PERMITIR_SUBST_MP_ENT_PROD,",
        "       L.TIPO_PROCESSO, L.BLOQUEIA_MATERIA_PRIMA_VENCIDA",
        "  FROM ZELTA_PCP.LINHA_PRODUCAO L",
        "  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA",
        "  JOIN ZELTA_PCP.USUARIO_LINHA_PRODUCAO U ON U.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO",
        "  LEFT JOIN ZELTA_MAT.TIPO_MOVIMENTACAO TM ON TM.CODIGO_TIPO_MOVIMENTACAO = L.TP_MOV_ENTRADA_RETORNO_DES",
        "  LEFT JOIN ZELTA_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA",
        " WHERE ZELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
        "   AND L.TIPO_PROCESSO IN ('D', 'T', 'I', 'M')",
        "   AND L.ATIVA = 1",
        // The login, as UsuarioBanco gives it: our own connections SET ROLE, which moves CURRENT_USER.
        "   AND UPPER(U.USUARIO) = UPPER(TRIM(SESSION_USER))",
        "   AND (CAST(:VERSAO_CONTROLE_ESTOQUE AS INTEGER) = 1",
        "        OR (CAST(:VERSAO_CONTROLE_ESTOQUE AS INTEGER) = 2 AND COALESCE(L.FORMA_ENTRADA_PADRAO, 'X') <> 'M'))",
        " ORDER BY L.DESCRICAO",
    };

    Q_LinhaPadrao = std::make_unique<Query>(db);
    Q_LinhaPadrao->SQL = QStringList{
        "SELECT ID_LINHA_PRODUCAO",
        "  FROM ZELTA_PCP.LINHA_PRODUCAO",
        " WHERE ZELTA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1",
        "   AND CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS NUMERIC(15))",
        "   AND TIPO_PROCESSO = 'D'",
        " ORDER BY ID_LINHA_PRODUCAO",
    };

    Q_Parametros = std::make_unique<Query>(db);
    Q_Parametros->SQL = QStringList{
        "SELECT CONTROLA_PRODUCAO_TERMINAL, RECLAS_PRODUTOS_ENTR_DESOSSA,",
        "       LOCALIZA_MATERIA_PRIMA_DESOSSA, UTILIZA_CONTROLE_PARADAS",
        "  FROM ZELTA_PCP.PARAMETROS",
        " WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS NUMERIC(15))",
    };

    Q_Processo = std::make_unique<Query>(db);
    Q_Processo->SQL = QStringList{
        "SELECT LP.ID_LINHA_PRODUCAO_PROCESSO, LP.ID_LINHA_PRODUCAO, P.ID_PROCESSO,",
        "       P.DESCRICAO AS DESCRICAO_PROCESSO, LP.SEQUENCIA,",
        "       LP.PESAGEM_ENTRADA, CASE WHEN LP.PESAGEM_ENTRADA = 'A' THEN 'Automática' ELSE 'Manual' END AS DESCRICAO_ENTRADA,",
        "       LP.PESAGEM_SAIDA, CASE WHEN LP.PESAGEM_SAIDA = 'A' THEN 'Automática' ELSE 'Manual' END AS DESCRICAO_SAIDA,",
        "       LP.AGRUPAR, LP.IMPRIMIR_ETIQUETA",
        "  FROM ZELTA_PCP.PROCESSO P",
        "  JOIN ZELTA_PCP.LINHA_PRODUCAO_PROCESSO LP ON LP.ID_PROCESSO = P.ID_PROCESSO",
        " WHERE LP.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS NUMERIC(15))",
        " ORDER BY LP.SEQUENCIA",
    };

    Q_Parametro_Balanca = std::make_unique<Query>(db);
    Q_Parametro_Balanca->SQL = QStringList{
        "SELECT P.*, B.NOME_MODELO_BALANCA, COALESCE(B.ROTINA, 'F') AS ROTINA,",
        "       COALESCE(PBI.ID_PARAMETRO_BALANCA_ITEM, 0) AS ID_PARAMETRO_BALANCA_ITEM",
        "  FROM ZELTA_PCP.PARAMETRO_BALANCA P",
        "  LEFT JOIN ZELTA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA",
        "  LEFT JOIN ZELTA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA",
        " WHERE COALESCE(PBI.PADRAO, 1) = 1",
        "   AND P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS NUMERIC(15))",
        "   AND P.ESTACAO = :ESTACAO",
    };

    Q_PesagemDesossa = std::make_unique<Query>(db);
    Q_PesagemDesossa->SQL = SQL_PesagemDesossa();

    Q_GravaLogEncerramento = std::make_unique<Query>(db);
    Q_GravaLogEncerramento->SQL = QStringList{
        "INSERT INTO ZELTA_PEC.PESAGEM_DESOSSA_LOG",
        "  (ID_PESAGEM_DESOSSA_LOG, ID_PESAGEM_DESOSSA, DATA, USERNAME, DESCRICAO, LIBERACAO, ID_ORDEM_PRODUCAO)",
        "VALUES (nextval('zelta_pec.sq_pesagem_desossa_log'), 0, :DATA, :USERNAME, :DESCRICAO, 0, :ID_ORDEM_PRODUCAO)",
    };

    Q_Encerramento = std::make_unique<Query>(db);
    Q_Encerramento->SQL = QStringList{
        "UPDATE ZELTA_PCP.ORDEM_PRODUCAO",
        "   SET SITUACAO = 'A'",
        " WHERE ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO",
    };
}

TCF_PesagemDesossa::~TCF_PesagemDesossa() = default;

void TCF_PesagemDesossa::ordenaBarraFerramentas()
{
    int pos = 0;
    for (QWidget *w : {static_cast<QWidget *>(pnlIniciar), static_cast<QWidget *>(pnlParar),
                       static_cast<QWidget *>(divisor1), static_cast<QWidget *>(B_Sair),
                       static_cast<QWidget *>(divisor2), static_cast<QWidget *>(B_Localiza),
                       static_cast<QWidget *>(b_imprime), static_cast<QWidget *>(B_Encerra),
                       static_cast<QWidget *>(B_EncerrarOP)}) {
        ToolBarLayout->removeWidget(w);
        ToolBarLayout->insertWidget(pos++, w);
    }
}

void TCF_PesagemDesossa::setColunaVisivel(ColunaOrdem coluna, bool visivel)
{
    cxGrid1->setColumnHidden(int(coluna), !visivel);
    bandasGrid->update();
    rodapeGrid->update();
}

bool TCF_PesagemDesossa::colunaVisivel(ColunaOrdem coluna) const
{
    return !cxGrid1->isColumnHidden(int(coluna));
}

QStringList SQL_PesagemDesossa()
{
    // Weighings are summed per order in a lateral sub-query, so the join keeps
    // one row per order and the order index serves the sums; the situations are
    // asked of the server once per listed order, after the filters.
    return QStringList{
        "SELECT X.*,",
        "       CASE WHEN X.D_SITUACAO_TABELA_PCP = 'Iniciada' AND COALESCE(X.SITUACAO_HISTORICO, ' ') NOT IN ('A', 'E')",
        "            THEN 'Programada' ELSE X.D_SITUACAO_TABELA_PCP END AS SITUACAO_TABELA_PCP,",
        "       CASE WHEN X.D_SITUACAO_TABELA_PCP = 'Programada' AND COALESCE(X.SITUACAO_HISTORICO, ' ') NOT IN ('A', 'E', 'S')",
        "            THEN 'Programada'",
        "            WHEN X.SITUACAO_HISTORICO IN ('A', 'E') THEN 'Ativa'",
        "            WHEN X.SITUACAO_HISTORICO IS NOT NULL THEN 'Desativada'",
        "            ELSE X.D_SITUACAO_TABELA_PCP END AS SITUACAO_OP",
        "  FROM (",
        "SELECT O.*,",
        "       SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(O.ID_TABELA_PCP), 1, 30) AS D_SITUACAO_TABELA_PCP,",
        "       SUBSTR(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(O.ID_TABELA_PCP), 1, 1) AS SITUACAO_HISTORICO",
        "  FROM (",
        "SELECT CASE WHEN COALESCE(ORDP.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG' THEN COALESCE(W.PESO, 0)",
        "            ELSE COALESCE(W.PECAS, 0) END AS PESADAS,",
        "       CAST(:ID_LOCAL_PRODUCAO AS NUMERIC(15)) AS ID_LOCAL_PRODUCAO,",
        "       CASE WHEN COALESCE(P.PRODUCAO_POR_LOCAL, 0) = 1",
        "            THEN (SELECT LPR.ID_LOCAL_PRODUCAO || ' - ' || LPR.DESCRICAO",
        "                    FROM ZELTA_PCP.LOCAL_PRODUCAO LPR",
        "                   WHERE LPR.ID_LOCAL_PRODUCAO = CAST(:ID_LOCAL_PRODUCAO AS NUMERIC(15)))",
        "            ELSE PROC.DESCRICAO END AS DESCRICAO_LOCAL,",
        "       ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.DATA, ORDP.DATA_ABATE,",
        "       ORDP.QUANTIDADE, ORDP.SITUACAO, ORDP.PLACA, ORDP.CODIGO_UNIDADE_MEDIDA,",
        "       ORDP.OBSERVACAO AS OBSERVACAO_ORDEM_PRODUCAO, ORDP.ID_TABELA_PCP,",
        "       PROC.DESCRICAO AS DESCRICAO_PROCEDENCIA,",
        "       T.ID_FAMILIA, F.DESCRICAO AS DESC_FAMILIA, T.DESCRICAO AS DESCRICAO_TABELA_PCP,",
        "       TP.OPERACAO, T.ORIGEM, T.PRIORIDADE, TP.LOTE_ABATE_ETIQUETA,",
        "       PR.CODIGO_PRODUTO, PR.DESCRICAO AS DESCRICAO_PRODUTO, PR.FORMA_MOVIMENTACAO,",
        "       PL.NUMERO_LOTE, PL.DESCRICAO AS DESCRICAO_LOTE, PL.ID_PARAMETRO_LOTE,",
        "       T.ID_TABELA_PCP || ' - ' || T.DESCRICAO AS DESC_QUEBRA",
        "  FROM ZELTA_PCP.ORDEM_PRODUCAO ORDP",
        "  JOIN ZELTA_PCP.PROCEDENCIA PROC ON PROC.ID_PROCEDENCIA = ORDP.ID_PROCEDENCIA",
        "  JOIN ZELTA_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = ORDP.ID_TABELA_PCP",
        "  JOIN ZELTA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO",
        "  JOIN ZELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP",
        "  LEFT JOIN ZELTA_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA",
        "  LEFT JOIN ZELTA_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = ORDP.CODIGO_EMPRESA",
        "  LEFT JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO",
        "  LEFT JOIN ZELTA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = ORDP.ID_PARAMETRO_LOTE",
        // Weighings of other production locals are ignored; one without a local counts.
        "  LEFT JOIN LATERAL (SELECT SUM(COALESCE(PESD.PESO, 0)) AS PESO, COUNT(*) AS PECAS",
        "                       FROM ZELTA_PEC.PESAGEM_DESOSSA PESD",
        "                      WHERE PESD.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO",
        "                        AND COALESCE(PESD.ID_LOCAL_PRODUCAO, CAST(:ID_LOCAL_PRODUCAO AS NUMERIC(15)))",
        "                            = CAST(:ID_LOCAL_PRODUCAO AS NUMERIC(15))) W ON TRUE",
        " WHERE TP.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS NUMERIC(15))",
        "   AND T.DATA_PROGRAMACAO >= CAST(:DATA_DESOSSA AS DATE)",
        "   AND T.DATA_PROGRAMACAO < CAST(:DATA_DESOSSA AS DATE) + 1",
        "   AND (L.TIPO_PROCESSO <> 'T' OR TP.OPERACAO = 'R')",
        "   AND (CAST(:ID_PROCESSO AS NUMERIC(15)) = 0",
        "        OR COALESCE(ORDP.ID_PROCESSO, 0) = CAST(:ID_PROCESSO AS NUMERIC(15)))",
        "   AND COALESCE(PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(TP.ID_TABELA_PCP, TP.ID_LINHA_PRODUCAO, 'M'), 1) = 1",
        "   AND (CAST(:CONTROLA_PRODUCAO_TERMINAL AS INTEGER) = 0",
        "        OR (CAST(:CONTROLA_PRODUCAO_TERMINAL AS INTEGER) = 1",
        "            AND EXISTS (SELECT 1",
        "                          FROM ZELTA_PCP.ORDEM_PRODUCAO_TERMINAL OPT",
        "                          JOIN ZELTA_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA",
        "                         WHERE OPT.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO",
        "                           AND PB.ESTACAO = :TERMINAL)))",
        "       ) O",
        "       ) X",
        " WHERE CAST(:FILTRA_SITUACAO AS INTEGER) = 0",
        "    OR (CAST(:FILTRA_SITUACAO AS INTEGER) = 1",
        "        AND (CASE WHEN X.D_SITUACAO_TABELA_PCP = 'Programada' AND COALESCE(X.SITUACAO_HISTORICO, ' ') NOT IN ('A', 'E', 'S')",
        "                  THEN 'Programada'",
        "                  WHEN X.SITUACAO_HISTORICO IN ('A', 'E') THEN 'Ativa'",
        "                  WHEN X.SITUACAO_HISTORICO IS NOT NULL THEN 'Desativada'",
        "                  ELSE X.D_SITUACAO_TABELA_PCP END) IN (:PROGRAMADA, :ATIVA, :DESATIVADA))",
        " ORDER BY X.PRIORIDADE, X.ID_TABELA_PCP,",
        "          CASE WHEN X.CODIGO_PRODUTO ~ '^\\s*[0-9]{1,30}\\s*$' THEN CAST(TRIM(X.CODIGO_PRODUTO) AS NUMERIC) END,",
        "          X.CODIGO_PRODUTO",
    };
}
