/*
 * Assembles the shared search window on top of TFilter5: one more tool bar button, a panel for the
 * search condition, a read-only grid and two context menus. The condition is spread over the panel
 * as column, operator and text, with three radio buttons below for the letter case. ComboBox1 and
 * the grid start empty, since both depend on the data being searched. The key preview inherited
 * from the base screen, not the menu actions, answers the shortcut keys.
 */
#include "C_PesquisaGlobal5.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TCF_PesquisaGlobal5::TCF_PesquisaGlobal5(QWidget *parent)
    : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(tr("Pesquisa "));
    resize(640, 420);

    // Position 2 puts the button behind the first two items of the tool bar.
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), tr("&Localizar"), 2);
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Localiza->setEnabled(false);

    auto *v = new QVBoxLayout(pnlClient);
    v->setContentsMargins(4, 4, 4, 4);

    Panel1 = new QFrame(pnlClient);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::StyledPanel);
    auto *g = new QGridLayout(Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(false);
    // Each item carries its operator key: the shown text is translated.
    ComboBox2->addItem(tr("Iniciado"), QStringLiteral("Iniciado"));
    ComboBox2->addItem(tr("Finalizado"), QStringLiteral("Finalizado"));
    ComboBox2->addItem(tr("Contendo"), QStringLiteral("Contendo"));
    // Symbols are not translated, so text and key are equal here; storing both lets currentData()
    // work for every entry.
    for (const char *op : {"=", "<", "<=", ">", ">=", "<>"})
        ComboBox2->addItem(QString::fromLatin1(op), QString::fromLatin1(op));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(tr("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // Radio buttons with the same parent exclude each other, so checking this one sets the start
    // state for all three.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(tr("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(tr("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    g->addWidget(ComboBox1, 0, 0);
    g->addWidget(ComboBox2, 0, 1);
    g->addWidget(Word_Search, 0, 2);
    g->setColumnStretch(2, 1);
    auto *radios = new QHBoxLayout;
    radios->addWidget(RadioMaiuscula);
    radios->addWidget(RadioMinuscula);
    radios->addWidget(RadioIdentico);
    radios->addStretch(1);
    // Row 1 spans all three columns; otherwise the radio buttons would widen the column of
    // ComboBox1.
    g->addLayout(radios, 1, 0, 1, 3);
    v->addWidget(Panel1);

    DBGrid1 = new QTableView(pnlClient);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Makes the header report clicks on a column title.
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(DBGrid1, 1);

    // Shortcut texts are shown in the menus; the keys themselves are handled
    // by the screen's key preview so the search text's Enter wins over OK.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Localizar1 = PopupMenu1->addAction(tr("&Localizar"));
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_F3));
    OK1 = PopupMenu1->addAction(tr("OK"));
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addAction(tr("Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Enter is shown for both OK1 and Localizar2. In widget context an action listens only at the
    // widgets it was added to, here just its menu, so the key press itself still reaches the
    // preview.
    for (QAction *a : {Localizar1, OK1, Cancela1})
        a->setShortcutContext(Qt::WidgetShortcut);
    // Under this policy Qt opens no menu itself but emits customContextMenuRequested, and the
    // receiver has to pop up the menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu2 = new QMenu(Word_Search);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar2 = PopupMenu2->addAction(tr("Localizar"));
    Localizar2->setObjectName(QStringLiteral("Localizar2"));
    Localizar2->setShortcut(QKeySequence(Qt::Key_Return));
    Localizar2->setShortcutContext(Qt::WidgetShortcut);
    // This also suppresses the line edit's built-in cut, copy and paste menu.
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);

    // Each call puts its second widget right after its first, so the chain has to be set from
    // front to back. By creation order the radio buttons would come between Word_Search and the
    // grid; now Tab goes from the text straight to the grid.
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);
    setTabOrder(Word_Search, DBGrid1);
}
