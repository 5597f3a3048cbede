/*
 * Builds the maximized report preview: a row of tools, the page viewer and a status line, plus a
 * context menu whose actions also serve as window shortcuts. The viewer renders for the QPrinter
 * that this window creates and owns, which fixes the order of both construction and destruction.
 * The buttons, the page field and the zoom list are only laid out here; the one signal connected
 * is the request that opens the menu.
 */
#include "C_Preview.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A click leaves the keyboard focus where it was, for example in the page field.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
}

TCF_Preview::TCF_Preview(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(tr("Visualização"));
    setWindowState(windowState() | Qt::WindowMaximized);
    setSizeGripEnabled(true);

    // QPrinter is not a QObject, so no parent deletes it and the destructor has to. It must exist
    // before the viewer, whose constructor takes it.
    Printer = new QPrinter(QPrinter::HighResolution);

    auto *toolbar = new QHBoxLayout;
    B_Sair = toolButton(this, "B_Sair", tr("&Sair"), tr("Fechar a janela"));
    B_Imprime = toolButton(this, "B_Imprime", tr("&Imprime"), tr("Imprimir o relatório"));
    toolbar->addWidget(B_Sair);
    toolbar->addWidget(B_Imprime);

    GB_Paginacao = new QGroupBox(tr("Paginação"), this);
    GB_Paginacao->setObjectName(QStringLiteral("GB_Paginacao"));
    auto *pag = new QHBoxLayout(GB_Paginacao);
    SpeedButton3 = toolButton(GB_Paginacao, "SpeedButton3", QStringLiteral("|<"), tr("Primeira página"));
    SpeedButton4 = toolButton(GB_Paginacao, "SpeedButton4", QStringLiteral("<"), tr("Página anterior"));
    NumEdit1 = new QLineEdit(GB_Paginacao);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    // The range does not know the report's length: page 500 of a 3 page report still validates. An
    // empty field is only intermediate input, for which the line edit emits no returnPressed.
    NumEdit1->setValidator(new QIntValidator(1, 999999, NumEdit1));
    NumEdit1->setAlignment(Qt::AlignRight);
    NumEdit1->setMaximumWidth(70);
    SpeedButton5 = toolButton(GB_Paginacao, "SpeedButton5", QStringLiteral(">"), tr("Próxima página"));
    SpeedButton6 = toolButton(GB_Paginacao, "SpeedButton6", QStringLiteral(">|"), tr("Última página"));
    pag->addWidget(SpeedButton3);
    pag->addWidget(SpeedButton4);
    pag->addWidget(NumEdit1);
    pag->addWidget(SpeedButton5);
    pag->addWidget(SpeedButton6);
    toolbar->addWidget(GB_Paginacao);

    GB_Zoom = new QGroupBox(tr("Zoom"), this);
    GB_Zoom->setObjectName(QStringLiteral("GB_Zoom"));
    auto *zoom = new QHBoxLayout(GB_Zoom);
    AdrockComboBox1 = new QComboBox(GB_Zoom);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    // The entries carry no data, so position tells them apart: 0 to 2 are the fitted and normal
    // sizes, whose texts are translated, and 3 to 8 are percentages. The first entry is current at
    // the start.
    AdrockComboBox1->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"),
                               QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"),
                               QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%")});
    zoom->addWidget(AdrockComboBox1);
    toolbar->addWidget(GB_Zoom);
    toolbar->addStretch(1);

    ppViewer1 = new QPrintPreviewWidget(Printer, this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setFocusPolicy(Qt::NoFocus);

    L_Status = new QLabel(QStringLiteral("..."), this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);

    auto *main = new QVBoxLayout(this);
    // The tool row was created without a parent; adding it here hands it over to the main layout.
    main->addLayout(toolbar);
    main->addWidget(ppViewer1, 1);
    main->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    MI_Imprime = PopupMenu1->addAction(tr("Imprime"));
    MI_Imprime->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    MI_IrPagina = PopupMenu1->addAction(tr("Ir para página ..."));
    MI_IrPagina->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    MI_Zoom = PopupMenu1->addAction(tr("Zoom"));
    MI_Zoom->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    MI_Sair = PopupMenu1->addAction(tr("Sair"));
    // A matching shortcut is taken before the key press is delivered, so Escape triggers this
    // action and does not reach QDialog's own reject handling.
    MI_Sair->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction *a : PopupMenu1->actions()) {
        a->setShortcutContext(Qt::WindowShortcut);
        // Adding an action to the window does not change its owner, which stays the menu.
        addAction(a); // shortcuts work while the menu is closed
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in window coordinates while popup() expects global ones. Unlike exec(),
    // popup() returns at once.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });
}

TCF_Preview::~TCF_Preview()
{
    // Left to the base destructor, the viewer would be deleted only after this body, when Printer
    // is already gone. Deleting a child also removes it from its parent, so it is not deleted
    // twice.
    delete ppViewer1; // renders for Printer, so goes first
    ppViewer1 = nullptr;
    delete Printer;
}
