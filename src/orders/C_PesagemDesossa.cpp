/*
 * Builds the order list screen: toolbar, header fields, situation filter, grid with its band strip
 * and footer, note field, and the queries with their SQL set but not yet opened. The model copies
 * a query's rows and shows them flat or grouped; a row's position in that copy is the record
 * number that the lookup methods exchange. One column table supplies fields, titles, bands and
 * alignment, so model, strips and widths agree on the numbering. The strips paint from the grid
 * header's current geometry. Column widths are measured from the model's content, so they have to
 * be adjusted again after new rows are loaded.
 */
#include "C_PesagemDesossa.h"

#include "PesagemDesossaSql.h"
#include "RegrasOrdens.h"

#include "database/Query.h"
#include "database/U_Datamodule_Library.h"

#include <QApplication>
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
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// One grid column: the query field it shows, its untranslated title, its band and its alignment.
struct DefColuna {
    const char *campo;
    const char *titulo;
    int banda; // 0, 1 "Quantidade", 2
    Qt::Alignment alinhamento;
};

// Indexed by ColunaOrdem, so a row must keep the place of its enumerator; moving one alone would
// show another field under the title. The titles are only marked for translation here and are
// translated when the header asks for them.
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

// Least width of each column in pixels, in the same order as kColunas.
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
    // In a dialog, an auto-default button can be pressed by Enter while another field has the
    // focus. Turning this off keeps Enter from starting or stopping something unasked.
    b->setAutoDefault(false);
    b->setMinimumHeight(34);
    return b;
}

// The coloured panel of a button turns yellow while the button has the focus:
// the button's own focus frame is lost on the panel's colour.
class RealceFoco : public QObject {
public:
    // The panel is the parent, so the filter is deleted together with the panel it paints.
    RealceFoco(QFrame *painel, const QColor &cor) : QObject(painel), painel_(painel), cor_(cor) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            QPalette pal = painel_->palette();
            pal.setColor(QPalette::Window, e->type() == QEvent::FocusIn ? QColor(255, 215, 0) : cor_);
            painel_->setPalette(pal);
        }
        // The base call returns false, so the button still gets the focus event and only the
        // panel's colour changes.
        return QObject::eventFilter(o, e);
    }

private:
    QFrame *painel_;
    QColor cor_;
};

// Wraps an existing button in a coloured frame. The button becomes the frame's child, so the
// toolbar has to place the frame and not the button.
QFrame *painelCor(QWidget *parent, const char *nome, const QColor &cor, QPushButton *b)
{
    auto *p = new QFrame(parent);
    p->setObjectName(nome);
    // Without this a plain frame does not paint its own Window colour.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, cor);
    p->setPalette(pal);
    auto *l = new QHBoxLayout(p);
    l->setContentsMargins(3, 3, 3, 3);
    b->setParent(p);
    l->addWidget(b);
    b->installEventFilter(new RealceFoco(p, cor));
    return p;
}

/// Horizontal distance from a widget to the grid's viewport, both inside one window.
int deslocamentoX(const QTreeView *grid, const QWidget *w)
{
    const QWidget *janela = w->window();
    // With the viewport at x 12 in the window and the widget at 10, the result is 2: a header
    // position plus 2 gives the same spot in the widget.
    return grid->viewport()->mapTo(janela, QPoint(0, 0)).x() - w->mapTo(janela, QPoint(0, 0)).x();
}

} // namespace

QString campoColuna(ColunaOrdem coluna)
{
    return QString::fromLatin1(kColunas[int(coluna)].campo);
}

// Finds the column that shows a field, ignoring case; -1 when no column shows it.
int colunaDoCampo(const QString &campo)
{
    for (int i = 0; i < ColunasOrdem; ++i)
        if (campo.compare(QLatin1String(kColunas[i].campo), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------

OrdemGridModel::OrdemGridModel(QObject *parent) : QAbstractItemModel(parent) {}

// Takes over every row and field of the query, so the model no longer depends on the query once
// this returns. The reset around it makes views drop their old indexes, which would point into
// replaced rows.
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
        // Groups are made in the order in which their titles first appear, and equal titles need
        // not be adjacent. Titles A, B, A give group A with records 0 and 2, group B with record
        // 1, and grupoDoRegistro_ 0, 1, 0. If the query has no such field, all records fall into
        // one group with an empty title.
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

// Drops the rows but keeps the field names and the grouping mode; lookups then find no record and
// return empty values.
void OrdemGridModel::limpa()
{
    beginResetModel();
    linhas_.clear();
    grupos_.clear();
    grupoDoRegistro_.clear();
    endResetModel();
}

// Turns a record number into a column 0 index. The internal id tells the levels apart: 0 for a
// top-level row, group number plus one for an order inside a group. With titles A, B, A, record 2
// is row 1 under group 0 and carries id 1.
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

// The reverse of indiceRegistro. It returns -1 for an invalid index and for a group row, which is
// how the other methods recognise a group.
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

// Looks in all fields of the query, not just the visible columns, ignoring case. An unknown field
// or a record out of range gives an invalid value.
QVariant OrdemGridModel::valor(int recNo, const QString &campo) const
{
    if (recNo < 0 || recNo >= linhas_.size())
        return {};
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].compare(campo, Qt::CaseInsensitive) == 0)
            return linhas_[recNo][i];
    return {};
}

// Null values count as zero, and so does a field the query does not have.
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
    // A parent with a nonzero id is an order, and orders have no children.
    if (parent.internalId() != 0)
        return {};
    const int g = parent.row();
    if (g >= grupos_.size() || row >= grupos_[g].registros.size())
        return {};
    // The group number plus one travels in the index, so parent() can find the group without a
    // search.
    return createIndex(row, column, quintptr(g + 1));
}

