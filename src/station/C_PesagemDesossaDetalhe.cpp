/*
 * Builds the weighing screen's whole widget tree in one constructor and connects no signals; the
 * behaviour reaches the controls through the public members. The helpers below create a widget,
 * give it its object name and apply the common look. The constructor then fills one vertical
 * layout on the base's client panel from top to bottom: order and entry mode, function keys,
 * product data, weight and tares, messages, grid and totals. Controls that are hidden here wait
 * for code elsewhere to show them. Qt parents own every object, so the member pointers are never
 * deleted here.
 */
#include "C_PesagemDesossaDetalhe.h"

#include "devices/NumEdit.h"
#include "dialogs/Maiusculas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Hands back the pointer it was given, with its concrete type, so a control can be created, named
// and assigned in one expression. It needs only a QObject, which is why the button group and the
// timer go through it too.
template <typename W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

// Zero points keeps the inherited size, and the font is set only when size or weight was asked
// for, so a plain label goes on following its parent's font.
QLabel *rotulo(QWidget *p, const char *nome, const QString &texto, int pontos = 0, bool negrito = false)
{
    auto *l = nomeado(new QLabel(texto, p), nome);
    if (pontos || negrito) {
        QFont f = l->font();
        // QFont accepts only sizes above zero, so the default 0 must not reach it.
        if (pontos)
            f.setPointSize(pontos);
        f.setBold(negrito);
        l->setFont(f);
    }
    return l;
}

// In a dialog, Enter typed in an edit presses an auto-default button. Switching that off keeps
// Enter from setting off an action by accident.
QPushButton *botao(QWidget *p, const char *nome, const QString &texto)
{
    auto *b = nomeado(new QPushButton(texto, p), nome);
    b->setAutoDefault(false);
    b->setMinimumHeight(30);
    return b;
}

// The frame comes without a layout; the caller builds one with the panel as its parent, and that
// places the contents.
QFrame *painel(QWidget *p, const char *nome)
{
    auto *f = nomeado(new QFrame(p), nome);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// The number of decimals depends on the quantity: 3 for the trolley and "Balancim" tares, 1 for
// the hook rack tare, 0 for counts such as "Varas".
TNumEdit *numero(QWidget *p, const char *nome, int decimais)
{
    auto *e = nomeado(new TNumEdit(p), nome);
    e->setDecimals(decimais);
    e->setMaxValue(0); // no range: the handlers refuse what they must
    e->setMaximumWidth(90);
    return e;
}

} // namespace