// An order with id 3 belongs to the group in row 2. The parent is given in column 0, the only
// column for which rowCount reports children.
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
    // Orders have no children, and by Qt's convention only the first column of a group has them.
    // Both tests are needed, since group rows also use id 0 in the other columns.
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
    // The index is valid at this point, so -1 can only mean a group row.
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
    // Gives the raw value with its own type, where the display role gives formatted text.
    case Qt::EditRole:
        return valor(rec, campo);
    case Qt::TextAlignmentRole:
        return int(kColunas[index.column()].alinhamento | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        // The colour depends on SITUACAO, which is not a grid column, so the list query has to
        // return it as well. An invalid colour becomes an empty value, and the view then uses its
        // palette.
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
    // Translated at each request, because the table holds only the source text.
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
    // The strip keeps no positions of its own, so every change in the header or in the horizontal
    // scroll must trigger a repaint, or the bands would stand apart from their columns.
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
        // Start values that any visible column replaces. If the whole band is hidden they stay as
        // they are, x0 is then greater than x1, and the band is skipped.
        int x0 = INT_MAX, x1 = INT_MIN;
        for (int c = 0; c < ColunasOrdem; ++c) {
            if (kColunas[c].banda != banda || h->isSectionHidden(c))
                continue;
            // Smallest and largest edges are taken because the columns are not shown in index
            // order: O. P. is moved to the front. With O. P. at 0 to 60 and Procedência at 60 to
            // 220, the band runs from 0 to 220, shifted by dx.
            const int x = h->sectionViewportPosition(c) + dx;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x + h->sectionSize(c));
        }
        if (x0 >= x1)
            continue;
        // drawRect paints one pixel beyond the given width and height, so both are one less to
        // keep the outline inside the band.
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

// Takes texts already formatted by the caller; the footer does no adding up itself.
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
    // Draws one total under its column, and nothing when that column is hidden. A column at 300
    // with width 85 and a dx of 2 gets a box at 304, 79 wide, which leaves a gap to its
    // neighbours.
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
    // Must follow the creation of the buttons, panels and dividers, as it moves them through their
    // pointers.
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
    // The calendar's month and day names in the module's language (the
    // numbers keep the module's own formats).
    const QString idioma = qApp->property("entrada_idioma").toString();
    AdrockDateTimeEdit1->setLocale(QLocale(idioma.isEmpty() ? QStringLiteral("pt_BR") : idioma));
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
    // The first view shows active and deactivated orders; programmed ones appear only when their
    // box is ticked.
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
    // The operator can neither see nor use expand arrows. This blocks only the user: code can
    // still expand the groups.
    cxGrid1->setRootIsDecorated(false);
    cxGrid1->setItemsExpandable(false);
    cxGrid1->setUniformRowHeights(true);
    cxGrid1->setAllColumnsShowFocus(true);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setAlternatingRowColors(false);
    // Read from a step away on the floor: the size is a station setting.
    QFont fonte = DataModule_Library ? DataModule_Library->FonteGrade() : cxGrid1->font();
    // The station's size replaces whatever size the chosen font came with.
    fonte.setPointSizeF(TamanhoFonteGrade());
    cxGrid1->setFont(fonte);
    cxGrid1->header()->setSectionsMovable(false);
    // A stretched last column would ignore the width that ajustaLarguras gives it.
    cxGrid1->header()->setStretchLastSection(false);
    // Only the visual place changes. The column's index stays the same, so ColunaOrdem still
    // addresses it, and the ban on moving sections applies to the mouse alone.
    cxGrid1->header()->moveSection(int(ColunaOrdem::IdTabelaPcp), 0);
    QPalette pal = cxGrid1->palette();
    // The inactive group gets the same colours, so the selected order looks the same when the
    // window is not the active one.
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
    // Comes after both strips exist, because it repaints them.
    ajustaLarguras();

    memoObservacao = new QPlainTextEdit(this);
    memoObservacao->setObjectName(QStringLiteral("memoObservacao"));
    memoObservacao->setReadOnly(true);
    memoObservacao->setMaximumHeight(70);
    // Reached by mouse only, so Tab does not stop in a read-only field.
    memoObservacao->setFocusPolicy(Qt::ClickFocus);
    raiz->addWidget(memoObservacao);

    setTabOrder(DBLookupComboBox2, cmbProcessos);
    setTabOrder(cmbProcessos, AdrockDateTimeEdit1);
    setTabOrder(AdrockDateTimeEdit1, chkProgramada);
    setTabOrder(chkProgramada, chkIniciado);
    setTabOrder(chkIniciado, chkEncerrada);
    setTabOrder(chkEncerrada, cxGrid1);
    setTabOrder(cxGrid1, btnIniciar);

    // Needs the data module's connection to be there already. The queries only receive their SQL
    // here, and no database call for rows is made.
    Database &db = *DataModule_Library->Database1;
    Q_Linha = std::make_unique<Query>(db);
    Q_Linha->SQL = PesagemDesossaSql::Linha();
    Q_LinhaPadrao = std::make_unique<Query>(db);
    Q_LinhaPadrao->SQL = PesagemDesossaSql::LinhaPadrao();
    Q_Parametros = std::make_unique<Query>(db);
    Q_Parametros->SQL = PesagemDesossaSql::Parametros();
    Q_Processo = std::make_unique<Query>(db);
    Q_Processo->SQL = PesagemDesossaSql::Processo();
    Q_Parametro_Balanca = std::make_unique<Query>(db);
    Q_Parametro_Balanca->SQL = PesagemDesossaSql::ParametroBalanca();
    Q_PesagemDesossa = std::make_unique<Query>(db);
    Q_PesagemDesossa->SQL = PesagemDesossaSql::ListaOrdens();
}

// Defined here, where Query is a complete type, as the unique_ptr members need it to delete their
// objects.
TCF_PesagemDesossa::~TCF_PesagemDesossa() = default;

// Takes each widget out of the layout and puts it back at positions 0 to 8. This brings B_Sair,
// which this constructor does not create, between the two dividers; widgets not named here end up
// after them.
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

namespace {
// Widest text of a column over the order rows (group rows span the grid).
int larguraConteudo(const QTreeView *grade, int coluna)
{
    const QAbstractItemModel *m = grade->model();
    if (!m)
        return 0;
    const QFontMetrics fm(grade->font());
    int largura = 0;
    std::function<void(const QModelIndex &)> percorre = [&](const QModelIndex &pai) {
        for (int r = 0; r < m->rowCount(pai); ++r) {
            const QModelIndex primeira = m->index(r, 0, pai);
            // A first cell with children marks a group row: its orders are measured and its own
            // title is not, as it would widen a single column for nothing.
            if (m->rowCount(primeira) > 0) {
                percorre(primeira);
                continue;
            }
            largura = std::max(largura, fm.horizontalAdvance(m->data(m->index(r, coluna, pai)).toString()));
        }
    };
    percorre(QModelIndex());
    // A text of 100 pixels with a style margin of 3 gives 100 + 6 + 12 = 118. Zero, for no rows or
    // only empty texts, leaves the width to the other minimums.
    return largura > 0 ? largura + 2 * grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12 : 0;
}
} // namespace

// Point size from the station's settings. A value outside 6 to 40, or one that is not a number and
// so reads as 0, falls back to 11: 5 gives 11, while 40 is kept.
double TamanhoFonteGrade()
{
    const double pontos = QSettings().value(QStringLiteral("OrdensProducao/TamanhoFonteGrade"), 11).toDouble();
    return pontos >= 6 && pontos <= 40 ? pontos : 11;
}

void TCF_PesagemDesossa::ajustaLarguras()
{
    // The designed widths are the least; a column never cuts what it shows.
    for (int c = 0; c < ColunasOrdem; ++c) {
        // The largest of three wins: with a designed width of 85, content of 118 and a title
        // needing 90, the column gets 118. A later call with shorter content can narrow it again,
        // but never below the designed width.
        const int largura
            = std::max({kLargura[c], larguraConteudo(cxGrid1, c), cxGrid1->header()->sectionSizeHint(c)});
        cxGrid1->setColumnWidth(c, largura);
    }
    bandasGrid->update();
    rodapeGrid->update();
}

// Hiding a column changes the extent of its band and may remove its total, so both strips are
// repainted at once.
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