// The base constructor has to run first, because the tool bar calls and pnlClient used below come
// from it.
TCF_PesagemDesossaDetalhe::TCF_PesagemDesossaDetalhe(QWidget *parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    setWindowTitle(tr("Detalhes Entrada Produção"));

    // These three are made by the base's tool bar and not by botao(), so the button settings above
    // do not apply to them.
    b_Impressora = addToolButton(QStringLiteral("b_Impressora"), tr("&Impressora"));
    B_ConfLeitor = addToolButton(QStringLiteral("B_ConfLeitor"), tr("Conf. Leitor"));
    btnRetornarMateriaPrima = addToolButton(QStringLiteral("btnRetornarMateriaPrima"), tr("&Retornar Matéria-Prima"));

    // Given pnlClient as parent, this becomes the panel's own layout. The sections are added to it
    // in screen order, so moving a block of code moves it on the screen.
    auto *raiz = new QVBoxLayout(pnlClient);
    raiz->setContentsMargins(4, 4, 4, 4);

    // Order, station, scale, entry mode
    auto *topo = new QGridLayout;
    topo->addWidget(rotulo(pnlClient, "lblOrdemProducao", tr("Ordem de Produção")), 0, 0);
    cmbOrdemProducao = nomeado(new QComboBox(pnlClient), "cmbOrdemProducao");
    cmbOrdemProducao->setMinimumWidth(420);
    topo->addWidget(cmbOrdemProducao, 0, 1);
    txtOrdemProducao = rotulo(pnlClient, "txtOrdemProducao", QString(), 14, true);
    topo->addWidget(txtOrdemProducao, 0, 2);
    lblTerminal = rotulo(pnlClient, "lblTerminal", tr("Terminal:"));
    txtTerminal = rotulo(pnlClient, "txtTerminal", QString(), 0, true);
    topo->addWidget(lblTerminal, 0, 3);
    topo->addWidget(txtTerminal, 0, 4);
    lblBalanca = rotulo(pnlClient, "lblBalanca", tr("Balança"));
    cmbBalanca = nomeado(new QComboBox(pnlClient), "cmbBalanca");
    cmbBalanca->setMinimumWidth(200);
    topo->addWidget(lblBalanca, 1, 0);
    topo->addWidget(cmbBalanca, 1, 1);
    lblFormaEntrada = rotulo(pnlClient, "lblFormaEntrada", tr("Forma de Entrada"));
    cxRadioGroup1 = nomeado(new QGroupBox(pnlClient), "cxRadioGroup1");
    // A button group is not a widget and takes no space: the parent only owns it, and the layout
    // below places the radio buttons.
    cxRadioGroup1Itens = nomeado(new QButtonGroup(cxRadioGroup1), "cxRadioGroup1Itens");
    auto *modos = new QHBoxLayout(cxRadioGroup1);
    modos->setContentsMargins(4, 2, 4, 2);
    // The two arrays run in parallel and share the index with rbFormaEntrada, so a mode must hold
    // the same position in all three.
    const char *nomesModo[4] = {"rbBalanca", "rbManual", "rbLeitor", "rbLeitorBalanca"};
    const QString textosModo[4] = {tr("Balança"), tr("Manual"), tr("Leitor"), tr("Leitor e Balança")};
    for (int i = 0; i < 4; ++i) {
        rbFormaEntrada[i] = nomeado(new QRadioButton(textosModo[i], cxRadioGroup1), nomesModo[i]);
        // The id is given explicitly, so checkedId() returns the mode index: "Leitor" checked
        // gives 2. Reordering the texts would change what a stored or compared index means.
        cxRadioGroup1Itens->addButton(rbFormaEntrada[i], i);
        modos->addWidget(rbFormaEntrada[i]);
    }
    // The group is exclusive, so with one button checked from the start checkedId() does not
    // return -1 for "nothing chosen".
    rbFormaEntrada[0]->setChecked(true);
    topo->addWidget(lblFormaEntrada, 1, 2);
    // Spans columns 3 and 4, under the terminal caption and its value.
    topo->addWidget(cxRadioGroup1, 1, 3, 1, 2);
    raiz->addLayout(topo);

    // Function keys
    auto *teclas = new QHBoxLayout;
    // The key names in these captions are plain text. Only the letter after the ampersand works by
    // itself, as Alt+letter; no function-key shortcut is set here.
    SpeedButton10 = botao(pnlClient, "SpeedButton10", tr("F1-&Abrir"));
    btnProduto = botao(pnlClient, "btnProduto", tr("F2-P&roduto"));
    btnEspecie = botao(pnlClient, "btnEspecie", tr("F3-&Espécie"));
    btnTipificacao = botao(pnlClient, "btnTipificacao", tr("F4-&Tipif."));
    B_Confirma = botao(pnlClient, "B_Confirma", tr("F5 - &Confirma"));
    btnQualidade = botao(pnlClient, "btnQualidade", tr("F6-&Qual."));
    btnPeso = botao(pnlClient, "btnPeso", tr("F7-Pe&so"));
    SpeedButton4 = botao(pnlClient, "SpeedButton4", tr("F8-&Gancheira"));
    SpeedButton2 = botao(pnlClient, "SpeedButton2", tr("F9-&Tara"));
    SpeedButton11 = botao(pnlClient, "SpeedButton11", tr("F10-&Ultima"));
    btnEstornoEtiqueta = botao(pnlClient, "btnEstornoEtiqueta", tr("Alt+F10-Et&iq."));
    btnLote = botao(pnlClient, "btnLote", tr("F11-&Lote"));
    // A touch on a function button leaves the focus where the operator works,
    // as its key does: the edit being typed in is not left by the touch.
    for (QPushButton *b : {SpeedButton10, btnProduto, btnEspecie, btnTipificacao, B_Confirma, btnQualidade, btnPeso,
                           SpeedButton4, SpeedButton2, SpeedButton11, btnEstornoEtiqueta, btnLote}) {
        b->setFocusPolicy(Qt::NoFocus);
        teclas->addWidget(b);
    }
    // The stop button has its own frame and stays out of the loop above, so the frame can be shown
    // or hidden as a unit without touching the other keys.
    pnlParar = painel(pnlClient, "pnlParar");
    auto *lp = new QHBoxLayout(pnlParar);
    lp->setContentsMargins(2, 2, 2, 2);
    b_parar = botao(pnlParar, "b_parar", tr("Alt+F12-Parar"));
    lp->addWidget(b_parar);
    teclas->addWidget(pnlParar);
    teclas->addStretch();
    raiz->addLayout(teclas);

    // Product, lot, number, weight, species
    auto *dados = new QGridLayout;
    lblProduto = rotulo(pnlClient, "lblProduto", tr("Produto <Ctrl+F3>"));
    Edit3 = nomeado(new QLineEdit(pnlClient), "Edit3");
    Edit3->setMaximumWidth(110);
    SpeedButton1 = botao(pnlClient, "SpeedButton1", QStringLiteral("..."));
    // As with the function keys, a click on the search button leaves the cursor in the edit next
    // to it.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    Label13 = rotulo(pnlClient, "Label13", QStringLiteral("-"), 12, true);
    dados->addWidget(lblProduto, 0, 0);
    dados->addWidget(Edit3, 0, 1);
    dados->addWidget(SpeedButton1, 0, 2);
    // Spans columns 3 to 5 to leave room for a long description; column 6 is kept for the species
    // panel.
    dados->addWidget(Label13, 0, 3, 1, 3);
    lblLote = rotulo(pnlClient, "lblLote", tr("Lote<Ctrl+F2>"));
    Edit4 = nomeado(new QLineEdit(pnlClient), "Edit4");
    Edit4->setMaximumWidth(110);
    SpeedButton12 = botao(pnlClient, "SpeedButton12", QStringLiteral("..."));
    SpeedButton12->setFocusPolicy(Qt::NoFocus);
    Label16 = rotulo(pnlClient, "Label16", QString());
    dados->addWidget(lblLote, 1, 0);
    dados->addWidget(Edit4, 1, 1);
    dados->addWidget(SpeedButton12, 1, 2);
    dados->addWidget(Label16, 1, 3, 1, 3);
    dados->addWidget(rotulo(pnlClient, "lblNumero", tr("Número")), 2, 0);
    Edit1 = nomeado(new QLineEdit(pnlClient), "Edit1");
    // Read-only and not disabled: the operator cannot type in it, but the text stays selectable
    // and can be copied.
    Edit1->setReadOnly(true);
    Edit1->setMaximumWidth(110);
    dados->addWidget(Edit1, 2, 1);
    dados->addWidget(rotulo(pnlClient, "lblPeso", tr("Peso")), 2, 3);
    Edit2 = nomeado(new QLineEdit(pnlClient), "Edit2");
    Edit2->setReadOnly(true);
    Edit2->setMaximumWidth(110);
    dados->addWidget(Edit2, 2, 4);

    pnlDadosEspecie = painel(pnlClient, "pnlDadosEspecie");
    auto *le = new QGridLayout(pnlDadosEspecie);
    le->setContentsMargins(3, 3, 3, 3);
    // Tab order follows creation order by default, so the three combos are created in the order
    // they are shown.
    DBLookupComboBox1 = nomeado(new QComboBox(pnlDadosEspecie), "DBLookupComboBox1");
    DBLookupComboBox2 = nomeado(new QComboBox(pnlDadosEspecie), "DBLookupComboBox2");
    DBLookupComboBox3 = nomeado(new QComboBox(pnlDadosEspecie), "DBLookupComboBox3");
    le->addWidget(rotulo(pnlDadosEspecie, "lblEspecie", tr("Espécie")), 0, 0);
    le->addWidget(DBLookupComboBox1, 0, 1);
    le->addWidget(rotulo(pnlDadosEspecie, "lblTipificacao", tr("Tipificação")), 1, 0);
    le->addWidget(DBLookupComboBox2, 1, 1);
    le->addWidget(rotulo(pnlDadosEspecie, "lblQualidade", tr("Qualidade")), 2, 0);
    le->addWidget(DBLookupComboBox3, 2, 1);
    // Takes rows 0 to 2 of column 6, beside the product, lot and number rows, so it adds no row of
    // its own.
    dados->addWidget(pnlDadosEspecie, 0, 6, 3, 1);

    pnlEnderecamento = painel(pnlClient, "pnlEnderecamento");
    auto *lend = new QHBoxLayout(pnlEnderecamento);
    lend->setContentsMargins(3, 3, 3, 3);
    lend->addWidget(rotulo(pnlEnderecamento, "lblEnderecamento", tr("Endereço")));
    DBLookupComboBox4 = nomeado(new QComboBox(pnlEnderecamento), "DBLookupComboBox4");
    lend->addWidget(DBLookupComboBox4);
    dados->addWidget(pnlEnderecamento, 3, 0, 1, 3);

    Panel_Etiqueta = painel(pnlClient, "Panel_Etiqueta");
    auto *let = new QHBoxLayout(Panel_Etiqueta);
    let->setContentsMargins(3, 3, 3, 3);
    let->addWidget(rotulo(Panel_Etiqueta, "lblEtiqueta", tr("Etiqueta")));
    Edit6 = nomeado(new QLineEdit(Panel_Etiqueta), "Edit6");
    // While disabled it takes neither focus nor keys, so nothing can be typed here until other
    // code enables it.
    Edit6->setEnabled(false);
    ForcarMaiusculas(Edit6);
    Edit6->setMinimumWidth(220);
    let->addWidget(Edit6);
    btnOp = botao(Panel_Etiqueta, "btnOp", QStringLiteral("OP"));
    btnOp->setFocusPolicy(Qt::NoFocus);
    // An explicit hide outlasts the showing of the parent, so the button appears only after a show
    // of its own.
    btnOp->hide();
    let->addWidget(btnOp);
    CheckBox2 = nomeado(new QCheckBox(tr("F12 - Manual "), Panel_Etiqueta), "CheckBox2");
    let->addWidget(CheckBox2);
    dados->addWidget(Panel_Etiqueta, 3, 3, 1, 4);

    CheckBox1 = nomeado(new QCheckBox(tr("&Pesagem Automática"), pnlClient), "CheckBox1");
    ChkPesagemManual = nomeado(new QCheckBox(tr("Pesagem Manual"), pnlClient), "ChkPesagemManual");
    ChkPesagemManual->hide();
    dados->addWidget(CheckBox1, 4, 0, 1, 2);
    dados->addWidget(ChkPesagemManual, 4, 3, 1, 2);
    raiz->addLayout(dados);

    // Weight and tares
    auto *meio = new QHBoxLayout;
    Panel9 = painel(pnlClient, "Panel9");
    auto *lpeso = new QGridLayout(Panel9);
    b_Liga = nomeado(new QCheckBox(tr("Leitura"), Panel9), "b_Liga");
    // Without focus the switch is out of the Tab order and the space bar cannot toggle it by
    // accident; a click still does.
    b_Liga->setFocusPolicy(Qt::NoFocus);
    lpeso->addWidget(b_Liga, 0, 0);
    lpeso->addWidget(rotulo(Panel9, "lblBruto", tr("Bruto")), 1, 0);
    lpeso->addWidget(rotulo(Panel9, "lblTara", tr("Tara")), 1, 1);
    lpeso->addWidget(rotulo(Panel9, "lblLiquido", tr("Líquido")), 1, 2);
    // The starting texts already have three decimals and the large font, so the panel has about
    // its working size before the first weight arrives.
    Label8 = rotulo(Panel9, "Label8", QStringLiteral("0.000"), 26, true);
    Label19 = rotulo(Panel9, "Label19", QStringLiteral("-0.000"), 26, true);
    Label22 = rotulo(Panel9, "Label22", QStringLiteral("-0.000"), 34, true);
    // A label normally paints no background of its own; with this set, a window colour given
    // through its palette becomes visible.
    Label22->setAutoFillBackground(true);
    lpeso->addWidget(Label8, 2, 0);
    lpeso->addWidget(Label19, 2, 1);
    lpeso->addWidget(Label22, 2, 2);
    lblMensagem = rotulo(Panel9, "lblMensagem", QString(), 14, true);
    // Hidden, it leaves row 3 without height; the status label in row 4 behaves the same way.
    lblMensagem->hide();
    lpeso->addWidget(lblMensagem, 3, 0, 1, 3);
    lblStatusBalanca = rotulo(Panel9, "lblStatusBalanca", QString(), 12, true);
    lblStatusBalanca->setStyleSheet(QStringLiteral("color: #b00000"));
    // Lets a long message grow downwards instead of widening the weight panel at the expense of
    // the tares.
    lblStatusBalanca->setWordWrap(true);
    lblStatusBalanca->hide();
    lpeso->addWidget(lblStatusBalanca, 4, 0, 1, 3);
    // Stretch 3, against 2 for the tares and 1 for the manual quantity. While the quantity panel
    // is hidden, the first two share the free width at about 3 to 2.
    meio->addWidget(Panel9, 3);

    Panel3 = painel(pnlClient, "Panel3");
    auto *ltara = new QVBoxLayout(Panel3);
    pnlGancheira = painel(Panel3, "pnlGancheira");
    auto *lg = new QGridLayout(pnlGancheira);
    lblTaraCarretilha = rotulo(pnlGancheira, "lblTaraCarretilha", tr("Tara Carretilha"));
    NumEdit1 = numero(pnlGancheira, "NumEdit1", 3);
    lg->addWidget(lblTaraCarretilha, 0, 0);
    lg->addWidget(NumEdit1, 0, 1);
    cbGancheira = nomeado(new QCheckBox(tr("Gancheira"), pnlGancheira), "cbGancheira");
    lg->addWidget(cbGancheira, 1, 0);
    SpinGancheira = nomeado(new QSpinBox(pnlGancheira), "SpinGancheira");
    // The minimum is 1, so the value never reads 0, even while the box is disabled; the number
    // alone cannot tell that no hook rack is in use.
    SpinGancheira->setRange(1, 999);
    SpinGancheira->setEnabled(false);
    lg->addWidget(SpinGancheira, 1, 1);
    lblTaraGancheira = rotulo(pnlGancheira, "lblTaraGancheira", tr("Tara Gancheira"));
    edtTaraGancheira = numero(pnlGancheira, "edtTaraGancheira", 1);
    // Caption and edit are separate widgets, so whoever shows one must show the other.
    lblTaraGancheira->hide();
    edtTaraGancheira->hide();
    lg->addWidget(lblTaraGancheira, 2, 0);
    lg->addWidget(edtTaraGancheira, 2, 1);
    chkBalancim = nomeado(new QCheckBox(tr("Balancim"), pnlGancheira), "chkBalancim");
    edtTaraBalancim = numero(pnlGancheira, "edtTaraBalancim", 3);
    // Only the edit is hidden; its check box stays visible in the same row.
    edtTaraBalancim->hide();
    lg->addWidget(chkBalancim, 3, 0);
    lg->addWidget(edtTaraBalancim, 3, 1);
    ltara->addWidget(pnlGancheira);

    pnlRecipiente = painel(Panel3, "pnlRecipiente");
    auto *lr = new QGridLayout(pnlRecipiente);
    lr->addWidget(rotulo(pnlRecipiente, "lblRecipiente", tr("Recipiente")), 0, 0);
    cmbRecipienteIndustrial = nomeado(new QComboBox(pnlRecipiente), "cmbRecipienteIndustrial");
    lr->addWidget(cmbRecipienteIndustrial, 0, 1);
    lr->addWidget(rotulo(pnlRecipiente, "lblVaras", tr("Varas")), 1, 0);
    edtVaras = numero(pnlRecipiente, "edtVaras", 0);
    lr->addWidget(edtVaras, 1, 1);
    lblPesoRecipiente = rotulo(pnlRecipiente, "lblPesoRecipiente", QStringLiteral("0.000"));
    lblTaraVaras = rotulo(pnlRecipiente, "lblTaraVaras", QStringLiteral("0.000"));
    lblTaraRecipiente = rotulo(pnlRecipiente, "lblTaraRecipiente", QStringLiteral("0.000"), 0, true);
    lr->addWidget(lblPesoRecipiente, 2, 0);
    lr->addWidget(lblTaraVaras, 2, 1);
    lr->addWidget(lblTaraRecipiente, 2, 2);
    // Shares a vertical layout with the hook rack panel, so while hidden it leaves no gap below
    // it.
    pnlRecipiente->hide();
    ltara->addWidget(pnlRecipiente);
    meio->addWidget(Panel3, 2);

    pnlQtdManual = painel(pnlClient, "pnlQtdManual");
    auto *lq = new QHBoxLayout(pnlQtdManual);
    lq->addWidget(rotulo(pnlQtdManual, "lblQtdManual", tr("Quantidade")));
    nEdtQtdManual = numero(pnlQtdManual, "nEdtQtdManual", 0);
    // Starts at 1, so a read before anyone types gives one and not an empty quantity.
    nEdtQtdManual->setValue(1);
    lq->addWidget(nEdtQtdManual);
    pnlQtdManual->hide();
    meio->addWidget(pnlQtdManual, 1);
    imgUltimaEtiqueta = rotulo(pnlClient, "imgUltimaEtiqueta", QString());
    imgUltimaEtiqueta->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // A fixed place, kept while hidden: the first label printed moves nothing.
    imgUltimaEtiqueta->setFixedSize(220, 150);
    // sizePolicy() returns a copy, so the changed policy has to be set back on the label to take
    // effect.
    QSizePolicy sp = imgUltimaEtiqueta->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    imgUltimaEtiqueta->setSizePolicy(sp);
    imgUltimaEtiqueta->hide();
    meio->addWidget(imgUltimaEtiqueta);
    raiz->addLayout(meio);

    Label28 = rotulo(pnlClient, "Label28", tr("Peso Confirmado!"), 20, true);
    Label28->setStyleSheet(QStringLiteral("color: #007000"));
    // Unlike the picture above, this label gives up its space while hidden, and the grid below
    // gets it.
    Label28->hide();
    raiz->addWidget(Label28);
    pnlMensagem = painel(pnlClient, "pnlMensagem");
    auto *lm = new QHBoxLayout(pnlMensagem);
    lblTextoMensagem = rotulo(pnlMensagem, "lblTextoMensagem", QString(), 14, true);
    lm->addWidget(lblTextoMensagem);
    pnlMensagem->hide();
    raiz->addWidget(pnlMensagem);

    // Grid and totals
    auto *baixo = new QHBoxLayout;
    DBGrid1 = nomeado(new QTableView(pnlClient), "DBGrid1");
    // A click selects one whole row and no cell can be edited, so the current row stands for one
    // record and the view cannot change data. The model is set elsewhere.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    baixo->addWidget(DBGrid1, 4);
    auto *totais = new QVBoxLayout;
    // Panel and label are taken by reference to pointer, so each call fills two members. The panel
    // must be assigned first, since it is the parent of everything created after it.
    auto total = [&](const char *pnome, const char *lnome, const QString &titulo, QFrame *&p, QLabel *&l) {
        p = painel(pnlClient, pnome);
        auto *lt = new QVBoxLayout(p);
        lt->addWidget(rotulo(p, "", titulo, 0, true));
        l = rotulo(p, lnome, QString());
        lt->addWidget(l);
        totais->addWidget(p);
    };
    total("pnlTotalOrdem", "lblTotalOrdem", tr("Ordem"), pnlTotalOrdem, lblTotalOrdem);
    total("pnlTotalProduto", "lblTotalProduto", tr("Produto"), pnlTotalProduto, lblTotalProduto);
    total("pnlTotalDia", "lblTotalDia", tr("Dia"), pnlTotalDia, lblTotalDia);
    totais->addStretch();
    baixo->addLayout(totais, 1);
    // The only item of the main layout with a stretch, so extra window height goes to the grid and
    // the totals.
    raiz->addLayout(baixo, 1);

    // Not started here. Being single shot, it fires once, 3000 ms after start(); starting it again
    // while it runs begins the three seconds anew.
    Timer1 = nomeado(new QTimer(this), "Timer1");
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
}
